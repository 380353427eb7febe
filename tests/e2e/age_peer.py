# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's age driven as a person drives it: age reads a passphrase only from a terminal, so it
runs here on a pseudo-terminal, and the passphrase is typed at each of its prompts."""

import os
import pty
import select
import time


def _run_on_terminal(args, passphrase, prompts, timeout=60):
    """Runs age with args on a new pseudo-terminal, typing passphrase (str) at each of the
    prompts it shows (prompts: how many); returns (exit status, what it printed)."""
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.execvp(args[0], args)
        finally:
            os._exit(127)
    seen = b""
    typed = 0
    deadline = time.monotonic() + timeout
    while True:
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            os.kill(pid, 9)
            raise TimeoutError(f"age did not finish: {seen!r}")
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the terminal closed: age has ended
            break
        if not chunk:
            break
        seen += chunk
        # Each prompt ends with ": "; type the passphrase once per prompt shown so far.
        while typed < prompts and seen.count(b"passphrase") > typed:
            os.write(fd, passphrase.encode("utf-8") + b"\n")
            typed += 1
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return os.waitstatus_to_exitcode(status), seen.decode("utf-8", "replace")


def age_encrypt(passphrase, source, target, armor):
    """Seals file source into target with age -p (and -a for the armour)."""
    args = ["age", "-p"] + (["-a"] if armor else []) + ["-o", target, source]
    status, output = _run_on_terminal(args, passphrase, prompts=2)
    if status != 0:
        raise RuntimeError(f"age -p failed ({status}): {output}")


def age_decrypt(passphrase, source, target):
    """Opens file source into target with age -d; returns (exit status, what age printed)."""
    return _run_on_terminal(["age", "-d", "-o", target, source], passphrase, prompts=1)
