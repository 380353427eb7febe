#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the windows: an X session (Xvfb with openbox) with a D-Bus
# session and the accessibility bus, the program started with Qt's accessibility on, and both
# windows read from the bus by tests/e2e/atspi_tree.py.
# Usage: screen_reader_session.sh SELVANOR
set -euo pipefail
app="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session_checks.sh"
skip_without Xvfb openbox xdotool dbus-run-session
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

if [ -z "${SELVANOR_IN_DBUS_SESSION:-}" ]; then
  # A session bus of its own, ended with the script.
  SELVANOR_IN_DBUS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

work="$(mktemp -d)"
trap 'end_session "$work"' EXIT
source "$here/x_session.sh"
start_x_session "$work" 1280x1024
sleep 0.5

password="clave-secreta-e2e"
start_selvanor "$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 "$app"
# The focus starts in the password field.
xdotool type --delay 20 "$password"
sleep 0.3

timeout 60 /usr/bin/python3 "$here/atspi_tree.py" selvanor "Selvanor " "$password" \
  "password text=Password" "scroll bar=Desplazamiento del mensaje" "text=Mensaje" \
  "text=Fecha para Un DIA" "text=Mes para Un MES" "text=Año para Un AÑO" \
  "push button=Minimizar" "push button=Cerrar" \
  "push button=Encriptar Mensaje" "push button=PEGAR desde el Portapapeles" \
  "radio button=Un AÑO" || fail=1

xdotool key alt+i
sleep 1
timeout 60 /usr/bin/python3 "$here/atspi_tree.py" selvanor "Acerca del programa" "$password" \
  "text=Acerca del programa" "text=Ejemplo de mensaje encriptado" "push button=Cerrar" || fail=1

# The about window's close picture from the keyboard: Tab past both texts, then Space.
xdotool key Tab Tab
sleep 0.3
xdotool key space
sleep 0.8
about_open="$(xdotool search --onlyvisible --name '^Acerca del programa' 2>/dev/null | head -n1 || true)"
if [ -z "$about_open" ]; then echo "ok: Tab and Space on the about window's close picture close it"; else
  echo "FAIL: the about window is still open after Space on its close picture"; fail=1
fi
exit "$fail"
