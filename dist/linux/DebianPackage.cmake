# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack` in a build directory gives selvanor_<version>_<arch>.deb with
# what the install rules put in place.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME selvanor)
set(CPACK_PACKAGE_VENDOR "Equipo Selvanor")
set(CPACK_PACKAGE_CONTACT "${SELVANOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seal text messages with AES-256 and a password")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SELVANOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries (Qt 6, libjpeg-turbo, the C++ run-time); what the window
# opens at run time it cannot see: the xcb platform plugin, the fonts it loads from
# /usr/share/wine/fonts and Qt's Spanish texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET selvanor)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-qpa-plugins, qt6-translations-l10n")
endif()

include(CPack)
