target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/diagnosislist.h
    ${CMAKE_CURRENT_LIST_DIR}/diagnosislist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/doctorsorderspage.h
    ${CMAKE_CURRENT_LIST_DIR}/doctorsorderspage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fbrwicdwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/fbrwicdwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fchargeswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/fchargeswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fdoctororderwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/fdoctororderwindow.cpp
)
