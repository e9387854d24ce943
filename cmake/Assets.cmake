# The assets folder is made by the build: art, recordings, layouts and data,
# all from the sources in assets/ and the generators in tools/.
find_program(TRACESPELL_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TRACESPELL_PYTHON)
  find_program(TRACESPELL_PYTHON NAMES python3 REQUIRED)
endif()
set(TRACESPELL_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
# The word pictures are Twemoji's SVGs from the npm registry. Without them the
# build stops, unless told to make do with Noto Color Emoji's bitmaps, which
# blur when enlarged.
option(TRACESPELL_BITMAP_PICTURES "Fall back to bitmap emoji pictures when Twemoji cannot be had" OFF)
set(_ts_asset_flags)
if(TRACESPELL_BITMAP_PICTURES)
  list(APPEND _ts_asset_flags --allow-bitmap-pictures)
endif()
file(GLOB_RECURSE TRACESPELL_ASSET_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*
  ${CMAKE_SOURCE_DIR}/tools/*.py)
add_custom_command(
  OUTPUT ${TRACESPELL_ASSET_DIR}/.built
  COMMAND ${TRACESPELL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/build_assets.py
          --src ${CMAKE_SOURCE_DIR} --out ${TRACESPELL_ASSET_DIR} ${_ts_asset_flags}
  COMMAND ${CMAKE_COMMAND} -E touch ${TRACESPELL_ASSET_DIR}/.built
  DEPENDS ${TRACESPELL_ASSET_INPUTS}
  COMMENT "Making art, recordings and layouts"
  USES_TERMINAL
  VERBATIM)
add_custom_target(tracespell_assets ALL DEPENDS ${TRACESPELL_ASSET_DIR}/.built)

# Contact sheets for a person to review the content by eye, made from what
# the build made (not kept in the repository): every tracing room's starting
# picture, and the 23 word pictures as the spelling rooms show them.
add_custom_target(contact_sheets
  COMMAND ${TRACESPELL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/contact_sheet.py
          --assets ${TRACESPELL_ASSET_DIR} --out ${CMAKE_BINARY_DIR}/contact-sheet.png
  COMMAND ${TRACESPELL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/picture_sheet.py
          --assets ${TRACESPELL_ASSET_DIR} --out ${CMAKE_BINARY_DIR}/picture-sheet.png
  DEPENDS tracespell_assets
  COMMENT "Drawing contact-sheet.png and picture-sheet.png"
  VERBATIM)
