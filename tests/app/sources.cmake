target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/appharness.h
    ${CMAKE_CURRENT_LIST_DIR}/editor_app_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filingdeadline_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/holderrelease_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typingjournal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/inpatientsearch_test.cpp)
# The stop-signal test starts the real program.
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/stopsignals_test.cpp)
target_compile_definitions(kelvor_tests PRIVATE KELVOR_EXECUTABLE="$<TARGET_FILE:Kelvor>")
add_dependencies(kelvor_tests Kelvor)
# The printouts' export, as a function and as the command.
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cf4export_test.cpp)
target_compile_definitions(kelvor_tests PRIVATE
    KELVOR_PRINT_EXECUTABLE="$<TARGET_FILE:kelvor-print>")
add_dependencies(kelvor_tests kelvor-print)
# Where config.txt and kelvor.ini are found.
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/configfolder_test.cpp)
target_sources(kelvor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hostiletext_test.cpp)
