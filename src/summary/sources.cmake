target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/checklist.h
    ${CMAKE_CURRENT_LIST_DIR}/checklist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4controls.h
    ${CMAKE_CURRENT_LIST_DIR}/cf4controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frfa.h
    ${CMAKE_CURRENT_LIST_DIR}/frfa.cpp
    ${CMAKE_CURRENT_LIST_DIR}/funpostremarks.h
    ${CMAKE_CURRENT_LIST_DIR}/funpostremarks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sectionchecks.h
    ${CMAKE_CURRENT_LIST_DIR}/sectionchecks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stay.h
    ${CMAKE_CURRENT_LIST_DIR}/stay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stayclaim.h
    ${CMAKE_CURRENT_LIST_DIR}/stayclaim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summaryrecord.h
    ${CMAKE_CURRENT_LIST_DIR}/summaryrecord.cpp
)
