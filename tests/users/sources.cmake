target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/login_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/useradmin_test.cpp)
