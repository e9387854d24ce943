# Room points on the screen, for tests and measurements that drive the
# window with xdotool.
# room_to_screen WID X Y: where a room point shows on the screen now, through
# the window's position and its letterbox (the window need not fill the
# screen: without a window manager a full-screen request is not granted).
room_to_screen() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" -v rx="$2" -v ry="$3" 'BEGIN {
    s = w / 1920 < h / 1080 ? w / 1920 : h / 1080
    printf "%d %d\n", x + (w - 1920 * s) / 2 + rx * s + 0.5, y + (h - 1080 * s) / 2 + ry * s + 0.5 }'
}
