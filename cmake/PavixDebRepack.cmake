# Run by CPack after it made the package (CPACK_POST_BUILD_SCRIPTS).
# CPack writes a postinst and a postrm that call ldconfig whenever a shared object lies one
# folder below /usr/lib, as the PDF module does. The module is opened by its full path,
# never through the loader's cache, and Debian runs ldconfig from a trigger for real
# libraries, so the package is packed again without those two scripts. Scripts that do
# anything else are kept.
find_program(_dpkg_deb dpkg-deb REQUIRED)
foreach(_deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _deb MATCHES "\\.deb$")
    continue()
  endif()
  set(_tree ${_deb}.tree)
  file(REMOVE_RECURSE ${_tree})
  execute_process(COMMAND ${_dpkg_deb} -R ${_deb} ${_tree} RESULT_VARIABLE _status ERROR_VARIABLE _error)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -R ${_deb}: ${_error}")
  endif()
  set(_dropped FALSE)
  foreach(_script IN ITEMS postinst postrm)
    set(_path ${_tree}/DEBIAN/${_script})
    if(EXISTS ${_path})
      file(READ ${_path} _text)
      string(REGEX REPLACE "#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|ldconfig|fi|[ \t\n]" "" _rest "${_text}")
      if(_rest STREQUAL "")
        file(REMOVE ${_path})
        set(_dropped TRUE)
      endif()
    endif()
  endforeach()
  if(_dropped)
    execute_process(COMMAND ${_dpkg_deb} --root-owner-group -Zxz -b ${_tree} ${_deb}
      RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _error)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR "dpkg-deb -b ${_deb}: ${_error}")
    endif()
  endif()
  file(REMOVE_RECURSE ${_tree})
endforeach()
