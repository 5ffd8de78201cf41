# The update check, the change log and the hand-over to the updater.
target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fchangelogs.h
    ${CMAKE_CURRENT_LIST_DIR}/fchangelogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processes.h
    ${CMAKE_CURRENT_LIST_DIR}/processes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemupdate.h
    ${CMAKE_CURRENT_LIST_DIR}/systemupdate.cpp
)
