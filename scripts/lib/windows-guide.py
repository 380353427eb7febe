#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the user's guide that the Windows downloads carry (dist/windows/LEAME.txt) as plain
text that Windows opens as it stands: UTF-8 with a byte order mark, which Notepad and WordPad
take as UTF-8 whatever the system's code page, and CR LF line breaks. The source must be UTF-8
with LF line breaks, no tabs and no line longer than the width Notepad shows without wrapping;
a source that is not is refused and nothing is written. The output is written whole or not
at all.
Usage: scripts/lib/windows-guide.py SOURCE OUTPUT
"""

import os
import sys
import tempfile

# Notepad on Windows 10 opens with word wrap off: longer lines would run past the window.
MAX_LINE_CHARS = 78
BOM = "\ufeff"


class GuideError(Exception):
    pass


def windows_text(source_bytes):
    """The guide's text for Windows, from the bytes of its source."""
    try:
        text = source_bytes.decode("utf-8")
    except UnicodeDecodeError as error:
        raise GuideError(f"not UTF-8 at byte {error.start}") from None
    if text.startswith(BOM):
        raise GuideError("starts with a byte order mark: the output gets one, the source none")
    if "\r" in text:
        raise GuideError("holds a CR: the source has LF line breaks, the output CR LF")
    if not text.endswith("\n"):
        raise GuideError("does not end with a line break")
    lines = text[:-1].split("\n")
    for number, line in enumerate(lines, 1):
        if "\t" in line:
            raise GuideError(f"line {number} holds a tab, which Notepad shows at its own width")
        if len(line) > MAX_LINE_CHARS:
            raise GuideError(f"line {number} has {len(line)} characters, more than {MAX_LINE_CHARS}")
        if line != line.rstrip():
            raise GuideError(f"line {number} ends in spaces")
    return (BOM + "\r\n".join(lines) + "\r\n").encode("utf-8")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source, output = argv[1], argv[2]
    with open(source, "rb") as f:
        data = f.read()
    try:
        guide = windows_text(data)
    except GuideError as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    folder = os.path.dirname(os.path.abspath(output))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".windows-guide-")
    try:
        with os.fdopen(handle, "wb") as f:
            f.write(guide)
        os.chmod(temporary, 0o644)
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
