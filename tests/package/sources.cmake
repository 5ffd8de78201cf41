# The Debian package, built from this build folder (nothing is compiled
# again), unpacked into a fresh folder, and its program started from there.
add_test(NAME debian_package
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/debian_package_test.sh ${CMAKE_BINARY_DIR}
            $<TARGET_FILE:kelvor-fixture>)
set_tests_properties(debian_package PROPERTIES TIMEOUT 900)
