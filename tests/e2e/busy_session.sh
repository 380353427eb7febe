#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Clicks and keys given while the window works on a 10 MB text, in a real X session with xdotool:
# a second click on Encriptar does not seal the sealed text again, DesEncriptar clicked during a
# seal does not open it back, keys typed into the area during the work land nowhere, and a second
# press once the first has finished works. Each result is read through COPIAR and compared with
# what selvanor-cli gives.
# Usage: busy_session.sh SELVANOR SELVANOR_CLI
set -euo pipefail
app="$1"
cli="$2"
source "$(dirname "$0")/session_checks.sh"
skip_without Xvfb openbox xdotool xclip

work="$(mktemp -d)"
trap 'end_session "$work"' EXIT

source "$(dirname "$0")/x_session.sh"
start_x_session "$work" 1280x1024
sleep 1

# Lines of 100 ASCII characters with CR LF, 10 MB in all: the text the area shows and copies.
plain="$work/grande.txt"
python3 -c '
import sys
line = ("Texto de prueba para el trabajo en curso, " * 3)[:98] + "\r\n"
sys.stdout.write(line * (10 * 1000 * 1000 // len(line)))' >"$plain"
password="clave-ocupada"
sealed_once="$work/uno.txt"
sealed_twice="$work/dos.txt"
SELVANOR_PASSWORD="$password" "$cli" seal <"$plain" >"$sealed_once"
SELVANOR_PASSWORD="$password" "$cli" seal <"$sealed_once" >"$sealed_twice"

mkdir -p "$work/config" "$work/home"
start_selvanor "$work" -u SELVANOR_PASSWORD LANG=C.UTF-8 HOME="$work/home" \
  XDG_CONFIG_HOME="$work/config" "$app"

COPY="299 690"; ENCRYPT="699 214"; DECRYPT="699 290"; PASSWORD="701 49"; AREA="300 300"

digest() { sha256sum | cut -c1-16; }

# Waits until the window answers again: COPIAR, pressed until the clipboard changes, copies the
# area once the command is done (clicks given before then are dropped). Prints the area's digest.
area_when_idle() {
  printf 'marca' | xclip -selection clipboard -i
  sleep 0.3
  local _
  for _ in $(seq 240); do
    click_window $COPY
    sleep 0.5
    if [ "$(xclip -selection clipboard -o 2>/dev/null | head -c 5)" != "marca" ]; then
      sleep 1
      xclip -selection clipboard -o 2>/dev/null | digest
      return
    fi
  done
  echo "timeout"
}

load_plain() {
  xdotool key alt+a
  sleep 1.5
  xdotool type --delay 10 "$plain"
  xdotool key Return
  area_when_idle >/dev/null
}

click_window $PASSWORD
xdotool type --delay 20 "$password"

load_plain
check "the 10 MB file loads as it is" "$(area_when_idle)" "$(digest <"$plain")"

# Work time: how long one seal of this text keeps the window busy, so that the clicks below fall
# inside it.
start=$(date +%s%N)
click_window $ENCRYPT
area_when_idle >/dev/null
echo "one seal of 10 MB, with the copy that follows: $(( ($(date +%s%N) - start) / 1000000 )) ms"

load_plain
click_window $ENCRYPT
sleep 0.15
click_window $ENCRYPT
check "a second click on Encriptar 150 ms into a seal seals nothing again" \
  "$(area_when_idle)" "$(digest <"$sealed_once")"

load_plain
click_window $ENCRYPT
sleep 0.15
click_window $DECRYPT
check "DesEncriptar clicked during a seal does not open it back" \
  "$(area_when_idle)" "$(digest <"$sealed_once")"

click_window $DECRYPT
sleep 0.15
click_window $AREA
xdotool type --delay 10 "xyz"
check "keys typed into the area while it is opened land nowhere" \
  "$(area_when_idle)" "$(digest <"$plain")"

click_window $ENCRYPT
area_when_idle >/dev/null
click_window $ENCRYPT
check "a second press once the first has finished seals again" \
  "$(area_when_idle)" "$(digest <"$sealed_twice")"

exit "$fail"
