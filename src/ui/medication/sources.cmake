target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fmedswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/fmedswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fprogresswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/fprogresswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicationwindows.h
    ${CMAKE_CURRENT_LIST_DIR}/medicationwindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicinerecordpage.h
    ${CMAKE_CURRENT_LIST_DIR}/medicinerecordpage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/namelistentrywindow.h
    ${CMAKE_CURRENT_LIST_DIR}/namelistentrywindow.cpp
)
