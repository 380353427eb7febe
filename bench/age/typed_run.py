#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one command as a whole process with a passphrase typed at its terminal, and prints its
elapsed and processor times: how scripts/bench-age times selvanor-cli and age alike, since age
takes a passphrase from its terminal only.

Usage: TYPED_PASSPHRASE=... typed_run.py OUTPUT_FILE COMMAND [ARGUMENT...]
The command gets a new pseudo-terminal as its controlling terminal (/dev/tty), standard input
and standard error; its standard output goes to OUTPUT_FILE. The passphrase is typed at each
prompt that asks for a password or passphrase, once the command has turned echo off to read it.
Prints "ELAPSED_MS PROCESSOR_MS": from just before the fork to the end of the process, and its
user plus system time; this script's own start-up is outside both."""

import fcntl
import os
import re
import sys
import termios
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                "lib"))
from typed_passphrase import type_at_prompts  # noqa: E402

PROMPT = re.compile(rb"(passphrase|password)[^:\n]*: ", re.IGNORECASE)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    passphrase = os.environb[b"TYPED_PASSPHRASE"]
    master, slave = os.openpty()
    output = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        try:
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            os.dup2(slave, 0)
            os.dup2(output, 1)
            os.dup2(slave, 2)
            os.closerange(3, 256)
            os.execvp(sys.argv[2], sys.argv[2:])
        finally:
            os._exit(127)
    os.close(slave)
    os.close(output)
    shown, _ = type_at_prompts(master, passphrase, PROMPT)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(master)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.stderr.buffer.write(shown)
        sys.exit(f"{sys.argv[2]} failed with status {os.waitstatus_to_exitcode(status)}")
    print(f"{elapsed * 1000:.1f} {(usage.ru_utime + usage.ru_stime) * 1000:.1f}")


if __name__ == "__main__":
    main()
