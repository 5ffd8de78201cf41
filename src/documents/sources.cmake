target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/companiondocument.h
    ${CMAKE_CURRENT_LIST_DIR}/companiondocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary.h
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary.cpp
)
