# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the sessions that run the Windows programs under Wine.

# Sets wine to the path of Wine's 64-bit loader and wineserver to its server's, or ends the
# session as skipped (exit status 77) when Wine is not installed.
find_wine64() {
  local candidate
  wine=""
  for candidate in wine64 /usr/lib/wine/wine64; do
    command -v "$candidate" >/dev/null && { wine="$(command -v "$candidate")"; break; }
  done
  [ -n "$wine" ] || { echo "SKIP: wine64 is not installed"; exit 77; }
  wineserver="$(dirname "$wine")/wineserver"
  [ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
}

# Puts the window's fonts into the prefix where Windows keeps its own, listed where Windows lists
# its fonts' files, which is where Qt's FreeType engine finds them (Wine's bold Tahoma is copied
# but not listed: it holds the regular outlines with bold advances), and turns ClearType on, as
# Windows 10 has it from installation; a new Wine prefix draws text unsmoothed. Runs Wine
# through the caller's win().
install_window_fonts() {
  local fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' setting
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    /usr/share/wine/fonts/ms_sans_serif.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  win reg add "$fonts" /v 'Tahoma (TrueType)' /t REG_SZ /d tahoma.ttf /f >/dev/null
  win reg add "$fonts" /v 'MS Sans Serif (TrueType)' /t REG_SZ /d ms_sans_serif.ttf /f >/dev/null
  for setting in 'FontSmoothing /t REG_SZ /d 2' 'FontSmoothingType /t REG_DWORD /d 2' \
    'FontSmoothingOrientation /t REG_DWORD /d 1' 'FontSmoothingGamma /t REG_DWORD /d 1400'; do
    # shellcheck disable=SC2086
    win reg add 'HKCU\Control Panel\Desktop' /v $setting /f >/dev/null
  done
}

# Empties the folder $work names and makes it the home of a fresh Wine prefix: $work becomes its
# full path; Wine is quiet, asks for neither Mono nor Gecko and writes no menu entries into the
# user's Linux desktop. On exit Wine's server ends first, then the X session it draws on
# (session_checks.sh's stop_processes); the folder is the caller's.
start_wine_prefix() {
  rm -rf "$work"
  mkdir -p "$work"
  work="$(realpath "$work")"
  export WINEPREFIX="$work/prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
  trap '"$wineserver" -k 2>/dev/null || true; stop_processes' EXIT
}

# Keeps one Wine server running for the prefix until the caller exits, then ends it with what
# still runs there. Wine's server ends 3 seconds after its last program, and a program started
# just as it ends fails at once ("wine client error:0: recvmsg: Connection reset by peer", exit
# status 1): runs of a command-line program spaced by seconds of other work meet that now and
# then.
hold_wine_server() {
  mkdir -p "$WINEPREFIX"
  "$wineserver" -w
  "$wineserver" -p
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
}
