target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/referralpages.h
    ${CMAKE_CURRENT_LIST_DIR}/referralpages.cpp
)
