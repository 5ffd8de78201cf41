target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/systemupdate_test.cpp)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/childprocess_test.cpp)
