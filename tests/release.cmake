# Tests of the whole program as a family meets it: the monkey's soak under
# the sanitizers, faults from the outside, the installed program and a real
# window. Included from tests/CMakeLists.txt.

# The monkey plays 200,000 frames (an hour of play at 60 frames a second)
# and visits every room; any broken invariant or sanitizer report fails it.
set(TRACESPELL_MONKEY_FRAMES 200000 CACHE STRING "Frames of the monkey's CTest run")
add_test(NAME monkey_soak
  COMMAND tracespell --headless --monkey ${TRACESPELL_MONKEY_FRAMES} --seed 20261223)
set_tests_properties(monkey_soak PROPERTIES
  ENVIRONMENT "${TRACESPELL_TEST_ENV}" LABELS "soak" TIMEOUT 1200)

# A celebration drawn, scaled and shown as a 1152 x 720 window shows it
# (damage tracking through the confetti, area-filtered scaling), under the
# sanitizers.
add_test(NAME render_celebration
  COMMAND tracespell --headless --render --window-size 1152x720 --seed 20261224 --room rm_test_tracing_tall
          --script ${CMAKE_CURRENT_SOURCE_DIR}/e2e/celebration.script --log celebration.log)
set_tests_properties(render_celebration PROPERTIES
  ENVIRONMENT "${TRACESPELL_TEST_ENV}" LABELS "soak" TIMEOUT 600)

# cmake --install into a temporary DESTDIR; the installed binary runs headless
# from there and finds the installed assets.
add_test(NAME install_destdir
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_APP_ID})
set_tests_properties(install_destdir PROPERTIES
  ENVIRONMENT "${TRACESPELL_TEST_ENV}" LABELS "install" TIMEOUT 300)

# cpack -G DEB from a release build: lintian, desktop-file-validate and
# appstreamcli on the packages, their control fields, files and hardening,
# their binary running, and the copyright file against the recordings.
add_test(NAME deb_package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/deb_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_APP_ID} ${CMAKE_SOURCE_DIR}
          ${TRACESPELL_PYTHON})
set_tests_properties(deb_package PROPERTIES
  ENVIRONMENT "${TRACESPELL_TEST_ENV}" LABELS "install" TIMEOUT 1800)

# The installed app in a real window under Xvfb with real X input: menu,
# numbers, 7, a drag across the glyph, red paint in a screenshot.
add_test(NAME real_window_trace
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/real_window_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_PYTHON})
# The window resized and hidden in the middle of a stroke.
add_test(NAME window_faults
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/window_faults_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_PYTHON})
# The window's class, icon and title against the desktop file.
add_test(NAME desktop_identity
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/window/desktop_identity_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_APP_ID})
set_tests_properties(real_window_trace window_faults desktop_identity PROPERTIES
  ENVIRONMENT "${TRACESPELL_SANITIZER_ENV}" LABELS "window" TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL ON)
