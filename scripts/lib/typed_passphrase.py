# SPDX-License-Identifier: GPL-3.0-or-later
"""A passphrase typed at a pseudo-terminal as a person types it, for programs that read one
from their terminal only (Debian's age never takes it from a pipe or the environment): the
loop of tests/e2e/age_tty.py and bench/age/typed_run.py."""

import os
import select
import termios
import time


def wait_for_echo_off(terminal):
    """Waits until the program has turned the terminal's echo off to read the passphrase (it
    prints the prompt first), so that what is typed is not shown, nor read as another prompt."""
    deadline = time.monotonic() + 10
    while termios.tcgetattr(terminal)[3] & termios.ECHO and time.monotonic() < deadline:
        time.sleep(0.0005)


def type_at_prompts(terminal, passphrase, prompt, seconds=None):
    """Reads what the program shows on terminal (the pseudo-terminal's master side) until it
    closes it, typing passphrase and Enter at each prompt matching prompt (a bytes regular
    expression). Returns what it showed and whether it closed the terminal within seconds
    (None: no limit)."""
    shown = b""
    typed = 0
    deadline = None if seconds is None else time.monotonic() + seconds
    while deadline is None or time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 1)
        if not ready:
            continue
        try:
            chunk = os.read(terminal, 4096)
        except OSError:  # EIO: the program ended and its terminal closed
            return shown, True
        if not chunk:
            return shown, True
        shown += chunk
        while typed < len(prompt.findall(shown)):
            wait_for_echo_off(terminal)
            os.write(terminal, passphrase + b"\r")
            typed += 1
    return shown, False
