# Installation in the usual places (GNUInstallDirs) and the Debian package:
#   bin/tracespell
#   share/tracespell/assets/           art, recordings, layouts (found by find_assets_dir)
#   share/applications/ID.desktop
#   share/metainfo/ID.metainfo.xml     AppStream, valid under appstreamcli validate
#   share/icons/hicolor/NxN/apps/ID.png  made by tools/make_icon.py
#   share/man/man6/tracespell.6.gz
#   share/doc/tracespell/              README, docs, copyright
set(TRACESPELL_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/tracespell.desktop.in ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.desktop @ONLY)
configure_file(packaging/tracespell.metainfo.xml.in ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/tracespell.6.in ${TRACESPELL_PACKAGING_DIR}/tracespell.6 @ONLY)

add_custom_command(
  OUTPUT ${TRACESPELL_PACKAGING_DIR}/icons/.built
  COMMAND ${TRACESPELL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/make_icon.py
          --out ${TRACESPELL_PACKAGING_DIR}/icons --id ${TRACESPELL_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${TRACESPELL_PACKAGING_DIR}/icons/.built
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icon.py
  COMMENT "Making the desktop icon"
  VERBATIM)
add_custom_command(
  OUTPUT ${TRACESPELL_PACKAGING_DIR}/tracespell.6.gz
  COMMAND gzip -9nf -k ${TRACESPELL_PACKAGING_DIR}/tracespell.6
  DEPENDS ${TRACESPELL_PACKAGING_DIR}/tracespell.6
  VERBATIM)
add_custom_target(tracespell_packaging ALL
  DEPENDS ${TRACESPELL_PACKAGING_DIR}/icons/.built ${TRACESPELL_PACKAGING_DIR}/tracespell.6.gz)

install(TARGETS tracespell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TRACESPELL_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tracespell/assets
  PATTERN "*.recipe" EXCLUDE PATTERN ".built" EXCLUDE PATTERN "*.tmp*" EXCLUDE
  PATTERN ".cache" EXCLUDE)  # the build's own cache of drawn glyphs
install(FILES ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TRACESPELL_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  PATTERN ".built" EXCLUDE)
install(FILES ${TRACESPELL_PACKAGING_DIR}/tracespell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# cpack -G DEB: the Debian package. Library dependencies come from
# dpkg-shlibdeps; the package installs with apt-get install ./tracespell_*.deb.
set(CPACK_PACKAGE_NAME tracespell)
set(CPACK_PACKAGE_VENDOR "The TraceSpell developers")
set(CPACK_PACKAGE_CONTACT "${TRACESPELL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trace numbers and letters and spell first words, for young children")
set(CPACK_PACKAGE_DESCRIPTION "A touch-screen learning app for young children: trace the numbers 1 to 100
and the letters A to Z and a to z with a finger brush, following stars that
burst when crossed, and spell 23 three-letter words with letter tiles that
pop in and speak. Everything is guided by pictures and sound.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRACESPELL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
