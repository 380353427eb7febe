#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fills the page's Content-Security-Policy with the hashes of its own inline script and style.

Usage: add-csp.py PAGE  (rewritten in place)

The policy allows nothing else: no connection, no other script, style, picture, font or frame.
'wasm-unsafe-eval' lets the page compile its own WebAssembly, which is inlined in the script.
"""
import base64
import hashlib
import os
import re
import sys


def hashes(html, tag):
    found = re.findall(r"<%s>(.*?)</%s>" % (tag, tag), html, flags=re.S)
    if not found:
        sys.exit("no inline <%s> in the page" % tag)
    return " ".join(
        "'sha256-%s'" % base64.b64encode(hashlib.sha256(body.encode("utf-8")).digest()).decode()
        for body in found
    )


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        html = f.read()
    if html.count("@CSP@") != 1:
        sys.exit("the page must hold the policy placeholder once")
    policy = (
        "default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; "
        "base-uri 'none'; form-action 'none'" % (hashes(html, "script"), hashes(html, "style"))
    )
    html = html.replace("@CSP@", policy)
    with open(path + ".tmp", "w", encoding="utf-8", newline="") as f:
        f.write(html)
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
