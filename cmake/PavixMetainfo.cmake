# The software-centre entry of Pavix. Software centres fetch screenshots from the web, so
# the entry names the shipped screenshot under the project's web site, where it is
# published from share/pavix/screenshots; the site is chosen when configuring.
set(PAVIX_HOMEPAGE "https://pavix.example" CACHE STRING
  "The project's web site: the Homepage of the package and where its screenshots are published")

# The size the entry states is the one of the shipped picture, read from its PNG header.
set(_screenshot ${PROJECT_SOURCE_DIR}/data/screenshots/pavix-main.png)
if(NOT EXISTS ${_screenshot})
  message(FATAL_ERROR "${_screenshot} is missing; it is part of the sources (the screenshots target takes it again)")
endif()
file(READ ${_screenshot} _png_size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${_png_size} 0 8 _width)
string(SUBSTRING ${_png_size} 8 8 _height)
math(EXPR PAVIX_SCREENSHOT_WIDTH "0x${_width}")
math(EXPR PAVIX_SCREENSHOT_HEIGHT "0x${_height}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_screenshot})

set(_metainfo ${PROJECT_BINARY_DIR}/metainfo/example.pavix.Pavix.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/pavix.metainfo.xml.in ${_metainfo} @ONLY)
install(FILES ${_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
