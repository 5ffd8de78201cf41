target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/uidialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/uidialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logindialog.h
    ${CMAKE_CURRENT_LIST_DIR}/logindialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/changepassworddialog.h
    ${CMAKE_CURRENT_LIST_DIR}/changepassworddialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/userswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/userswindow.cpp
)
