# Workstations in processes of their own against a real server: a program
# that plays one workstation, and the tests that run many of them. One
# server at a time listens on port 3050, so these tests never run together.
add_executable(kelvor-test-workstation ${CMAKE_CURRENT_LIST_DIR}/workstation_main.cpp)
target_link_libraries(kelvor-test-workstation PRIVATE kelvor_core)

add_executable(kelvor_server_tests support/main.cpp ${CMAKE_CURRENT_LIST_DIR}/servertier_test.cpp)
target_link_libraries(kelvor_server_tests PRIVATE kelvor_testsupport)
target_compile_definitions(kelvor_server_tests PRIVATE
    KELVOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KELVOR_TEST_WORKSTATION="$<TARGET_FILE:kelvor-test-workstation>"
    KELVOR_PRINT_EXECUTABLE="$<TARGET_FILE:kelvor-print>")
target_include_directories(kelvor_server_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../summary
                                                       ${CMAKE_CURRENT_LIST_DIR}/../app)
add_dependencies(kelvor_server_tests kelvor-test-workstation kelvor-print)
gtest_discover_tests(kelvor_server_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED templates RESOURCE_LOCK firebird_server
               ENVIRONMENT QT_QPA_PLATFORM=offscreen)
