# SPDX-License-Identifier: GPL-3.0-or-later
"""selvanor-cli and Debian's age open each other's passphrase files: what selvanor-cli seals with
--format age opens with age -d, and what age -p seals, armoured or binary, opens with
selvanor-cli open, with accents in the passphrase and with an expiry's date text, which joins
the password. Usage: age_interop.py SELVANOR_CLI"""

import os
import subprocess
import sys
import tempfile

AGE_TTY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "age_tty.py")


def age(passphrase, *args):
    """age on a terminal of its own (tests/e2e/age_tty.py), passphrase typed at its prompts."""
    env = dict(os.environ, AGE_PASSPHRASE=passphrase)
    return subprocess.run(["python3", AGE_TTY, *args], env=env, capture_output=True)

CLI = sys.argv[1]
MESSAGE = "Mañana a las 9 € — «confidencial»\n".encode("utf-8") * 3000  # three chunks' worth

# The password, the expiry options, and the passphrase age is given for them.
CASES = [
    ("contraseña ñú", [], "contraseña ñú"),
    ("clave Ámbar", ["--expiry", "day", "--date-text", "18/12/2026"], "clave Ámbar18/12/2026"),
]

counts = {True: 0, False: 0}


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    counts[ok] += 1


def selvanor(command, password, options, source, target):
    env = dict(os.environ, SELVANOR_PASSWORD=password)
    return subprocess.run([CLI, command, *options, "--in", source, "--out", target], env=env,
                          capture_output=True)


with tempfile.TemporaryDirectory() as folder:
    plain = os.path.join(folder, "plain.txt")
    with open(plain, "wb") as f:
        f.write(MESSAGE)

    def read(name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    for password, options, passphrase in CASES:
        label = f"{password!r} {' '.join(options) or 'no expiry'}"
        sealed = os.path.join(folder, "ours.age")
        opened = os.path.join(folder, "opened-by-age")
        result = selvanor("seal", password, ["--format", "age", *options], plain, sealed)
        check(result.returncode == 0, f"selvanor-cli seals in age's format: {label}")
        result = age(passphrase, "-d", "-o", opened, sealed)
        check(result.returncode == 0 and read("opened-by-age") == MESSAGE,
              f"age -d opens it: {label}")

        for armor in (True, False):
            theirs = os.path.join(folder, "theirs.age")
            sealed_by_age = age(passphrase, "-p", *(["-a"] if armor else []), "-o", theirs, plain)
            check(sealed_by_age.returncode == 0, f"age -p{' -a' if armor else ''} seals: {label}")
            mine = os.path.join(folder, "opened-by-us")
            result = selvanor("open", password, options, theirs, mine)
            check(result.returncode == 0 and read("opened-by-us") == MESSAGE,
                  f"selvanor-cli opens age -p{' -a' if armor else ''}: {label} "
                  f"{result.stderr.decode('utf-8', 'replace').strip()!r}")

            # The wrong password, or one changed byte: exit 1, --out left as it was.
            with open(mine, "wb") as f:
                f.write(b"before")
            wrong = selvanor("open", password + "x", options, theirs, mine)
            check(wrong.returncode == 1 and read("opened-by-us") == b"before",
                  f"the wrong password is refused, nothing written: {label}")
            data = bytearray(read("theirs.age"))
            data[len(data) // 2] ^= 0x01
            changed = os.path.join(folder, "changed.age")
            with open(changed, "wb") as f:
                f.write(data)
            damaged = selvanor("open", password, options, changed, mine)
            check(damaged.returncode == 1 and read("opened-by-us") == b"before",
                  f"a changed byte is refused, nothing written: {label} "
                  f"{damaged.stderr.decode('utf-8', 'replace').strip()!r}")

print(f"{counts[True]} passed, {counts[False]} failed")
sys.exit(1 if counts[False] else 0)
