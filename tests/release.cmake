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

# cmake --install into a temporary DESTDIR; the installed binary runs headless
# from there and finds the installed assets.
add_test(NAME install_destdir
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_APP_ID})
set_tests_properties(install_destdir PROPERTIES
  ENVIRONMENT "${TRACESPELL_TEST_ENV}" LABELS "install" TIMEOUT 300)

# cpack -G DEB: the package's control fields, files, and its binary running.
add_test(NAME deb_package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/deb_test.sh ${CMAKE_BINARY_DIR} ${TRACESPELL_APP_ID})
set_tests_properties(deb_package PROPERTIES
  ENVIRONMENT "${TRACESPELL_TEST_ENV}" LABELS "install" TIMEOUT 600)
