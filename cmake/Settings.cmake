# Build settings: ad unit identifiers and store addresses. They are compiled in,
# never read from a file at run time. The defaults are for development: Google's
# public test ad units (they serve test ads and never pay) and a placeholder
# store page. A release build sets its own:
#   cmake -DBANNER_ID=ca-app-pub-.../... -Dstore_page_address=https://... ...
set(BANNER_ID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Ad unit identifier of the banner")
set(INTERSTITIAL_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Ad unit identifier of the interstitial")
set(_ts_placeholder_store_page_address "https://play.google.com/store/apps/details?id=org.tracespell.app")
set(_ts_placeholder_developer_page_address "https://play.google.com/store/apps/dev?id=0000000000000000000&hl=en")
set(store_page_address "${_ts_placeholder_store_page_address}" CACHE STRING
    "The app's own page in the app store: https://HOST/store/apps/details?id=PACKAGE")
set(developer_page_address "${_ts_placeholder_developer_page_address}" CACHE STRING
    "The maker's developer page in the app store: https://HOST/store/apps/dev?id=DEVELOPER&hl=en")
# ./dev's builds are for development, where the placeholders are meant. Any
# other build (a package) is told at configure when it would ship them: the
# rate and more-apps buttons would open pages that are not the app's.
option(TRACESPELL_DEVELOPMENT "A development build: the placeholder store addresses are meant" OFF)
if(NOT TRACESPELL_DEVELOPMENT)
  foreach(_ts_setting store_page_address developer_page_address)
    if("${${_ts_setting}}" STREQUAL "${_ts_placeholder_${_ts_setting}}")
      message(WARNING "Build setting ${_ts_setting} is the development placeholder '${${_ts_setting}}': "
                      "a package built so sends parents to a page that is not the app's. Give the real one "
                      "(-D${_ts_setting}=https://...), or -DTRACESPELL_DEVELOPMENT=ON for a development build.")
    endif()
  endforeach()
endif()
option(PARENTAL_GATE "Put the rate, share and more-apps buttons behind a question only an adult answers" ON)
set(INTERSTITIAL_INTERVAL 180 CACHE STRING "Least seconds of play between two interstitials (and before the first)")

# Configure stops on a setting of the wrong form, naming the setting, the value
# and the form it must have: a wrong address would only show on a phone, when a
# parent taps the button.
function(tracespell_require_form name regex form)
  if(NOT "${${name}}" MATCHES "${regex}")
    message(FATAL_ERROR "Build setting ${name} is '${${name}}': it must be ${form}")
  endif()
endfunction()

set(_ts_host "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?")
tracespell_require_form(store_page_address
  "^https://${_ts_host}/store/apps/details[?]id=[A-Za-z][A-Za-z0-9_]*([.][A-Za-z][A-Za-z0-9_]*)*$"
  "https://HOST/store/apps/details?id=PACKAGE (a secure address, the app's package name as the only query key)")
tracespell_require_form(developer_page_address
  "^https://${_ts_host}/store/apps/dev[?]id=[A-Za-z0-9._%+-]+&hl=en$"
  "https://HOST/store/apps/dev?id=DEVELOPER&hl=en (a secure address, the query keys id and hl=en in this order)")

# Ad unit identifiers: ca-app-pub-PUBLISHER/UNIT, both units of one publisher.
set(_ts_unit "^ca-app-pub-([0-9]+)/[0-9]+$")
tracespell_require_form(BANNER_ID "${_ts_unit}" "an ad unit identifier ca-app-pub-PUBLISHER/UNIT (digits)")
string(REGEX MATCH "${_ts_unit}" _ts_match "${BANNER_ID}")
set(_ts_banner_publisher "${CMAKE_MATCH_1}")
tracespell_require_form(INTERSTITIAL_ID "${_ts_unit}" "an ad unit identifier ca-app-pub-PUBLISHER/UNIT (digits)")
if(NOT "${INTERSTITIAL_ID}" MATCHES "^ca-app-pub-${_ts_banner_publisher}/")
  message(FATAL_ERROR "Build setting INTERSTITIAL_ID is '${INTERSTITIAL_ID}': it must be a unit of the same "
                      "publisher as BANNER_ID '${BANNER_ID}' (ca-app-pub-${_ts_banner_publisher}/UNIT)")
endif()

tracespell_require_form(INTERSTITIAL_INTERVAL "^[0-9]+$" "a whole number of seconds")

# Real ad units mean a build that children will use from a store: its links
# out of the app must stand behind the parental gate. Only Google's public
# test units (publisher 3940256099942544) may go without it, for development.
set(_ts_test_units "^ca-app-pub-3940256099942544/")
if(NOT PARENTAL_GATE AND (NOT "${BANNER_ID}" MATCHES "${_ts_test_units}" OR
                          NOT "${INTERSTITIAL_ID}" MATCHES "${_ts_test_units}"))
  message(FATAL_ERROR "Build setting PARENTAL_GATE is OFF with real ad units (BANNER_ID '${BANNER_ID}', "
                      "INTERSTITIAL_ID '${INTERSTITIAL_ID}'): a build that serves real ads is one children use, "
                      "and its rate, share and more-apps links must stand behind the parental gate. Set "
                      "PARENTAL_GATE=ON, or keep Google's test units (ca-app-pub-3940256099942544/...) to "
                      "build without the gate")
endif()

set(TRACESPELL_SETTING_DEFINES
  "TRACESPELL_BANNER_ID=\"${BANNER_ID}\""
  "TRACESPELL_INTERSTITIAL_ID=\"${INTERSTITIAL_ID}\""
  "TRACESPELL_STORE_PAGE_ADDRESS=\"${store_page_address}\""
  "TRACESPELL_DEVELOPER_PAGE_ADDRESS=\"${developer_page_address}\""
  "TRACESPELL_PARENTAL_GATE=$<BOOL:${PARENTAL_GATE}>"
  "TRACESPELL_INTERSTITIAL_INTERVAL=${INTERSTITIAL_INTERVAL}")

# The app's identity on the desktop: the id names the .desktop file, the
# AppStream metainfo and the icon.
set(TRACESPELL_APP_ID "org.tracespell.tracespell" CACHE STRING "Reverse-DNS id of the desktop app")
set(TRACESPELL_HOMEPAGE "https://tracespell.org" CACHE STRING "The app's home page")
set(TRACESPELL_MAINTAINER "TraceSpell developers <maintainers@tracespell.org>" CACHE STRING "Maintainer of the Debian package")
