# SPDX-License-Identifier: GPL-3.0-or-later
"""The third-party notice (NOTICE.txt) made from one or more component lists, and the offline
page with the notice in it."""

from html import escape as html_escape

from release_project import OUR_COPYRIGHT, OUR_LICENSE, PROJECT


def render_notice(title, component_lists, our_license=None):
    """The third-party notice: our own licence first, then each component with its version, its
    Debian source, licence and copyright lines, then each licence text once (ours first, when
    given: a download that has no LICENSE file beside the notice carries it so)."""
    out = [title, "=" * len(title), "",
           f"{PROJECT} is free software: {OUR_COPYRIGHT}, licensed under the GNU General Public",
           "License, version 3 or (at your option) any later version (GPL-3.0-or-later); the",
           "full text is in the file LICENSE (or below). Its source code, and the source of",
           "every component below that is built into the programs, is published beside each",
           "download (selvanor-VERSION-source.tar.gz).", "",
           "Components built in or required:", ""]
    texts = {}
    seen = set()
    for components in component_lists:
        for part in components:
            key = (part["name"], part["version"], part.get("bundled_in"))
            if key in seen:
                continue
            seen.add(key)
            heading = f"* {part['name']}"
            if part.get("version"):
                heading += f" {part['version']}"
            out.append(heading)
            if part.get("bundled_in"):
                out.append(f"  Part of {part['bundled_in']} ({part.get('source_path', '')})")
            if part.get("dependency"):
                out.append("  Installed by Debian as a dependency of the package")
            out.append(f"  Licence: {part['license']}")
            if part.get("debian_licenses"):
                out.append(f"  Licence as Debian records it: {'; '.join(part['debian_licenses'])}")
            if part.get("debian_source"):
                out.append(f"  Debian source package: {part['debian_source']} {part['debian_version']}")
            if part.get("parts"):
                out.append(f"  Linked: {', '.join(part['parts'])}")
            for line in part["copyright"]:
                out.append(f"  Copyright: {line}" if not line.startswith("see ") else f"  {line}")
            out.append("")
            for name, text in sorted(part["license_texts"].items()):
                texts.setdefault(name, text)
    texts = dict(sorted(texts.items()))
    if our_license:
        texts = {f"{OUR_LICENSE} ({PROJECT})": our_license, **texts}
    if texts:
        out += ["Licence texts", "-------------", ""]
        for name, text in texts.items():
            out += [f"--- {name} ---", text.rstrip(), ""]
    return "\n".join(out) + "\n"


def embed_notice(html, notice):
    """The page with its one @NOTICE@ placeholder replaced by the notice, escaped for HTML."""
    if html.count("@NOTICE@") != 1:
        raise ValueError("the page must hold the notice placeholder once")
    return html.replace("@NOTICE@", html_escape(notice, quote=False))
