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
import signal
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
from typed_passphrase import type_at_prompts  # noqa: E402

PROMPT = re.compile(rb"passphrase[^:\n]*: ", re.IGNORECASE)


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
    shown, ended = type_at_prompts(terminal, passphrase, PROMPT, 600)
    if not ended:
        os.kill(pid, signal.SIGKILL)
    _, status = os.waitpid(pid, 0)
    os.close(terminal)
    sys.stderr.buffer.write(shown)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
