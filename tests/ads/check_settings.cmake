# Configures the settings probe with one build setting given and checks the
# outcome: -DSETTING=name -DVALUE=... -DEXPECT=accept|reject|warn|quiet
# [-DEXTRA=NAME=VALUE,NAME=VALUE] -DPROBE=dir -DSETTINGS=file -DWORK=dir. warn
# and quiet accept and check for the warning that the store addresses are
# placeholders.
file(REMOVE_RECURSE "${WORK}")
set(extra_args "")
if(EXTRA)
  string(REPLACE "," ";" extra_list "${EXTRA}")
  foreach(item IN LISTS extra_list)
    list(APPEND extra_args "-D${item}")
  endforeach()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${PROBE}" -B "${WORK}" "-DTRACESPELL_SETTINGS=${SETTINGS}" "-D${SETTING}=${VALUE}"
          ${extra_args}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
string(REGEX REPLACE "[ \n]+" " " text "${out} ${err}")
if(EXPECT MATCHES "^(accept|warn|quiet)$")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configure refused ${SETTING}='${VALUE}':\n${err}")
  endif()
  set(warned OFF)
  if(text MATCHES "is the development placeholder")
    set(warned ON)
  endif()
  if(EXPECT STREQUAL "warn" AND NOT warned)
    message(FATAL_ERROR "configure with ${SETTING}='${VALUE}' ${EXTRA} did not warn of the placeholders:\n${err}")
  endif()
  if(EXPECT STREQUAL "quiet" AND warned)
    message(FATAL_ERROR "configure with ${SETTING}='${VALUE}' ${EXTRA} warned:\n${err}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "configure accepted ${SETTING}='${VALUE}'")
  endif()
  if(NOT text MATCHES "Build setting ${SETTING}")
    message(FATAL_ERROR "configure refused ${SETTING}='${VALUE}' without naming the setting:\n${err}")
  endif()
endif()
