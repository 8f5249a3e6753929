# One interface target carries the compile settings every library and program shares.
add_library(pavix_settings INTERFACE)
target_compile_features(pavix_settings INTERFACE cxx_std_20)
target_compile_options(pavix_settings INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(pavix_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)

# The hardening of Debian's own builds (`DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags`),
# so the packaged programs carry it whatever tree they come from: a strong stack protector,
# fortified library calls, relocations made read-only and bound at the start. Fortified calls
# need the optimiser (the Debug build has none), and the sanitizers' own checks intercept the
# calls fortification would replace.
target_compile_options(pavix_settings INTERFACE -fstack-protector-strong)
if(NOT PAVIX_SANITIZE AND NOT PAVIX_FUZZ)
  target_compile_options(pavix_settings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
target_link_options(pavix_settings INTERFACE LINKER:-z,relro LINKER:-z,now)

# Debug information of the RelWithDebInfo and Debug builds. "lines" (-g1) keeps what a crash's
# backtrace needs (functions, files, lines) at a fraction of the objects' size and compile time;
# "full" (-g) adds variables and types for stepping through in a debugger.
set(PAVIX_DEBUG_INFO lines CACHE STRING "Debug information of RelWithDebInfo and Debug: lines (-g1) or full (-g)")
set_property(CACHE PAVIX_DEBUG_INFO PROPERTY STRINGS lines full)
if(NOT PAVIX_DEBUG_INFO MATCHES "^(lines|full)$")
  message(FATAL_ERROR "PAVIX_DEBUG_INFO is lines or full, not '${PAVIX_DEBUG_INFO}'")
endif()
# RelWithDebInfo (the tests' build) optimises as Release does (-O3): the warnings GCC gives
# only once it inlines and vectorises at that level stop this build too, not first the
# Release tree that benchmarks and packages use. Measured, -O3 costs no more compile time
# than -O2 here.
foreach(_lang C CXX)
  string(REGEX REPLACE "(^| )-O2( |$)" "\\1-O3\\2" CMAKE_${_lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${_lang}_FLAGS_RELWITHDEBINFO}")
endforeach()
if(PAVIX_DEBUG_INFO STREQUAL "lines")
  foreach(_lang C CXX)
    foreach(_config RELWITHDEBINFO DEBUG)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${_lang}_FLAGS_${_config} "${CMAKE_${_lang}_FLAGS_${_config}}")
    endforeach()
  endforeach()
endif()

# Most of a translation unit's compile time goes into parsing Qt's and the standard headers,
# so each target compiles its sources in batches that parse them once.
option(PAVIX_UNITY "Compile the sources of each library, test and program in batches (unity build)" ON)
# A unity tree writes the commands of every source from a tree without batches
# (cmake/PavixCompileDatabase.cmake), not those of its batch files.
if(PAVIX_UNITY)
  set(CMAKE_EXPORT_COMPILE_COMMANDS OFF)
else()
  set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
endif()
if(PAVIX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch is one main file: a type of one source's anonymous namespace used in another
  # source's class is no fault there.
  target_compile_options(pavix_settings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# pavix_unity(target batch) compiles the target's sources in batches of that many files. A
# source whose private names clash with another's, or with compile definitions of its own,
# keeps SKIP_UNITY_BUILD_INCLUSION and compiles alone.
function(pavix_unity target batch)
  if(PAVIX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
      UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# pavix_layer(name dir deps...) builds one static library from every source file of a
# layer folder, so adding a module needs no edit of the build.
function(pavix_layer name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER _srcs INCLUDE REGEX "\\.cpp$")
  if(NOT _srcs)
    # A layer that has no module yet still links, so programs can name it.
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_stub} "namespace { [[maybe_unused]] int emptyLayer = 0; }\n")
    set(_srcs ${_stub})
  endif()
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  add_library(${name} STATIC ${_srcs} ${_hdrs})
  # A header added later (found by the glob) must rerun moc in an existing build tree. The
  # moc step reruns when a list file of the target's folder changes, so the layer's file
  # list is kept as one (rewritten only when the list changes) and included here.
  string(REPLACE ";" "\n# " _listing "# ${_srcs};${_hdrs}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers/${name}.cmake CONTENT "${_listing}\n")
  include(${CMAKE_BINARY_DIR}/layers/${name}.cmake)
  target_include_directories(${name} PUBLIC ${dir})
  target_link_libraries(${name} PUBLIC pavix_settings ${ARGN})
  pavix_unity(${name} 6)
endfunction()

# pavix_test(name dir libs...) builds one test executable from a tests sub-folder.
function(pavix_test name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${name} ${_srcs} ${PROJECT_SOURCE_DIR}/tests/support/main/TestMain.cpp)
  target_link_libraries(${name} PRIVATE pavix_settings pavix_test_support ${ARGN})
  # Fixtures shared by a layer's test folders sit at the layer's test root.
  target_include_directories(${name} PRIVATE ${dir})
  pavix_unity(${name} 8)
  # The executable's name is each test's label, so `ctest -L test_ui` runs one executable.
  # Its tests that run LibreOffice (PAVIX_OFFICE_TESTS_<name>, a gtest filter) are labelled
  # "office" too and hold one of ctest's office slots while they run (see tests/CMakeLists.txt).
  if(DEFINED PAVIX_OFFICE_TESTS_${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${PAVIX_OFFICE_TESTS_${name}}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${PAVIX_OFFICE_TESTS_${name}}"
      TEST_LIST ${name}_office_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    # Two labels are a list, which the discovery would split into properties of their own:
    # they are set once the discovered tests are known, by a file ctest reads after them.
    set(_office ${CMAKE_CURRENT_BINARY_DIR}/${name}_office_properties.cmake)
    file(CONFIGURE OUTPUT ${_office} @ONLY CONTENT "if(@name@_office_tests)
  set_tests_properties(\${@name@_office_tests} PROPERTIES LABELS \"@name@;office\"
    RESOURCE_GROUPS soffice:1 TIMEOUT @PAVIX_OFFICE_TEST_TIMEOUT@)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_office})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
  endif()
endfunction()
