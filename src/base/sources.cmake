# Interfaces every subsystem may use; nothing here includes another folder.
target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/childprocess.h
    ${CMAKE_CURRENT_LIST_DIR}/childprocess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clock.h
    ${CMAKE_CURRENT_LIST_DIR}/datetext.h
    ${CMAKE_CURRENT_LIST_DIR}/datetext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/modalwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/posted.h
    ${CMAKE_CURRENT_LIST_DIR}/textguards.h
    ${CMAKE_CURRENT_LIST_DIR}/textguards.cpp
)
