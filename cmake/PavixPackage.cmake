# "cpack --config build/CPackConfig.cmake" packs the installed tree as a Debian package.
set(PAVIX_PACKAGE_MAINTAINER "Pavix developers <developers@pavix.example>" CACHE STRING
  "Maintainer of the Debian package: \"Name <address>\" of whoever builds and answers for it")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pavix)
set(CPACK_PACKAGE_VENDOR "Pavix developers")
set(CPACK_PACKAGE_CONTACT "${PAVIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PAVIX_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED display board editor, scan-setup wizard and network tool")
# Paragraphs are separated by an empty line; CPack turns it into the " ." Debian wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Pavix prepares the programs that LED controller cards play on their display"
  "boards. A project holds one screen for each board; each screen holds programs,"
  "and each program holds regions placed on the board: rich text, pictures and"
  "office documents, digital clocks, analogue dials, count-down and count-up"
  "timers, temperature read-outs and flashing text, over animated backgrounds and"
  "inside moving borders."
  ""
  "The editor previews a program as the board will show it, compiles it into the"
  "card's files and sends them over a serial port, the local network (UDP,"
  "addressed or broadcast), a removable drive or a GPRS data centre. It also"
  "switches a card's screen on and off, sets its brightness and clock, and reads"
  "its model and parameters."
  ""
  "Two companion programs come with it: Zarlend, a wizard that works out over the"
  "serial port how a board's LED modules are scanned, and Movrick, which reads and"
  "sets a card's network parameters."
  ""
  "Texts are in Simplified Chinese, English and Traditional Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link are found by dpkg-shlibdeps. Listed here is what they
# load at run time without linking it: Qt's platform, picture and icon plugins, Qt's own
# translations, and the faces the LED fonts map to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n
  fonts-noto-cjk fonts-liberation2)
# Office documents are imported through LibreOffice; everything else works without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer-nogui | libreoffice-writer, libreoffice-calc-nogui | libreoffice-calc")
# Packed once, with the compression Debian's own packages use.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
