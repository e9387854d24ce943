# Build settings: ad unit identifiers and store addresses. They are compiled in,
# never read from a file at run time.
set(BANNER_ID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Ad unit identifier of the banner")
set(INTERSTITIAL_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Ad unit identifier of the interstitial")
set(store_page_address "https://play.google.com/store/apps/details?id=org.tracespell.app" CACHE STRING "The app's own page in the app store")
set(developer_page_address "https://play.google.com/store/apps/dev?id=0000000000000000000&hl=en" CACHE STRING "The maker's developer page in the app store")
option(PARENTAL_GATE "Put the store and share buttons behind a press-and-hold gate" OFF)

set(TRACESPELL_SETTING_DEFINES
  "TRACESPELL_BANNER_ID=\"${BANNER_ID}\""
  "TRACESPELL_INTERSTITIAL_ID=\"${INTERSTITIAL_ID}\""
  "TRACESPELL_STORE_PAGE_ADDRESS=\"${store_page_address}\""
  "TRACESPELL_DEVELOPER_PAGE_ADDRESS=\"${developer_page_address}\""
  "TRACESPELL_PARENTAL_GATE=$<BOOL:${PARENTAL_GATE}>")
