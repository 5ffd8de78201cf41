target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ffreq.h
    ${CMAKE_CURRENT_LIST_DIR}/ffreq.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fmeds.h
    ${CMAKE_CURRENT_LIST_DIR}/fmeds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/froute.h
    ${CMAKE_CURRENT_LIST_DIR}/froute.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicinerecord.h
    ${CMAKE_CURRENT_LIST_DIR}/medicinerecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/namelistentry.h
    ${CMAKE_CURRENT_LIST_DIR}/namelistentry.cpp
)
