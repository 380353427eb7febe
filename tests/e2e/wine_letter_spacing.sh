#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's letter spacing at 125, 150 and 175 % (tests/app/windows/LetterSpacing.cpp), run
# under Wine in a fresh prefix with the window's fonts where Windows keeps its own and ClearType
# on, as in wine_session.sh, on an X display of its own.
# Usage: wine_letter_spacing.sh LETTER_SPACING_EXE WORK_DIR
set -euo pipefail
program="$(realpath "$1")"
work="$2"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session_checks.sh"
source "$here/wine64.sh"
find_wine64
skip_without Xvfb openbox

start_wine_prefix
source "$here/x_session.sh"
start_x_session "$work" 640x480

win() { "$wine" "$@" 2>/dev/null; }
win wineboot -i >/dev/null
install_window_fonts
"$wineserver" -w
status=0
"$wine" "$program" 2>/dev/null | tr -d '\r' || status=$?
exit "$status"
