target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/referrals_test.cpp
)
