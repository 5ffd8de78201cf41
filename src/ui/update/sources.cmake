target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fchangelogswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/fchangelogswindow.cpp
)
