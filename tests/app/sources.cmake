target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/appharness.h
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/inpatientsearch_test.cpp)
