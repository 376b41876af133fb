# A Debian package of what `cmake --install` puts in place:  cpack --config build/CPackConfig.cmake
# The libraries it needs come from the binary (dpkg-shlibdeps); the fonts are named here, as the
# window draws its captions with them and nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME colvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Colvane developers")
set(CPACK_PACKAGE_CONTACT "The Colvane developers <colvane@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour picker for web designers")
set(CPACK_PACKAGE_DESCRIPTION
  "Takes the colour of any pixel on the screen and shows it as a decimal value, #RRGGBB, r,g,b and
its browser colour name, with palettes, gradients, contrast checking, eleven colour slots and a
command line for desktop shortcuts and scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/colvane/colvane)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese captions (a CJK face), and metric-compatible faces for the Arial and serif labels;
# LittleCMS for the monitor profiles (dpkg-shlibdeps finds it too, but it is named where it matters).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei, fonts-liberation, liblcms2-2")
# On Wayland: Qt's Wayland platform, and the desktop portal that takes the screenshot.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-desktop-portal")
# The monitor profiles of the desktop, where it keeps them in colord.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "colord")
include(CPack)
