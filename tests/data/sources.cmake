target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dataset_test.cpp)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/calcfields_test.cpp)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/catalogue_test.cpp)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/transaction_test.cpp)
