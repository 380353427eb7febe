# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end sessions, scripts/memcheck and scripts/smoke-readme: the one way
# they compare what a step gave with what it should, and the one way they stop what they
# started in the background.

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
