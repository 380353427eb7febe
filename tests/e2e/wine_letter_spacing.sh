#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's letter spacing at 125, 150 and 175 % (tests/app/windows/LetterSpacing.cpp), run
# under Wine in a fresh prefix with the window's fonts where Windows keeps its own and ClearType
# on, as in wine_session.sh, on an X display of its own.
# Usage: wine_letter_spacing.sh LETTER_SPACING_EXE WORK_DIR
set -euo pipefail
program="$(realpath "$1")"
work="$2"

wine=""
for candidate in wine64 /usr/lib/wine/wine64; do
  command -v "$candidate" >/dev/null && { wine="$(command -v "$candidate")"; break; }
done
[ -n "$wine" ] || { echo "SKIP: wine64 is not installed"; exit 77; }
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session_checks.sh"
trap '"$wineserver" -k 2>/dev/null || true; stop_processes' EXIT
source "$here/x_session.sh"
start_x_session "$work" 640x480

win() { "$wine" "$@" 2>/dev/null; }
win wineboot -i >/dev/null
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/ms_sans_serif.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/"
# Listed where Windows lists its fonts' files, which is where Qt's FreeType engine finds them.
fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
win reg add "$fonts" /v 'Tahoma (TrueType)' /t REG_SZ /d tahoma.ttf /f >/dev/null
win reg add "$fonts" /v 'MS Sans Serif (TrueType)' /t REG_SZ /d ms_sans_serif.ttf /f >/dev/null
for setting in 'FontSmoothing /t REG_SZ /d 2' 'FontSmoothingType /t REG_DWORD /d 2'; do
  # shellcheck disable=SC2086
  win reg add 'HKCU\Control Panel\Desktop' /v $setting /f >/dev/null
done
"$wineserver" -w
status=0
"$wine" "$program" 2>/dev/null | tr -d '\r' || status=$?
exit "$status"
