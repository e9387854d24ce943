# The assets folder is made by the build: art, recordings, layouts and data,
# all from the sources in assets/ and the generators in tools/.
find_program(TRACESPELL_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TRACESPELL_PYTHON)
  find_program(TRACESPELL_PYTHON NAMES python3 REQUIRED)
endif()
set(TRACESPELL_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE TRACESPELL_ASSET_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*
  ${CMAKE_SOURCE_DIR}/tools/*.py)
add_custom_command(
  OUTPUT ${TRACESPELL_ASSET_DIR}/.built
  COMMAND ${TRACESPELL_PYTHON} ${CMAKE_SOURCE_DIR}/tools/build_assets.py
          --src ${CMAKE_SOURCE_DIR} --out ${TRACESPELL_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TRACESPELL_ASSET_DIR}/.built
  DEPENDS ${TRACESPELL_ASSET_INPUTS}
  COMMENT "Making art, recordings and layouts"
  USES_TERMINAL
  VERBATIM)
add_custom_target(tracespell_assets ALL DEPENDS ${TRACESPELL_ASSET_DIR}/.built)
