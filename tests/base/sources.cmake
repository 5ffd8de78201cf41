target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/datetext_test.cpp
)
