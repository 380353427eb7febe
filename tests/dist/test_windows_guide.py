#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/lib/windows-guide.py: the Spanish user's guide of the Windows downloads written as
text Windows opens as it stands, and the sources it refuses without writing anything."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "lib", "windows-guide.py")
GUIDE = os.path.join(ROOT, "dist", "windows", "LEAME.txt")


def run(source_bytes, output):
    with tempfile.NamedTemporaryFile(suffix=".txt", delete=False) as source:
        source.write(source_bytes)
    try:
        return subprocess.run([sys.executable, SCRIPT, source.name, output],
                              capture_output=True, text=True)
    finally:
        os.unlink(source.name)


class WindowsGuideTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.output = os.path.join(self.folder.name, "LEAME.txt")

    def tearDown(self):
        self.folder.cleanup()

    def test_the_guide_becomes_utf8_with_a_bom_and_crlf(self):
        with open(GUIDE, "rb") as f:
            source = f.read()
        result = run(source, self.output)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.output, "rb") as f:
            written = f.read()
        self.assertTrue(written.startswith(b"\xef\xbb\xbf"))
        body = written[3:]
        self.assertTrue(body.endswith(b"\r\n"))
        # Every LF has its CR, and no CR stands alone.
        self.assertEqual(body.count(b"\n"), body.count(b"\r\n"))
        self.assertEqual(body.count(b"\r"), body.count(b"\r\n"))
        self.assertEqual(body.replace(b"\r\n", b"\n"), source)
        self.assertIn("GUÍA DE USO", body.decode("utf-8"))

    def test_sources_refused_with_nothing_written(self):
        cases = [
            ("not UTF-8", b"Gu\xeda\n", "not UTF-8"),
            ("a CR already", b"uno\r\ndos\n", "holds a CR"),
            ("a byte order mark", b"\xef\xbb\xbfuno\n", "byte order mark"),
            ("no final line break", b"uno\ndos", "does not end"),
            ("a tab", b"uno\n\tdos\n", "line 2 holds a tab"),
            ("a line too wide", ("á" * 79 + "\n").encode("utf-8"), "line 1 has 79"),
            ("trailing spaces", b"uno \n", "line 1 ends in spaces"),
        ]
        for title, source, words in cases:
            with self.subTest(title):
                with open(self.output, "wb") as f:
                    f.write(b"before")
                result = run(source, self.output)
                self.assertEqual(result.returncode, 1)
                self.assertIn(words, result.stderr)
                with open(self.output, "rb") as f:
                    self.assertEqual(f.read(), b"before")
                self.assertEqual(sorted(os.listdir(self.folder.name)), ["LEAME.txt"])

    def test_a_line_of_the_full_width_passes(self):
        result = run(("á" * 78 + "\n").encode("utf-8"), self.output)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
