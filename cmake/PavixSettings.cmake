# One interface target carries the compile settings every library and program shares.
add_library(pavix_settings INTERFACE)
target_compile_features(pavix_settings INTERFACE cxx_std_20)
target_compile_options(pavix_settings INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(pavix_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)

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
endfunction()

# pavix_test(name dir libs...) builds one test executable from a tests sub-folder.
function(pavix_test name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${name} ${_srcs} ${PROJECT_SOURCE_DIR}/tests/support/main/TestMain.cpp)
  target_link_libraries(${name} PRIVATE pavix_settings pavix_test_support ${ARGN})
  # Fixtures shared by a layer's test folders sit at the layer's test root.
  target_include_directories(${name} PRIVATE ${dir})
  # The executable's name is each test's label, so `ctest -L test_ui` runs one executable.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()
