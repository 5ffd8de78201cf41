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
    ${CMAKE_CURRENT_LIST_DIR}/users/fuserswindow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update/fchangelogswindow_test.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/medication/sources.cmake OPTIONAL)
target_link_libraries(kelvor_ui_tests PRIVATE kelvor_ui kelvor_testsupport Qt6::Test)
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
