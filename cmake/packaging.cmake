# A Debian package of what `cmake --install` puts in place: run `cpack` in a build folder
# configured with -DCMAKE_INSTALL_PREFIX=/usr. The libraries it needs are worked out from the
# executables by dpkg-shlibdeps.

set(QUILBO_PACKAGE_MAINTAINER "Quilbo developers"
    CACHE STRING "The Maintainer of the Debian package, as \"Name <address>\"")

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quilbo RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilbo)
set(CPACK_PACKAGE_VENDOR "Quilbo developers")
set(CPACK_PACKAGE_CONTACT "${QUILBO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section's programs in /usr/games, and these are in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a Japanese font every text of the program is a row of boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk-extra | fonts-noto-cjk")
# Qt's own dialog texts in Japanese.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "simulator of a pachinko machine with a kakuhen mode
Quilbo simulates a Japanese digital pachinko machine with a kakuhen mode
(probability variation) and lets it play by itself, one spin per tick. Its
window shows the money and ball totals, normal-mode play beside kakuhen-mode
play, the mode the machine is in and the history of its hits; a slump graph
draws the balance live, and a play analysis sets thousands of plays beside the
machine's exact figures. quilbo-analyze does the same analysis from the
command line, for machines of modes and hit tables as well.
.
The program's texts are in Japanese.")

include(CPack)
