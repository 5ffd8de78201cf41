target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/companionpages.h
    ${CMAKE_CURRENT_LIST_DIR}/companionpages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/freportwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/freportwindow.cpp
)
