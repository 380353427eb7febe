#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/check-doc-links on small trees: what it reports as broken, and what it leaves alone."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-doc-links")
loader = importlib.machinery.SourceFileLoader("check_doc_links", SCRIPT)
spec = importlib.util.spec_from_loader("check_doc_links", loader)
check_doc_links = importlib.util.module_from_spec(spec)
loader.exec_module(check_doc_links)

# Every case runs in a tree that holds these files, besides its own docs/guide.md.
TREE = {
    "README.md": "# Selvanor\n\n## Quick start (Debian 12)\n\n## Quick start (Debian 12)\n",
    "scripts/run": "",
    "docs/picture.png": "",
}

# (what the case shows, the text of docs/guide.md, the problems reported: (line, words in it))
CASES = [
    ("links that lead somewhere",
     "[front](../README.md) ![p](picture.png) <img src=\"picture.png\">\n[ref]: ../README.md\n",
     []),
    ("a missing file",
     "Text\n[gone](missing.md)\n", [(2, "missing.md")]),
    ("a missing picture, as Markdown and as HTML",
     "![p](gone.png)\n<img src=\"gone.png\" width=\"9\">\n",
     [(1, "gone.png"), (2, "gone.png")]),
    ("a link resolved from the file's folder, not the top",
     "[front](README.md)\n", [(1, "README.md")]),
    ("a reference definition",
     "[ref]: nowhere.md\n", [(1, "nowhere.md")]),
    ("a heading that exists, twice over, and one that does not",
     "[a](../README.md#quick-start-debian-12) [b](../README.md#quick-start-debian-12-1)\n"
     "[c](../README.md#install)\n",
     [(2, "#install")]),
    ("an anchor in the same file",
     "# Guide\n\n## The `cli` tool\n[x](#the-cli-tool) [y](#the-gui)\n", [(4, "#the-gui")]),
    ("scripts/ and docs/ paths named in prose, code spans and code blocks",
     "Run `./scripts/run`, then `scripts/gone`.\n```sh\n./scripts/nope --flag\n```\n"
     "See docs/picture.png and docs/absent.md.\n",
     [(1, "scripts/gone"), (3, "scripts/nope"), (5, "docs/absent.md")]),
    ("what is left alone: addresses, links in code, longer paths, a sentence's full stop",
     "[w](https://example.org/x.md) [m](mailto:a@b.invalid)\n`[x](not-a-link.md)`\n"
     "selvanor/scripts/elsewhere build/docs/out scripts/run.\n```\n[y](nor-this.md)\n```\n",
     []),
]


def make_tree(root, guide):
    for name, text in {**TREE, "docs/guide.md": guide}.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class CheckDocLinksTest(unittest.TestCase):
    def test_cases(self):
        for title, guide, expected in CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as root:
                make_tree(root, guide)
                problems = list(check_doc_links.problems_in(root, "docs/guide.md"))
                self.assertEqual(len(problems), len(expected), problems)
                for problem, (line, words) in zip(problems, expected):
                    self.assertTrue(problem.startswith(f"docs/guide.md:{line}: "), problem)
                    self.assertIn(words, problem)

    def test_every_markdown_file_is_read_outside_git(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, "[gone](gone.md)\n")
            os.makedirs(os.path.join(root, "build", "x"))
            with open(os.path.join(root, "build", "x", "skip.md"), "w") as f:
                f.write("[gone](gone.md)\n")
            self.assertEqual(check_doc_links.markdown_files(root), ["README.md", "docs/guide.md"])


if __name__ == "__main__":
    unittest.main()
