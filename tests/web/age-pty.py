#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Debian's age with its passphrase typed at a terminal, as a person would: age reads a
# passphrase from the terminal only, never from standard input. The passphrase comes in the
# environment (AGE_PTY_PASSPHRASE) and is typed at every prompt for one (encrypting asks twice).
# age's own arguments name its input and its output (-o). Exits with age's status; when that is
# a failure, what age said at the terminal goes to standard error.
# Usage: AGE_PTY_PASSPHRASE=... age-pty.py AGE-ARGUMENT...
import os
import pty
import sys

passphrase = os.environ["AGE_PTY_PASSPHRASE"].encode("utf-8")
pid, terminal = pty.fork()
if pid == 0:
    os.execvp("age", ["age", *sys.argv[1:]])

said = b""
answered = 0
while True:
    try:
        chunk = os.read(terminal, 4096)
    except OSError:  # the terminal closes with age
        break
    if not chunk:
        break
    said += chunk
    # Every prompt asks for a passphrase and ends with a colon.
    while said.count(b"passphrase") > answered and said.rstrip().endswith(b":"):
        os.write(terminal, passphrase + b"\r")
        answered += 1
_, status = os.waitpid(pid, 0)
code = os.waitstatus_to_exitcode(status)
if code != 0:
    sys.stderr.write(said.decode("utf-8", "replace"))
sys.exit(code)
