# Installation in the usual places (GNUInstallDirs) and the Debian packages:
#   bin/tracespell                          package tracespell
#   share/applications/ID.desktop
#   share/metainfo/ID.metainfo.xml          AppStream, valid under appstreamcli validate
#   share/icons/hicolor/NxN/apps/ID.png     made by tools/make_icon.py
#   share/man/man6/tracespell.6.gz          naming the installed folders
#   share/doc/tracespell/                   README, docs, copyright, changelog
#   share/tracespell/assets/                package tracespell-data: art, recordings,
#                                           layouts (found by find_assets_dir)
#   share/doc/tracespell-data/              copyright, changelog
# The metainfo's screenshots are drawn by the build into packaging/screenshots/,
# to be published at TRACESPELL_SCREENSHOTS.
set(TRACESPELL_SCREENSHOTS "${TRACESPELL_HOMEPAGE}/screenshots/${PROJECT_VERSION}" CACHE STRING
    "Where the metainfo's screenshots (the build's packaging/screenshots/) are published")
set(TRACESPELL_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/tracespell.desktop.in ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.desktop @ONLY)
configure_file(packaging/tracespell.metainfo.xml.in ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${TRACESPELL_PACKAGING_DIR}/changelog @ONLY)
# The man page names the folders of the prefix it is installed under, which
# a package build only gives at install time: the placeholder stays.
set(TRACESPELL_INSTALLED_DATADIR "@TRACESPELL_INSTALLED_DATADIR@")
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
  OUTPUT ${TRACESPELL_PACKAGING_DIR}/changelog.gz
  COMMAND gzip -9nf -k ${TRACESPELL_PACKAGING_DIR}/changelog
  DEPENDS ${TRACESPELL_PACKAGING_DIR}/changelog
  VERBATIM)
# The screenshots: the real renderer, headless, on three rooms of the app.
set(_ts_shots ${TRACESPELL_PACKAGING_DIR}/screenshots)
add_custom_command(
  OUTPUT ${_ts_shots}/menu.png ${_ts_shots}/tracing.png ${_ts_shots}/spelling.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_ts_shots}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          sh ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh $<TARGET_FILE:tracespell> ${TRACESPELL_ASSET_DIR} ${_ts_shots}
             ${TRACESPELL_PYTHON} ${CMAKE_SOURCE_DIR}/tools
  DEPENDS tracespell tracespell_assets ${TRACESPELL_ASSET_DIR}/.built ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh
          ${CMAKE_SOURCE_DIR}/tools/trace_script.py
  COMMENT "Drawing the screenshots of the metainfo"
  VERBATIM)
add_custom_target(tracespell_packaging ALL
  DEPENDS ${TRACESPELL_PACKAGING_DIR}/icons/.built ${TRACESPELL_PACKAGING_DIR}/changelog.gz
          ${_ts_shots}/menu.png)

install(TARGETS tracespell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
# A stripped install (cpack, cmake --install --strip) strips as Debian does:
# the compiler's notes go too, not only the symbols.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tracespell\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT app)
install(CODE "
  set(_ts_page_in \"${TRACESPELL_PACKAGING_DIR}/tracespell.6\")
  set(_ts_datadir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  set(_ts_page_out \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/tracespell.6.gz\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallManPage.cmake\")" COMPONENT app)
install(FILES ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT app)
install(FILES ${TRACESPELL_PACKAGING_DIR}/${TRACESPELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT app)
install(DIRECTORY ${TRACESPELL_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  COMPONENT app PATTERN ".built" EXCLUDE)
install(FILES README.md packaging/copyright ${TRACESPELL_PACKAGING_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tracespell COMPONENT app)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tracespell/docs COMPONENT app)

install(DIRECTORY ${TRACESPELL_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tracespell/assets COMPONENT data
  PATTERN "*.recipe" EXCLUDE PATTERN ".built" EXCLUDE PATTERN "*.tmp*" EXCLUDE
  PATTERN ".cache" EXCLUDE)  # the build's own cache of drawn glyphs
install(FILES packaging/copyright ${TRACESPELL_PACKAGING_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tracespell-data COMPONENT data)

# cpack -G DEB: the two Debian packages, tracespell (the program, its desktop
# entry, icon and man page) and tracespell-data (the art and recordings, for
# every architecture). The program's library dependencies come from
# dpkg-shlibdeps; both install with apt-get install ./tracespell*.deb. They
# are native packages: this tree is their only upstream.
set(CPACK_PACKAGE_NAME tracespell)
set(CPACK_PACKAGE_VENDOR "The TraceSpell developers")
set(CPACK_PACKAGE_CONTACT "${TRACESPELL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRACESPELL_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack indents the lines after the synopsis and writes the empty ones as " .".
set(_ts_about "A touch-screen learning app for young children: trace the numbers 1 to 100
and the letters A to Z and a to z with a finger brush, following stars that
burst when crossed, and spell 23 three-letter words with letter tiles that
pop in and speak. Everything is guided by pictures and sound.")
set(CPACK_DEBIAN_APP_PACKAGE_NAME tracespell)
set(CPACK_DEBIAN_APP_DESCRIPTION "trace numbers and letters and spell first words, for young children
${_ts_about}")
set(CPACK_DEBIAN_APP_PACKAGE_SHLIBDEPS ON)
# xdg-open takes the store and share buttons to the browser.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "tracespell-data (= ${PROJECT_VERSION}), xdg-utils")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME tracespell-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "art and recordings of the children's learning app tracespell
${_ts_about}

This package holds the pictures, recordings and room layouts.")
include(CPack)
