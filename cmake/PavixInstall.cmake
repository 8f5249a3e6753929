# Install layout: the three programs in bin/, the shipped data in share/pavix (where the
# programs look beside their bin/), one menu entry and icon each, the project MIME type.
include(GNUInstallDirs)

if(PAVIX_WIDGETS)
  install(TARGETS Pavix Zarlend Movrick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Where the programs look for their modules: lib/pavix beside their bin/.
install(TARGETS pavix_pdf LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pavix)

set(_data ${PROJECT_SOURCE_DIR}/data)
set(_share ${CMAKE_INSTALL_DATADIR}/pavix)
install(DIRECTORY ${_data}/Languages ${_data}/config ${_data}/library DESTINATION ${_share})

foreach(_program IN ITEMS pavix zarlend movrick)
  install(FILES ${_data}/desktop/${_program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_data}/desktop/${_program}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()
install(FILES ${_data}/desktop/pavix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME pavix.xml)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pavix)

# "cpack -G DEB" in the build folder packs the same tree as a Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pavix)
set(CPACK_PACKAGE_VENDOR "Pavix")
set(CPACK_PACKAGE_CONTACT "Pavix developers <pavix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED display board editor, scan-setup wizard and network tool")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link and what they load at run time: Qt's platform and
# picture plugins, Qt's own translations, and the faces the LED fonts map to.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6core6 (>= 6.4)" libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6
  libqt6xml6 libqt6concurrent6 qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6
  libsqlcipher0 libssl3 libpoppler-qt6-3 zlib1g
  fonts-noto-cjk fonts-liberation2 qt6-translations-l10n)
# Office documents are imported through LibreOffice; everything else works without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer-nogui | libreoffice-writer, libreoffice-calc-nogui | libreoffice-calc")
include(CPack)
