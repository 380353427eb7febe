# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end sessions, scripts/memcheck and scripts/smoke-readme: the one way
# they skip when a program they need is missing, compare what a step gave with what it should,
# and stop what they started in the background.

# Ends the session as skipped (exit status 77) when a program it needs is not installed.
# Usage: skip_without PROGRAM...
skip_without() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# 1 once a check has failed; a session ends with exit "$fail".
fail=0

# check WHAT GOT EXPECTED: "ok: WHAT", or "FAIL: WHAT" with both values quoted (%q, so that
# control characters and trailing spaces show) and fail set to 1. Returns 0 either way, so that
# a script under set -e goes on to its other checks.
check() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    echo "  got:      $(printf '%q' "$2")"
    echo "  expected: $(printf '%q' "$3")"
    fail=1
  fi
}

# The processes a session started in the background (Xvfb and openbox, which start_x_session
# adds, the program, a dock), killed by stop_processes.
pids=()
stop_processes() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}

# The exit trap of a session with a work folder of its own: its processes killed, the folder
# removed.
# Usage: trap 'end_session "$work"' EXIT
end_session() {
  stop_processes
  rm -rf "$1"
}
