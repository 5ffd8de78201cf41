# The Debian package (cpack -G DEB in the build folder, or scripts/package.sh).
#
# /usr/lib/kelvor holds Kelvor, kelvor-print and Updater side by side: the
# update hand-over starts the updater from the running executable's folder,
# which Qt takes from /proc/self/exe, so a program started through the
# /usr/bin symlinks still finds it. The package brings no database, no server
# and no configuration: IT writes /etc/kelvor/config.txt.
if(WIN32)
    return()
endif()
set(KELVOR_PACKAGE_FILES ${PROJECT_SOURCE_DIR}/packaging)
set(KELVOR_LINKS ${CMAKE_BINARY_DIR}/package-links)

install(TARGETS Kelvor kelvor-print Updater RUNTIME DESTINATION lib/kelvor)
file(MAKE_DIRECTORY ${KELVOR_LINKS})
file(CREATE_LINK ../lib/kelvor/Kelvor ${KELVOR_LINKS}/kelvor SYMBOLIC)
file(CREATE_LINK ../lib/kelvor/kelvor-print ${KELVOR_LINKS}/kelvor-print SYMBOLIC)
install(FILES ${KELVOR_LINKS}/kelvor ${KELVOR_LINKS}/kelvor-print DESTINATION bin)
install(FILES ${KELVOR_PACKAGE_FILES}/kelvor.desktop DESTINATION share/applications)
install(FILES ${KELVOR_PACKAGE_FILES}/kelvor.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/kelvor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvor")
set(CPACK_PACKAGE_CONTACT "Kelvor developers <kelvor@hospital.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CF4 clinical summaries for the hospital wards")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "CF4 clinical summaries for the hospital wards\n\
The ward physicians' desktop client of the hospital information system: the\n\
PhilHealth clinical summary (CF4) of every inpatient stay and the documents\n\
that go with it, on the hospital's shared Firebird database. Configure the\n\
database in /etc/kelvor/config.txt.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries (Qt 6, libfbclient2, libxml2) come from dpkg-shlibdeps; the platform
# plugin xcb comes with libqt6gui6. Qt loads the SVG icons through a plugin
# of libqt6svg6, which no executable links. The printouts are set in Nimbus
# Sans and Nimbus Roman, the windows fall back to DejaVu.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-urw-base35, fonts-dejavu-core")
# The embedded engine, for a database file on the workstation itself; a
# hospital's server needs none of it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server-core")
include(CPack)
