target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/diagnoses.h
    ${CMAKE_CURRENT_LIST_DIR}/diagnoses.cpp
    ${CMAKE_CURRENT_LIST_DIR}/doctorsorders.h
    ${CMAKE_CURRENT_LIST_DIR}/doctorsorders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fbrwicd.h
    ${CMAKE_CURRENT_LIST_DIR}/fbrwicd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fcharges.h
    ${CMAKE_CURRENT_LIST_DIR}/fcharges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fdoctororder.h
    ${CMAKE_CURRENT_LIST_DIR}/fdoctororder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summarystate.h
)
