# Configure accepts well-formed build settings and refuses the rest with a
# message naming the setting. Each case configures a small probe project that
# includes cmake/Settings.cmake with one setting given on the command line
# (and, in a fourth field, further settings NAME=VALUE separated by commas).
set(_real_units "BANNER_ID=ca-app-pub-1234567890123456/1111111111,INTERSTITIAL_ID=ca-app-pub-1234567890123456/2222222222")
set(_probe_cases
  # setting | accept/reject | value [| further settings]
  "store_page_address|accept|https://play.google.com/store/apps/details?id=org.example.app"
  "store_page_address|reject|http://play.google.com/store/apps/details?id=org.example.app"
  "store_page_address|reject|https://play.google.com/store/apps/detail?id=org.example.app"
  "store_page_address|reject|https://play.google.com/store/apps/details?hl=en&id=org.example.app"
  "store_page_address|reject|https://play.google.com/store/apps/details?id=org.example.app&hl=en"
  "store_page_address|reject|https://play.google.com/store/apps/details?id="
  "store_page_address|reject|https://play.google.com/store/apps/details"
  "store_page_address|reject|play.google.com/store/apps/details?id=org.example.app"
  "developer_page_address|accept|https://play.google.com/store/apps/dev?id=5700313618786177705&hl=en"
  "developer_page_address|reject|http://play.google.com/store/apps/dev?id=5700313618786177705&hl=en"
  "developer_page_address|reject|https://play.google.com/store/apps/dev?id=5700313618786177705"
  "developer_page_address|reject|https://play.google.com/store/apps/dev?hl=en&id=5700313618786177705"
  "developer_page_address|reject|https://play.google.com/store/apps/dev?id=5700313618786177705&hl=de"
  "developer_page_address|reject|https://play.google.com/store/apps/details?id=5700313618786177705&hl=en"
  "BANNER_ID|reject|banner"
  "INTERSTITIAL_ID|reject|ca-app-pub-1111111111111111/1033173712"
  "PARENTAL_GATE|accept|ON|${_real_units}"
  "PARENTAL_GATE|accept|OFF"
  "PARENTAL_GATE|reject|OFF|${_real_units}"
  "INTERSTITIAL_INTERVAL|accept|0"
  "INTERSTITIAL_INTERVAL|accept|600"
  "INTERSTITIAL_INTERVAL|reject|3min"
  "INTERSTITIAL_INTERVAL|reject|-5"
  # The placeholder store addresses: a warning, unless it is a development
  # build or both are real.
  "TRACESPELL_DEVELOPMENT|warn|OFF"
  "TRACESPELL_DEVELOPMENT|quiet|ON"
  "store_page_address|warn|https://play.google.com/store/apps/details?id=org.example.app"
  "store_page_address|quiet|https://play.google.com/store/apps/details?id=org.example.app|developer_page_address=https://play.google.com/store/apps/dev?id=5700313618786177705&hl=en")
set(_n 0)
foreach(case IN LISTS _probe_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 setting)
  list(GET fields 1 expect)
  list(GET fields 2 value)
  set(extra "")
  list(LENGTH fields _fields)
  if(_fields GREATER 3)
    list(GET fields 3 extra)
  endif()
  math(EXPR _n "${_n} + 1")
  set(name "settings_${expect}_${setting}_${_n}")
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DSETTING=${setting} -DVALUE=${value} -DEXPECT=${expect} "-DEXTRA=${extra}"
            -DPROBE=${CMAKE_CURRENT_SOURCE_DIR}/ads/settings_probe
            -DSETTINGS=${CMAKE_SOURCE_DIR}/cmake/Settings.cmake
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/settings_probe/${name}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/ads/check_settings.cmake)
  set_tests_properties(${name} PROPERTIES LABELS ads)
endforeach()
