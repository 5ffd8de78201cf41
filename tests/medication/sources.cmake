target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/medicationharness.h
    ${CMAKE_CURRENT_LIST_DIR}/doctorsorders_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/diagnoses_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fcharges_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fmeds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicinepage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicinerecord_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pharmacydata.h
    ${CMAKE_CURRENT_LIST_DIR}/recordstation.h
)
