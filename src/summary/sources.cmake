target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/checklist.h
    ${CMAKE_CURRENT_LIST_DIR}/checklist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summaryrecord.h
    ${CMAKE_CURRENT_LIST_DIR}/summaryrecord.cpp
)
