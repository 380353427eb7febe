#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs end to end, as a Windows user gets them: the installer run silently in a
# fresh Wine prefix, the installed selvanor.exe driven in an X session (Xvfb with openbox,
# xdotool, the clipboard through xclip) and compared byte for byte with the Linux selvanor-cli,
# the installed selvanor-cli.exe likewise, then the silent uninstaller.
# Usage: wine_session.sh SETUP_EXE LINUX_SELVANOR_CLI WORK_DIR [SCREENSHOT_DIR]
# WORK_DIR is emptied and holds the Wine prefix; with SCREENSHOT_DIR (and ImageMagick's import)
# the window is saved there as main-window-wine.png, and as main-window-wine-200.png at 200 %;
# the screen at 150 % with a taskbar as main-window-wine-150-taskbar.png.
set -euo pipefail
setup="$(realpath "$1")"
cli="$(realpath "$2")"
work="$3"
shots="${4:-}"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session_checks.sh"
source "$here/wine64.sh"
find_wine64
skip_without Xvfb openbox xdotool xclip localedef x86_64-w64-mingw32-gcc python3
[ -f "$setup" ] || { echo "FAIL: no installer at $setup"; exit 1; }

start_wine_prefix

# Large enough for the window at 200 %.
source "$here/x_session.sh"
start_x_session "$work" 1800x1600

# Wine's Windows locale follows the Unix one of each Wine process: Spanish (Spain) here. Wine
# converts arguments and environment values through the Unix locale, so it must be a compiled
# one: compiled into the session's own folder, since the machine may have only C.UTF-8.
mkdir -p "$work/locale"
localedef -i es_ES -f UTF-8 "$work/locale/es_ES.UTF-8" >/dev/null 2>&1 || true
export LOCPATH="$work/locale"
check "the session's locale es_ES.UTF-8 is compiled" \
  "$(LC_ALL=es_ES.UTF-8 locale charmap 2>/dev/null)" "UTF-8"
win() { LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "$wine" "$@" 2>/dev/null; }

# Lists the clipboard's formats as Windows programs see them (tests/e2e/clipboard_formats.c).
x86_64-w64-mingw32-gcc -O2 -o "$work/clipboard_formats.exe" "$here/clipboard_formats.c"
formats() { win "$work/clipboard_formats.exe" | tr -d '\r'; }
secret_formats() {
  formats | grep -cxE 'ExcludeClipboardContentFromMonitorProcessing(=0)?|CanIncludeInClipboardHistory=0|CanUploadToCloudClipboard=0' || true
}

# A fresh prefix that says it is Windows 10 (the installer refuses older systems), with the
# window's fonts and ClearType.
win wineboot -i >/dev/null
win winecfg -v win10
install_window_fonts
set_dpi() {
  win reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$wineserver" -w
}

# --- install ------------------------------------------------------------------------------
programs="$WINEPREFIX/drive_c/Program Files/Selvanor"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Selvanor.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Selvanor'
status=0
win "$setup" /S || status=$?
"$wineserver" -w
check "the silent installer succeeds" "$status" 0
check "both programs, the page, the guide, the licence, the notice and the uninstallers are installed" \
  "$(LC_ALL=C ls "$programs" 2>/dev/null | paste -sd,)" \
  "Desinstalar Selvanor.exe,LEAME.txt,LICENSE.txt,NOTICE.txt,selvanor-cli.exe,selvanor-uninstall.exe,selvanor.exe,selvanor.html"
# Notepad opens it as it stands: UTF-8 with a byte order mark, every line ended by CR LF.
check "the installed guide is the Spanish one, with a byte order mark and CR LF" \
  "$(head -c 3 "$programs/LEAME.txt" 2>/dev/null | od -An -tx1 | tr -d ' \n'),$(grep -c -v $'\r$' "$programs/LEAME.txt" 2>/dev/null),$(grep -c 'SELVANOR 2.0 - GUÍA DE USO' "$programs/LEAME.txt" 2>/dev/null)" \
  "efbbbf,0,1"
check "the installed licence is the GPL" \
  "$(grep -c 'GNU GENERAL PUBLIC LICENSE' "$programs/LICENSE.txt" 2>/dev/null)" 1
check "the installed notice names Qt and the MinGW run-time" \
  "$(grep -c -e '^\* Qt 6' -e '^\* mingw-w64 run-time' "$programs/NOTICE.txt" 2>/dev/null)" 2
check "the Start-menu entry exists" "$([ -f "$shortcut" ] && echo yes)" yes
registry="$(win reg query "$uninstall_key" | tr -d '\r')"
value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$registry"; }
check "Add or remove programs: name" "$(value DisplayName)" "Selvanor"
check "Add or remove programs: version" "$(value DisplayVersion)" "2.0.0"
check "Add or remove programs: publisher" "$(value Publisher)" "Equipo Selvanor"
check "Add or remove programs: icon" "$(value DisplayIcon)" 'C:\Program Files\Selvanor\selvanor.exe,0'
check "Add or remove programs: silent uninstall" "$(value QuietUninstallString)" \
  '"C:\Program Files\Selvanor\Desinstalar Selvanor.exe" /S'
# The size in KiB, as the installed files add up.
size_kib=$(($(du -sb "$programs" | cut -f1) / 1024))
reported=$(($(value EstimatedSize)))
check "Add or remove programs: the size of the installed files, to 4 KiB" \
  "$((reported >= size_kib - 4 && reported <= size_kib + 4))" 1

# --- selvanor-cli.exe, the installed copy ---------------------------------------------------
cli_exe='C:\Program Files\Selvanor\selvanor-cli.exe'
check "selvanor-cli.exe --version names the paths the Linux build names on this processor" \
  "$(win "$cli_exe" --version | tr -d '\r')" "$("$cli" --version)"
message="Mensaje de prueba con acentos: cañón, pingüino."
password="clave-e2e"
to1252() { iconv -f UTF-8 -t WINDOWS-1252; }
from1252() { iconv -f WINDOWS-1252 -t UTF-8; }
linux_sealed="$(printf '%s' "$message" | to1252 | SELVANOR_PASSWORD="$password" "$cli" seal | from1252)"
check "selvanor-cli.exe seal gives what the Linux selvanor-cli gives" \
  "$(printf '%s' "$message" | to1252 | SELVANOR_PASSWORD="$password" win "$cli_exe" seal | tr -d '\r' | from1252)" \
  "$(tr -d '\r' <<<"$linux_sealed")"
printf '%s' "$linux_sealed" >"$work/sealed.txt"
SELVANOR_PASSWORD="$password" win "$cli_exe" open --in "$work/sealed.txt" --out "$work/open.txt" || true
check "selvanor-cli.exe open --in/--out gives the message back" "$(from1252 <"$work/open.txt" 2>/dev/null)" "$message"

# Names, devices, accented passwords, interruptions, the console and the age format against
# Debian's age with the installed copy, then the table of file kinds of the output writer that
# selvanor.exe's Guardar shares with it.
if [ -n "${SELVANOR_OUTPUT_KINDS_EXE:-}" ]; then
  "$(dirname "$0")/wine_cli_files.sh" "$programs/selvanor-cli.exe" "$cli" \
    "$SELVANOR_OUTPUT_KINDS_EXE" "$work/files" || fail=1
fi

# --- selvanor.exe, the installed copy ----------------------------------------------------------
app_exe='C:\Program Files\Selvanor\selvanor.exe'
window=""
start_app() {
  LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "$wine" "$app_exe" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name '^Selvanor ' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: the window did not appear"; cat "$work/app.log"; exit 1; }
  sleep 1.5
}
geometry() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | paste -sd' '; }
origin() { geometry | cut -d' ' -f1,2; }
screenshot() {
  [ -n "$shots" ] && command -v import >/dev/null || return 0
  import -window root -crop "$(geometry | awk '{print $3 "x" $4 "+" $1 "+" $2}')" +repage "$shots/$1"
  echo "screenshot: $shots/$1"
}
# Clicks at a point of the window, in the layout's coordinates (100 %).
click() {
  local x y
  read -r x y < <(origin)
  xdotool mousemove "$((x + $1))" "$((y + $2))" click 1
  sleep 0.5
}
clipboard() { xclip -selection clipboard -o 2>/dev/null | tr -d '\r'; }
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i; sleep 0.5; }
wait_for_exit() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# The layout's points: BitBtn6/7 on Panel2 (origin 0,21); on Panel1 (origin 602,21) the buttons,
# the password, the expiry choice "Un DIA" and its date field; the close picture.
PASTE="100 690"; COPY="299 690"; ENCRYPT="699 214"; DECRYPT="699 290"; PASSWORD="701 49"
DAY="638 117"; DAY_FIELD="725 115"; CLOSE="785 9"

set_dpi 96
start_app
read -r x y w h < <(geometry)
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
check "the window has the layout's size at 100 %" "$w $h" "798 734"
check "the window is centred on the screen" "$x $y" "$(((screen_w - w) / 2)) $(((screen_h - h) / 2))"
screenshot main-window-wine.png

set_clipboard "$message"
click $PASTE
click $PASSWORD
xdotool type --delay 30 "$password"
click $ENCRYPT
click $COPY
check "Encriptar, COPIAR: the clipboard holds what the Linux selvanor-cli seals" "$(clipboard)" \
  "$(tr -d '\r' <<<"$linux_sealed")"
check "a sealed text is copied without the formats that keep it out of clipboard history" \
  "$(secret_formats)" 0

set_clipboard "$(clipboard)"
click $PASTE
click $DECRYPT
click $COPY
check "PEGAR, DesEncriptar, COPIAR gives the message back" "$(clipboard)" "$message"
check "an opened text is copied with the formats that keep it out of clipboard history" \
  "$(secret_formats)" 3

# "Un DIA": the date field holds today's date as the Spanish locale writes it (d/M/yyyy), and
# the seal uses that text.
click $DAY
click $DAY_FIELD
xdotool key ctrl+a ctrl+c
sleep 0.5
today="$(date +%-d/%-m/%Y)"
check "the day field shows today as es-ES writes it" "$(clipboard)" "$today"
set_clipboard "$message"
click $PASTE
click $ENCRYPT
click $COPY
check "Un DIA: the clipboard holds the Linux seal with that date text" "$(clipboard)" \
  "$(printf '%s' "$message" | to1252 |
    SELVANOR_PASSWORD="$password" "$cli" seal --expiry day --date-text "$today" | from1252 | tr -d '\r')"

# The open dialog, given the name of a file that does not exist: the error box names it as
# Windows writes paths (Ctrl+C copies a message box's text). Then the save dialog, cancelled.
xdotool key alt+a
sleep 2
xdotool type --delay 30 'C:\users\noexiste.txt'
xdotool key Return
sleep 1.5
set_clipboard ""
xdotool key ctrl+c
sleep 0.5
check "the error box names the file with backslashes" \
  "$(clipboard | grep -c 'C:\\users\\noexiste\.txt' || true)" 1
xdotool key Return
sleep 0.5
xdotool key alt+g
sleep 2
xdotool key Escape
sleep 1
xdotool key Return
sleep 0.5

read -r x0 y0 < <(origin)
xdotool mousemove "$((x0 + 300))" "$((y0 + 10))" mousedown 1
sleep 0.3
xdotool mousemove "$((x0 + 350))" "$((y0 + 40))"
sleep 0.3
xdotool mousemove "$((x0 + 400))" "$((y0 + 70))"
sleep 0.3
xdotool mouseup 1
sleep 0.8
read -r x1 y1 < <(origin)
check "dragging the title bar moves the window" "$((x1 - x0)) $((y1 - y0))" "100 60"

click $CLOSE
if wait_for_exit; then echo "ok: the close picture ends the program"; else
  echo "FAIL: the program is still running after close"
  fail=1
fi
"$wineserver" -w
check "the file dialogs left nothing in HKCU\\Software\\QtProject" \
  "$(win reg query 'HKCU\Software\QtProject' >/dev/null && echo present || echo absent)" absent

# The system's scaling: the whole window grows with it, drawn at the monitor's resolution.
for dpi in 120 192; do
  set_dpi "$dpi"
  start_app
  read -r x y w h < <(geometry)
  check "the window at $((dpi * 100 / 96)) % is the layout scaled" "$w $h" \
    "$(((798 * dpi + 48) / 96)) $(((734 * dpi + 48) / 96))"
  [ "$dpi" = 192 ] && screenshot main-window-wine-200.png
  click "$((785 * dpi / 96))" "$((9 * dpi / 96))"
  wait_for_exit || { echo "FAIL: the program is still running after close at $dpi dpi"; fail=1; }
  "$wineserver" -w
done
set_dpi 96

# --- 150 % on a 1920 x 1080 screen with a taskbar ------------------------------------------
# A screen of its own, with a dock window reserving a 60-pixel strip as Windows' taskbar does
# at 150 %: the window comes up centred in what is left, at the largest scale that fits it.
"$wineserver" -k 2>/dev/null || true
mkdir -p "$work/fit"
start_x_session "$work/fit" 1920x1080
sleep 0.5
python3 "$here/xdock.py" dock bottom 60 >"$work/fit/dock.out" &
pids+=($!)
for _ in $(seq 50); do grep -q mapped "$work/fit/dock.out" 2>/dev/null && break; sleep 0.1; done
sleep 0.5
set_dpi 144
start_app
read -r x y w h < <(geometry)
read -r wx wy ww wh < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)
check "the work area leaves the strip out" "$wx $wy $ww $wh" "0 0 1920 1020"
# 1020 / 734 = 1.389...: 133/96, a window of 1106 x 1017.
check "at 150 % with a taskbar the window is drawn at 133/96" "$w $h" "1106 1017"
check "and centred in the work area" "$x $y" "$(((1920 - w) / 2)) $(((1020 - h) / 2))"
if [ -n "$shots" ] && [ -d "$shots" ]; then
  python3 "$here/xdock.py" shot "$shots/main-window-wine-150-taskbar.png" &&
    echo "screenshot: $shots/main-window-wine-150-taskbar.png"
fi
click "$((785 * 133 / 96))" "$((9 * 133 / 96))"
wait_for_exit || { echo "FAIL: the program is still running after close at 150 %"; fail=1; }
"$wineserver" -w
set_dpi 96

# --- uninstall ------------------------------------------------------------------------------
uninstaller='C:\Program Files\Selvanor\Desinstalar Selvanor.exe'
# What is left of the installation: its files, the Start-menu entry, the Add or remove programs
# entry.
left() {
  echo "$(LC_ALL=C ls "$programs" 2>/dev/null | paste -sd,)|$([ -e "$shortcut" ] && echo shortcut)|$(
    win reg query "$uninstall_key" >/dev/null && echo entry)"
}
whole="Desinstalar Selvanor.exe,LEAME.txt,LICENSE.txt,NOTICE.txt,selvanor-cli.exe,selvanor-uninstall.exe,selvanor.exe,selvanor.html|shortcut|entry"
# Deployment tools may give _?=FOLDER, last and unquoted, as NSIS's uninstallers take it. Wine
# quotes an argument with a space in it, which NSIS would not take for _?=, so the folder goes in
# words that Wine joins with single spaces.
in_place=('_?=C:\Program' 'Files\Selvanor')

# uninstall CASE STATUS LEFT ARGUMENT...: "Desinstalar Selvanor.exe" with /S and the arguments,
# its exit status and what it leaves. It waits for NSIS's uninstaller, so once it has ended no
# part of the uninstall runs any more: neither NSIS's uninstaller nor a copy of it in the
# temporary folder (~nsu*.tmp, where NSIS runs an uninstaller started without _?=).
uninstall() {
  local case="$1" want_status="$2" want_left="$3" status=0
  shift 3
  win "$uninstaller" /S "$@" || status=$?
  check "$case: the exit status" "$status" "$want_status"
  check "$case: no uninstaller runs once it has ended" \
    "$(pgrep -f 'selvanor-uninstall|~nsu' >/dev/null && echo running || echo ended)" ended
  check "$case: what is left" "$(left)" "$want_left"
}

# _?= takes the rest of the line: here a folder "Selvanor /S" that does not exist.
uninstall "_?= followed by /S" 2 "$whole" "${in_place[@]}" /S

# A running program keeps its file: nothing is removed, not even the program that is closed.
# Here selvanor-cli.exe waits for the rest of a message on its input.
mkfifo "$work/cli-input"
SELVANOR_PASSWORD="$password" win "$cli_exe" seal <"$work/cli-input" >/dev/null &
cli_pid=$!
exec 4>"$work/cli-input"
sleep 3
uninstall "while selvanor-cli.exe runs" 2 "$whole"
exec 4>&-
wait "$cli_pid" || true

start_app
uninstall "_?= while the program runs" 2 "$whole" "${in_place[@]}"
uninstall "while the program runs" 2 "$whole"
click $CLOSE
wait_for_exit || { echo "FAIL: the program is still running after close"; fail=1; }
"$wineserver" -w

# Without NSIS's uninstaller beside it there is nothing to run, and nothing is removed.
mv "$programs/selvanor-uninstall.exe" "$work/selvanor-uninstall.exe"
uninstall "without NSIS's uninstaller" 2 "${whole/selvanor-uninstall.exe,/}"
mv "$work/selvanor-uninstall.exe" "$programs/selvanor-uninstall.exe"

# Everything goes, the uninstallers and the folder included.
uninstall "_?=" 0 "||" "${in_place[@]}"
check "the program folder is gone" "$([ -e "$programs" ] && echo present || echo gone)" gone

install_again() {
  local status=0
  win "$setup" /S || status=$?
  "$wineserver" -w
  check "installed again" "$status,$(left)" "0,$whole"
}

# A copy of it elsewhere, as a tool may run it, uninstalls the folder _?= names.
install_again
cp "$programs/Desinstalar Selvanor.exe" "$work/copia.exe"
uninstaller="$(win winepath -w "$work/copia.exe" | tr -d '\r')"
uninstall "a copy elsewhere, with _?=" 0 "||" "${in_place[@]}"
uninstaller='C:\Program Files\Selvanor\Desinstalar Selvanor.exe'

install_again
# A file of the user's own in the folder is kept, and the folder with it.
echo "mensaje sellado" >"$programs/mis mensajes.txt"
uninstall "the silent uninstaller" 0 "mis mensajes.txt||"
# "Desinstalar Selvanor.exe" cannot delete its own running file: it moves it to the temporary
# folder, to be deleted at the next restart. Nothing in the program's folder waits for that,
# which would also delete what a new installation puts there meanwhile.
pending="$(win reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
  /v PendingFileRenameOperations | tr -d '\r' || true)"
check "deleted at the next restart: the uninstaller's file in the temporary folder, nothing else" \
  "$(grep -o 'Temp\\sel[0-9A-Fa-f]*\.tmp' <<<"$pending" | wc -l),$(grep -ci 'Selvanor' <<<"$pending")" \
  "1,0"

exit "$fail"
