target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cf3record.h
    ${CMAKE_CURRENT_LIST_DIR}/cf3record.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clinicalrecord.h
    ${CMAKE_CURRENT_LIST_DIR}/clinicalrecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/companiondocument.h
    ${CMAKE_CURRENT_LIST_DIR}/companiondocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/companiondocuments.h
    ${CMAKE_CURRENT_LIST_DIR}/companiondocuments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary.h
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicalabstract.h
    ${CMAKE_CURRENT_LIST_DIR}/medicalabstract.cpp
    ${CMAKE_CURRENT_LIST_DIR}/obhistory.h
    ${CMAKE_CURRENT_LIST_DIR}/obhistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/physicalfindings.h
    ${CMAKE_CURRENT_LIST_DIR}/physicalfindings.cpp
)
