# The windows, in folders that mirror the subsystems: the widgets of the
# logic src/<subsystem>/fname.{h,cpp} are src/ui/<subsystem>/fnamewindow.{h,cpp}.
target_sources(kelvor_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/base/columnbinder.h
    ${CMAKE_CURRENT_LIST_DIR}/base/columnbinder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/datefield.h
    ${CMAKE_CURRENT_LIST_DIR}/base/datefield.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/guarded.h
    ${CMAKE_CURRENT_LIST_DIR}/base/guarded.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/kelvorapplication.h
    ${CMAKE_CURRENT_LIST_DIR}/base/kelvorapplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/pagecells.h
    ${CMAKE_CURRENT_LIST_DIR}/base/pagecells.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/textguard.h
    ${CMAKE_CURRENT_LIST_DIR}/base/textguard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/uidialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/base/uidialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/windowhelpers.h
    ${CMAKE_CURRENT_LIST_DIR}/base/windowhelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/fmainwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/app/fmainwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users/fchangepasswordwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/users/fchangepasswordwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users/floginwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/users/floginwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users/fuserswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/users/fuserswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/users/fuserstempwindow.h
    ${CMAKE_CURRENT_LIST_DIR}/users/fuserstempwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary/frfawindow.h
    ${CMAKE_CURRENT_LIST_DIR}/summary/frfawindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary/funpostremarkswindow.h
    ${CMAKE_CURRENT_LIST_DIR}/summary/funpostremarkswindow.cpp
)
# Icons the windows use, so that they do not depend on the desktop's fonts.
qt_add_resources(kelvor_ui "kelvor_ui_icons"
    PREFIX "/kelvor"
    BASE ${CMAKE_CURRENT_LIST_DIR}/base
    FILES ${CMAKE_CURRENT_LIST_DIR}/base/icons/show-password.svg
)
# Subsystem folders list their own windows.
include(${CMAKE_CURRENT_LIST_DIR}/medication/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/documents/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/update/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/referrals/sources.cmake OPTIONAL)
