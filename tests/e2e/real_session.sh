#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end in a real X session: Xvfb with openbox, the built program driven with xdotool and
# the clipboard with xclip, as a person would use it.
# Usage: real_session.sh SELVANOR SELVANOR_CLI
set -euo pipefail
app="$1"
cli="$2"
source "$(dirname "$0")/session_checks.sh"
skip_without Xvfb openbox xdotool xclip xwininfo xprop

work="$(mktemp -d)"
trap 'end_session "$work"' EXIT

source "$(dirname "$0")/x_session.sh"
start_x_session "$work" 1280x1024
sleep 1

# A configuration folder of its own, which must stay empty: the program keeps no settings.
mkdir -p "$work/config"
start_selvanor "$work" -u SELVANOR_PASSWORD LANG=C.UTF-8 XDG_CONFIG_HOME="$work/config" "$app"

# Clicks at a point of the window, in the layout's coordinates, and lets it answer.
click() {
  click_window "$@"
  sleep 0.4
}
clipboard() { xclip -selection clipboard -o 2>/dev/null; }
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i; sleep 0.3; }

# Buttons: BitBtn6/7 on Panel2 (origin 0,21), Encriptar/Desencriptar and the password on Panel1
# (origin 602,21), the close picture on the title bar.
PASTE="100 690"; COPY="299 690"; ENCRYPT="699 214"; DECRYPT="699 290"; PASSWORD="701 49"
CLOSE="785 9"

message="Mensaje de prueba con acentos: cañón, pingüino."
password="clave-e2e"

# The plain message box stands in the middle of the screen, its window frame included.
click $ENCRYPT
box="$(xdotool getactivewindow)"
read -r bx by bw bh < <(xwininfo -id "$box" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd' ')
read -r fl fr ft fb < <(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
# Twice the frame's centre against twice the screen's: off by at most one pixel.
dx=$(( 2 * (bx - fl) + bw + fl + fr - 1280 )); dy=$(( 2 * (by - ft) + bh + ft + fb - 1024 ))
check "the message box is centred on the screen" "$(( dx * dx <= 4 && dy * dy <= 4 ))" "1"
xdotool key Return
sleep 0.4

set_clipboard "$message"
click $PASTE
click $PASSWORD
xdotool type --delay 20 "$password"
# Alt with a key that is no access key types nothing into the hidden password; Alt+Shift+E
# seals as Alt+E does.
xdotool key --delay 50 alt+x alt+z alt+1 alt+shift+x
xdotool key alt+shift+e
sleep 0.4
click $COPY
sealed="$(clipboard)"
expected="$(printf '%s' "$message" | iconv -f UTF-8 -t WINDOWS-1252 | SELVANOR_PASSWORD="$password" "$cli" seal | iconv -f WINDOWS-1252 -t UTF-8)"
# The command substitutions drop the final line break of both texts alike.
check "the clipboard holds what selvanor-cli seals" "$sealed" "$expected"
targets() { xclip -selection clipboard -o -t TARGETS 2>/dev/null; }
check "a sealed text is not marked as a secret" "$(targets | grep -cx x-kde-passwordManagerHint || true)" 0

set_clipboard "$sealed"
click $PASTE
click $DECRYPT
click $COPY
check "decrypting gives the message back" "$(clipboard)" "$message"
check "the opened text is offered to clipboard managers as a secret" \
  "$(targets | grep -cx x-kde-passwordManagerHint || true) $(xclip -selection clipboard -o -t x-kde-passwordManagerHint 2>/dev/null)" \
  "1 secret"

# Enter and keypad Enter press the focused button (the copy button, focused by the last click).
for key in Return KP_Enter; do
  set_clipboard "otra cosa"
  xdotool key $key
  sleep 0.4
  check "$key presses the focused button" "$(clipboard)" "$message"
done

# Drags of the title bar with each button, each from another point: every one moves the window
# by the pointer's travel, whatever button the one before used.
drag() {
  local win="$1" button="$2" grab="$3" x y x0 y0 x1 y1
  read -r x0 y0 < <(geometry_of "$win")
  xdotool mousemove "$((x0 + grab))" "$((y0 + 10))" mousedown "$button"
  sleep 0.2
  xdotool mousemove "$((x0 + grab + 30))" "$((y0 + 30))"
  sleep 0.2
  xdotool mousemove "$((x0 + grab + 60))" "$((y0 + 50))"
  sleep 0.2
  xdotool mouseup "$button"
  sleep 0.5
  read -r x1 y1 < <(geometry_of "$win")
  check "$4: a drag with button $button moves the window" "$((x1 - x0)) $((y1 - y0))" "60 40"
}
geometry_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\)=//p' | paste -sd' '; }
drag "$window" 1 300 "main window"
drag "$window" 3 300 "main window"
drag "$window" 1 100 "main window"
drag "$window" 2 500 "main window"
drag "$window" 1 150 "main window"

# Both file dialogs, cancelled: each shows its notice, and neither leaves settings behind.
for key in alt+a alt+g; do
  xdotool key $key
  sleep 1.5
  xdotool key Escape
  sleep 0.8
  xdotool key Return
  sleep 0.5
done

# The about window: a click on the main window changes nothing there, the focus included; its
# title bar drags it like the main window's.
xdotool key alt+i
sleep 1
about="$(xdotool getactivewindow)"
xdotool key Tab ctrl+a ctrl+c
sleep 0.3
focused="$(clipboard)"
# A point of the main window right of the about window.
read -r x y < <(window_origin)
read -r ax ay < <(geometry_of "$about")
xdotool mousemove "$((ax + 468 + 20))" "$((y + 300))" click 1
sleep 0.8
xdotool key ctrl+a ctrl+c
sleep 0.3
check "a click on the main window leaves the about window's focus" "$(clipboard)" "$focused"
check "the about window stays active" "$(xdotool getactivewindow)" "$about"
drag "$about" 3 200 "about window"
drag "$about" 1 50 "about window"
read -r ax ay < <(geometry_of "$about")
xdotool mousemove "$((ax + 456))" "$((ay + 9))" click 1
sleep 0.5
xdotool windowmove --sync "$window" 100 100
sleep 0.3

click $CLOSE
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "FAIL: the program is still running after close"; fail=1; else echo "ok: the close picture ends the program"; fi

check "the program left nothing in the configuration folder" "$(ls -A "$work/config")" ""

exit "$fail"
