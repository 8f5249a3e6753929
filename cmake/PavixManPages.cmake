# The manual pages of the three programs (section 1), compressed at build time as Debian
# installs them.
set(_man_out ${PROJECT_BINARY_DIR}/man)
set(_man_pages)
foreach(_program IN ITEMS Pavix Zarlend Movrick)
  set(_page ${_man_out}/${_program}.1)
  add_custom_command(OUTPUT ${_page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/man/${_program}.1 ${_page}
    COMMAND ${PAVIX_GZIP} -9nf ${_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/man/${_program}.1
    COMMENT "Compressing the manual page of ${_program}")
  list(APPEND _man_pages ${_page}.gz)
endforeach()
add_custom_target(pavix_man_pages ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
