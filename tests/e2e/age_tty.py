#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Debian's age with its passphrase typed at a terminal, as a person types it: age reads a
passphrase from its terminal only, never from a pipe or the environment.

Usage: AGE_PASSPHRASE=... age_tty.py AGE_ARGUMENT...
The passphrase (its UTF-8 bytes) is typed at each prompt that asks for one: once to open, twice
to seal (the prompt and its confirmation). Give age files with -o and a file name: its terminal
is this script's, not the caller's. Exits with age's status; what age wrote to its terminal goes
to standard error. A run that has not ended in 600 s is killed."""

import os
import pty
import re
import select
import signal
import sys
import termios
import time

PROMPT = re.compile(rb"passphrase[^:\n]*: ", re.IGNORECASE)


def wait_for_echo_off(terminal):
    """Waits until age has turned the terminal's echo off to read the passphrase (it prints
    the prompt first), so that what is typed is not shown, nor read as another prompt."""
    deadline = time.monotonic() + 10
    while termios.tcgetattr(terminal)[3] & termios.ECHO and time.monotonic() < deadline:
        time.sleep(0.001)


def main():
    passphrase = os.environb.get(b"AGE_PASSPHRASE")
    if passphrase is None:
        sys.exit("age_tty.py: AGE_PASSPHRASE is not set")
    pid, terminal = pty.fork()
    if pid == 0:
        try:
            os.execvp("age", ["age"] + sys.argv[1:])
        finally:
            os._exit(127)
    shown = b""
    typed = 0
    deadline = time.monotonic() + 600
    while time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 1)
        if not ready:
            continue
        try:
            chunk = os.read(terminal, 4096)
        except OSError:  # EIO: age ended and its terminal closed
            break
        if not chunk:
            break
        shown += chunk
        while typed < len(PROMPT.findall(shown)):
            wait_for_echo_off(terminal)
            os.write(terminal, passphrase + b"\r")
            typed += 1
    else:
        os.kill(pid, signal.SIGKILL)
    _, status = os.waitpid(pid, 0)
    os.close(terminal)
    sys.stderr.buffer.write(shown)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
