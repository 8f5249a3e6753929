# Install layout: the three programs in bin/, the shipped data in share/pavix (where the
# programs look beside their bin/), one menu entry and icon each, the project MIME type,
# the manual pages, the software-centre metadata and the package's own documents.
include(GNUInstallDirs)

# Installing and packing take the tree as it was built: neither starts a build of every
# target (tests and benchmarks included) on its own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(PAVIX_WIDGETS)
  install(TARGETS Pavix Zarlend Movrick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Where the programs look for their modules: lib/pavix/modules beside their bin/.
install(TARGETS pavix_pdf LIBRARY DESTINATION ${PAVIX_MODULE_SUBDIR})

set(_data ${PROJECT_SOURCE_DIR}/data)
set(_share ${CMAKE_INSTALL_DATADIR}/pavix)
install(DIRECTORY ${_data}/Languages ${_data}/config ${_data}/library ${_data}/screenshots
  DESTINATION ${_share})

foreach(_program IN ITEMS pavix zarlend movrick)
  install(FILES ${_data}/desktop/${_program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_data}/desktop/${_program}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()
install(FILES ${_data}/desktop/pavix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME pavix.xml)

# Manual pages and the changelog are compressed as Debian wants them: the strongest level,
# no name or time stamp inside.
find_program(PAVIX_GZIP gzip REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/PavixManPages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PavixMetainfo.cmake)

set(_doc ${CMAKE_INSTALL_DATADIR}/doc/pavix)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${_doc})
# A package of its own making keeps its history as changelog.gz.
set(_changelog ${PROJECT_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/debian/changelog ${_changelog}
  COMMAND ${PAVIX_GZIP} -9nf ${_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(pavix_changelog ALL DEPENDS ${_changelog}.gz)
install(FILES ${_changelog}.gz DESTINATION ${_doc})

include(${CMAKE_CURRENT_LIST_DIR}/PavixPackage.cmake)
