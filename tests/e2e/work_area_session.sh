#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows on screens with a taskbar: for each screen size, edge and scale, an X session
# (Xvfb with openbox) with a dock window that reserves a strip as a taskbar does; the main
# window and the about window must come up centred in the work area that the strip leaves,
# at the screen's scale where they fit there and at the largest scale that fits where not.
# Usage: work_area_session.sh SELVANOR [SCREENSHOT_DIR]
# With SCREENSHOT_DIR the whole screen is saved there at 100 %, 125 % and 150 %.
set -euo pipefail
app="$1"
shots="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session_checks.sh"
skip_without Xvfb openbox xdotool xprop python3
source "$here/x_session.sh"

# The scale the window is drawn at: the screen's own where 798 x 734 fits in the work area at
# it, else the largest whole number of 96ths that fits, but not below 1.
fitting_scale() {
  awk -v s="$1" -v w="$2" -v h="$3" 'BEGIN {
    fit = w / 798; if (h / 734 < fit) fit = h / 734
    if (fit >= s) { print s; exit }
    f = int(fit * 96) / 96; if (f < 1) f = (s < 1 ? s : 1); print f }'
}
# |a - b| <= 1
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }

# One session: SIZE EDGE STRIP "ENV=VALUE" NAME [SHOT]
session() {
  local size="$1" edge="$2" strip="$3" scale_env="$4" name="$5" shot="${6:-}"
  local work
  work="$(mktemp -d)"
  pids=()
  start_x_session "$work" "$size"
  sleep 0.5
  python3 "$here/xdock.py" dock "$edge" "$strip" >"$work/dock.out" &
  pids+=($!)
  local _
  for _ in $(seq 50); do grep -q mapped "$work/dock.out" 2>/dev/null && break; sleep 0.1; done
  local wx wy ww wh
  for _ in $(seq 50); do
    read -r wx wy ww wh < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
    [ "$ww $wh" != "${size/x/ }" ] && break
    sleep 0.1
  done
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS LANG=C.UTF-8 "$scale_env" \
    "$app" >"$work/app.log" 2>&1 &
  local app_pid=$!
  pids+=($app_pid)
  local window="$(selvanor_window "$app_pid")"
  if [ -z "$window" ]; then
    echo "FAIL: $name: the window did not appear"; cat "$work/app.log"; fail=1
  else
    sleep 0.8
    local screen_scale="${scale_env#*=}" x y w h
    local scale
    scale="$(fitting_scale "$screen_scale" "$ww" "$wh")"
    read -r x y w h < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | paste -sd' ')
    local ew eh
    ew="$(awk -v f="$scale" 'BEGIN { printf "%d", 798 * f + 0.5 }')"
    eh="$(awk -v f="$scale" 'BEGIN { printf "%d", 734 * f + 0.5 }')"
    check "$name: the main window is drawn at $scale" "$(near "$w" "$ew" && near "$h" "$eh" && echo yes || echo "$w x $h")" yes
    check "$name: centred across the work area" "$(near "$x" "$((wx + (ww - w) / 2))" && echo yes || echo "x=$x")" yes
    if [ "$h" -le "$wh" ]; then
      check "$name: centred down the work area" "$(near "$y" "$((wy + (wh - h) / 2))" && echo yes || echo "y=$y")" yes
    else
      # Taller than the work area at 1x: its top at the work area's, so that every control,
      # down to the bottom of the PEGAR, COPIAR and LIMPIAR row (y = 711 at 1x), is inside.
      check "$name: its top at the work area's top" "$y" "$wy"
      check "$name: the bottom row of buttons inside the work area" \
        "$([ $((y + 711)) -le $((wy + wh)) ] && echo yes)" yes
    fi
    check "$name: inside the work area across" "$([ "$x" -ge "$wx" ] && [ $((x + w)) -le $((wx + ww)) ] && echo yes)" yes
    [ -n "$shot" ] && [ -n "$shots" ] && python3 "$here/xdock.py" shot "$shots/$shot" && echo "screenshot: $shots/$shot"
    # The about window, in the same work area.
    xdotool key alt+i
    sleep 1
    local about ax ay aw ah
    about="$(xdotool getactivewindow)"
    read -r ax ay aw ah < <(xdotool getwindowgeometry --shell "$about" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | paste -sd' ')
    check "$name: the about window is drawn at $scale" \
      "$(near "$aw" "$(awk -v f="$scale" 'BEGIN { printf "%d", 468 * f + 0.5 }')" && echo yes || echo "$aw x $ah")" yes
    check "$name: the about window is centred in the work area" \
      "$(near "$ax" "$((wx + (ww - aw) / 2))" && near "$ay" "$((wy + (wh - ah) / 2))" && echo yes || echo "$ax,$ay")" yes
  fi
  stop_processes
  wait 2>/dev/null || true
  rm -rf "$work"
}

trap stop_processes EXIT
session 1366x768 bottom 40 QT_SCALE_FACTOR=1 "1366x768, 100 %" work-area-100.png
session 1366x768 bottom 40 QT_SCALE_FACTOR=1.25 "1366x768, 125 %"
session 1920x1080 bottom 40 QT_SCALE_FACTOR=1.25 "1920x1080, 125 %" work-area-125.png
session 1920x1080 bottom 40 QT_SCALE_FACTOR=1.5 "1920x1080, 150 %" work-area-150.png
session 1600x900 top 40 QT_SCREEN_SCALE_FACTORS=1.25 "1600x900, 125 %, strip at the top"
session 1920x1080 left 60 QT_SCREEN_SCALE_FACTORS=1.5 "1920x1080, 150 %, strip on the left"
exit "$fail"
