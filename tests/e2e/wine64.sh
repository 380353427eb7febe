# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the sessions that run the Windows programs under Wine.

# Sets wine to the path of Wine's 64-bit loader, or ends the session as skipped (exit status 77)
# when Wine is not installed.
find_wine64() {
  local candidate
  wine=""
  for candidate in wine64 /usr/lib/wine/wine64; do
    command -v "$candidate" >/dev/null && { wine="$(command -v "$candidate")"; break; }
  done
  [ -n "$wine" ] || { echo "SKIP: wine64 is not installed"; exit 77; }
}
