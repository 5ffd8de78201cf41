target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cf3printout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4printout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4xml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/companiondocuments_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medabsprintout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/obprintout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pcrprintout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printoutwords_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentstation.h
    ${CMAKE_CURRENT_LIST_DIR}/dsprintout_test.cpp
)
