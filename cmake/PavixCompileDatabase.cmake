# Editors (clangd) and clang-tidy need a compile command for every source file, but a unity
# build names only its batch files. So a unity tree configures a second tree beside it,
# compile-db/, with the same settings and no batches (configure only: it is never built), and
# writes that tree's commands as its own compile_commands.json, with the second tree's paths
# turned into this tree's: the generated headers and moc output they name are this tree's.
if(NOT PAVIX_UNITY)
  return()
endif()

set(_db ${CMAKE_BINARY_DIR}/compile-db)
set(_settings)
foreach(_name IN ITEMS CMAKE_BUILD_TYPE CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_FLAGS
                       CMAKE_CXX_FLAGS CMAKE_INSTALL_PREFIX CMAKE_PREFIX_PATH PAVIX_WIDGETS
                       PAVIX_TESTS PAVIX_BENCH PAVIX_FUZZ PAVIX_SANITIZE PAVIX_DEBUG_INFO)
  if(DEFINED ${_name})
    list(APPEND _settings "-D${_name}=${${_name}}")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${_db} -G ${CMAKE_GENERATOR}
          -DPAVIX_UNITY=OFF
          ${_settings}
  RESULT_VARIABLE _status OUTPUT_QUIET ERROR_VARIABLE _error)
if(NOT _status EQUAL 0 OR NOT EXISTS ${_db}/compile_commands.json)
  message(WARNING "No compile command of every source (configuring ${_db} failed): ${_error}")
  return()
endif()
file(READ ${_db}/compile_commands.json _commands)
string(REPLACE "${_db}/" "${CMAKE_BINARY_DIR}/" _commands "${_commands}")
set(_out ${CMAKE_BINARY_DIR}/compile_commands.json)
if(EXISTS ${_out})
  file(READ ${_out} _old)
endif()
if(NOT _old STREQUAL _commands)
  file(WRITE ${_out} "${_commands}")
endif()
