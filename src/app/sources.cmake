target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/inpatientlistdata.h
    ${CMAKE_CURRENT_LIST_DIR}/inpatientlistdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/programdata.h
    ${CMAKE_CURRENT_LIST_DIR}/programcatalogue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/application.h
    ${CMAKE_CURRENT_LIST_DIR}/application.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4export.h
    ${CMAKE_CURRENT_LIST_DIR}/cf4export.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config.h
    ${CMAKE_CURRENT_LIST_DIR}/config.cpp
    ${CMAKE_CURRENT_LIST_DIR}/consoledialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/filingdeadline.h
    ${CMAKE_CURRENT_LIST_DIR}/filingdeadline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fmain.h
    ${CMAKE_CURRENT_LIST_DIR}/fmain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inpatientsearch.h
    ${CMAKE_CURRENT_LIST_DIR}/inpatientsearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stopsignals.h
    ${CMAKE_CURRENT_LIST_DIR}/stopsignals.cpp
)
# Compiled-in defaults (the database password); kelvor.ini overrides them.
qt_add_resources(kelvor_core "kelvor_defaults"
    PREFIX "/kelvor"
    BASE ${CMAKE_CURRENT_LIST_DIR}
    FILES ${CMAKE_CURRENT_LIST_DIR}/defaults.ini
)
