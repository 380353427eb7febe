#!/usr/bin/env bash
# End to end in a real X session: Xvfb with openbox, the built program driven with xdotool and
# the clipboard with xclip, as a person would use it.
# Usage: real_session.sh SELVANOR SELVANOR_CLI
set -euo pipefail
app="$1"
cli="$2"
for tool in Xvfb openbox xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display number the server picks itself, so that parallel runs never collide.
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/displayfd")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

env -u SELVANOR_PASSWORD LANG=C.UTF-8 "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)
window=""
for _ in $(seq 100); do
  window="$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Selvanor ' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
sleep 0.5

origin() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(X\|Y\)=//p' | paste -sd' '; }
# Clicks at a point of the window, in the layout's coordinates.
click() {
  local x y
  read -r x y < <(origin)
  xdotool mousemove "$((x + $1))" "$((y + $2))" click 1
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
fail=0
check() { if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1"; echo "  got:      $(printf '%q' "$2")"; echo "  expected: $(printf '%q' "$3")"; fail=1; fi; }

set_clipboard "$message"
click $PASTE
click $PASSWORD
xdotool type --delay 20 "$password"
click $ENCRYPT
click $COPY
sealed="$(clipboard)"
expected="$(printf '%s' "$message" | iconv -f UTF-8 -t WINDOWS-1252 | SELVANOR_PASSWORD="$password" "$cli" seal | iconv -f WINDOWS-1252 -t UTF-8)"
# The command substitutions drop the final line break of both texts alike.
check "the clipboard holds what selvanor-cli seals" "$sealed" "$expected"

set_clipboard "$sealed"
click $PASTE
click $DECRYPT
click $COPY
check "decrypting gives the message back" "$(clipboard)" "$message"

read -r x0 y0 < <(origin)
read -r x y < <(origin)
xdotool mousemove "$((x + 300))" "$((y + 10))" mousedown 1
sleep 0.2
xdotool mousemove "$((x + 350))" "$((y + 40))"
sleep 0.2
xdotool mousemove "$((x + 400))" "$((y + 70))"
sleep 0.2
xdotool mouseup 1
sleep 0.5
read -r x1 y1 < <(origin)
check "dragging the title bar moves the window" "$((x1 - x0)) $((y1 - y0))" "100 60"

click $CLOSE
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "FAIL: the program is still running after close"; fail=1; else echo "ok: the close picture ends the program"; fi

exit "$fail"
