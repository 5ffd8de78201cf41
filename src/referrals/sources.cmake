target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/referraldata.h
    ${CMAKE_CURRENT_LIST_DIR}/referraldata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/referralform.h
    ${CMAKE_CURRENT_LIST_DIR}/referralform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/referralletter.h
    ${CMAKE_CURRENT_LIST_DIR}/referralletter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/referrals.h
    ${CMAKE_CURRENT_LIST_DIR}/referrals.cpp
)
