# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end sessions: starts Xvfb on a display number the server picks itself
# (so that parallel runs never collide) with openbox on it, exports DISPLAY and adds both
# processes to the caller's pids array (session_checks.sh), which its exit trap kills.
# Usage: start_x_session WORK_DIR WIDTHxHEIGHT
start_x_session() {
  local work="$1" size="$2"
  exec 3<>"$work/displayfd"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  local _
  for _ in $(seq 50); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
  [ -s "$work/displayfd" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/displayfd")"
  openbox >/dev/null 2>&1 &
  pids+=($!)
}

# Prints the id of the visible Selvanor window of process PID once it appears, within 10 s;
# nothing if it does not.
# Usage: window="$(selvanor_window PID)"
selvanor_window() {
  local _ window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$1" --name '^Selvanor ' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}

# Starts the program in the background through env (so ARGS are env's: NAME=VALUE and -u NAME
# settings, then the program), its output in WORK_DIR/app.log, and adds it to pids. Sets app_pid
# and window once its window appears; ends the session with a failure when it does not.
# Usage: start_selvanor WORK_DIR ARGS...
start_selvanor() {
  local work="$1"
  shift
  env "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  window="$(selvanor_window "$app_pid")"
  [ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
  sleep 0.5
}

# Prints where the window of start_selvanor is on the screen: "X Y".
window_origin() {
  xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(X\|Y\)=//p' | paste -sd' '
}

# Clicks at a point of that window, in the layout's coordinates, and returns at once.
# Usage: click_window X Y
click_window() {
  local x y
  read -r x y < <(window_origin)
  xdotool mousemove "$((x + $1))" "$((y + $2))" click 1
}
