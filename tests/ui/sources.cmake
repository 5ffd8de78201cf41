# Window smoke tests: the real windows, offscreen, on a fixture database.
add_executable(kelvor_ui_tests
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/userswindow_test.cpp
)
target_link_libraries(kelvor_ui_tests PRIVATE kelvor_ui kelvor_testsupport)
gtest_discover_tests(kelvor_ui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED templates ENVIRONMENT QT_QPA_PLATFORM=offscreen)
