target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/connection.h
    ${CMAKE_CURRENT_LIST_DIR}/connection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fbclient.h
    ${CMAKE_CURRENT_LIST_DIR}/fbclient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataset.h
    ${CMAKE_CURRENT_LIST_DIR}/dataset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/datasetmodel.h
    ${CMAKE_CURRENT_LIST_DIR}/datasetmodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dm1.h
    ${CMAKE_CURRENT_LIST_DIR}/dm1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text.h
    ${CMAKE_CURRENT_LIST_DIR}/text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calcfields.h
    ${CMAKE_CURRENT_LIST_DIR}/calcfields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printcopy.h
    ${CMAKE_CURRENT_LIST_DIR}/printcopy.cpp
)
