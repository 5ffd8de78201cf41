target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/session.h
)
