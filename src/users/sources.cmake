target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/userdata.h
    ${CMAKE_CURRENT_LIST_DIR}/userdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session.h
    ${CMAKE_CURRENT_LIST_DIR}/sessionview.h
    ${CMAKE_CURRENT_LIST_DIR}/usercolumns.h
    ${CMAKE_CURRENT_LIST_DIR}/flogin.h
    ${CMAKE_CURRENT_LIST_DIR}/flogin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fchangepassword.h
    ${CMAKE_CURRENT_LIST_DIR}/fchangepassword.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fusers.h
    ${CMAKE_CURRENT_LIST_DIR}/fusers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fuserstemp.h
    ${CMAKE_CURRENT_LIST_DIR}/fuserstemp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/searchfilter.h
    ${CMAKE_CURRENT_LIST_DIR}/searchfilter.cpp
)
