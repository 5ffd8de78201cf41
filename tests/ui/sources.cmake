# Window tests: the real windows, offscreen, on a fixture database. The
# folders mirror src/ui.
add_executable(kelvor_ui_tests
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/columnbinder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/datefield_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/guarded_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/uidialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/fmainwindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/program_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documents/companionpages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medication/medicationwindows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary/frfawindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary/funpostremarkswindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary/typingcrash_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users/fuserswindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update/fchangelogswindow_test.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/medication/sources.cmake OPTIONAL)
target_link_libraries(kelvor_ui_tests PRIVATE kelvor_ui kelvor_testsupport Qt6::Test)
# A workstation with the real editor window in a process of its own, which
# the typing tests kill while it types.
add_executable(kelvor-test-typing ${CMAKE_CURRENT_LIST_DIR}/summary/typingstation_main.cpp)
target_link_libraries(kelvor-test-typing PRIVATE kelvor_ui Qt6::Test)
target_compile_definitions(kelvor_ui_tests PRIVATE
    KELVOR_TEST_TYPING="$<TARGET_FILE:kelvor-test-typing>")
add_dependencies(kelvor_ui_tests kelvor-test-typing)
gtest_discover_tests(kelvor_ui_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED templates ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The tests of the program as a person uses it, once more on a virtual display
# with a window manager: there the window manager, not Qt, decides which
# window is in front after a message.
add_test(NAME ui_under_window_manager
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/with-window-manager.sh $<TARGET_FILE:kelvor_ui_tests>
            --gtest_filter=Program.*:Sessions/EveryPage.*:DateFieldTest.*)
set_tests_properties(ui_under_window_manager PROPERTIES FIXTURES_REQUIRED templates TIMEOUT 900)

# Every page of every window once more on a ward laptop's screen: 1920 x 1080
# at 150 %, 1280 x 720 logical pixels (the tests above run on a workstation's
# 1366 x 768 at 100 %). Each window and its controls must lie on the screen.
add_test(NAME ui_on_a_1280x720_screen
    COMMAND $<TARGET_FILE:kelvor_ui_tests> --gtest_filter=Sessions/EveryPage.*)
set_tests_properties(ui_on_a_1280x720_screen PROPERTIES FIXTURES_REQUIRED templates TIMEOUT 900
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVOR_TEST_SCREEN=1280x720")
