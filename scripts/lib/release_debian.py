# SPDX-License-Identifier: GPL-3.0-or-later
"""What Debian records of the code it ships: its machine-readable copyright files, the licence
names they use and those names in SPDX's terms, and the installed packages with their sources."""

import fnmatch
import os
import re
import subprocess

from release_files import read_text


def parse_paragraphs(text):
    """The paragraphs of a deb822 file: a list of dicts, field name (lower case) to value, with
    continuation lines joined by newlines and their leading space removed (" ." is a blank line)."""
    paragraphs = []
    current = {}
    field = None
    for line in text.splitlines():
        if not line.strip():
            if current:
                paragraphs.append(current)
            current, field = {}, None
            continue
        if line.startswith("#"):
            continue
        if line[0] in " \t":
            if field is None:
                raise ValueError(f"continuation line without a field: {line!r}")
            value = line.strip()
            current[field] += "\n" + ("" if value == "." else value)
            continue
        name, sep, value = line.partition(":")
        if not sep:
            raise ValueError(f"line without a field name: {line!r}")
        field = name.strip().lower()
        current[field] = value.strip()
    if current:
        paragraphs.append(current)
    return paragraphs


class CopyrightFile:
    """A copyright file of Debian's: machine-readable (DEP-5) or free-form."""

    def __init__(self, text):
        self.text = text
        self.machine_readable = text.startswith("Format:")
        self.files = []
        self.licenses = {}
        if not self.machine_readable:
            return
        for paragraph in parse_paragraphs(text):
            if "files" in paragraph:
                patterns = paragraph["files"].split()
                self.files.append((patterns, paragraph))
            elif "license" in paragraph and "copyright" not in paragraph:
                name, _, body = paragraph["license"].partition("\n")
                if body.strip():
                    self.licenses[name.strip()] = body

    def paragraphs_for(self, directory):
        """The Files paragraphs that cover files under directory ("" for the whole tree): those
        with a pattern inside it, or else the last one matching a file directly in it (Debian's
        rule: the last matching paragraph applies)."""
        prefix = directory.rstrip("/") + "/" if directory else ""
        chosen = [paragraph for patterns, paragraph in self.files
                  if prefix and any(p.startswith(prefix) for p in patterns)]
        if chosen:
            return chosen
        fallback = [paragraph for patterns, paragraph in self.files
                    if any(fnmatch.fnmatchcase(prefix + "any-file", p) for p in patterns)]
        return fallback[-1:]


def license_names(expression):
    """The licence short names in a Debian License field's first line ("LGPL-3 or GPL-2")."""
    first = expression.split("\n", 1)[0]
    return [n for n in re.split(r"\s+(?:or|and)\s+|,\s*|[()]", first, flags=re.I) if n.strip()]


COMMON_LICENSES = "/usr/share/common-licenses"
# Debian's short names whose texts Debian keeps in /usr/share/common-licenses.
COMMON_LICENSE_FILES = {
    "apache-2.0": "Apache-2.0", "gpl-2": "GPL-2", "gpl-2+": "GPL-2", "gpl-3": "GPL-3",
    "gpl-3+": "GPL-3", "lgpl-2.1": "LGPL-2.1", "lgpl-2.1+": "LGPL-2.1", "lgpl-3": "LGPL-3",
    "lgpl-3+": "LGPL-3", "mpl-2.0": "MPL-2.0", "cc0-1.0": "CC0-1.0",
}


def license_text(copyright_file, name, inline=""):
    """The text of licence `name`: Debian's common copy of the licence it is based on, if any,
    then what the copyright file says of it (an exception, a notice, or the whole text), given
    inline in a Files paragraph or in a paragraph of its own."""
    parts = []
    base = name.lower().split(" with ")[0].split("~")[0]
    common = COMMON_LICENSE_FILES.get(base)
    if common and os.path.isfile(os.path.join(COMMON_LICENSES, common)):
        parts.append(read_text(os.path.join(COMMON_LICENSES, common)))
    body = inline or copyright_file.licenses.get(name) or {
        key.lower(): text for key, text in copyright_file.licenses.items()}.get(name.lower())
    if body and body.strip():
        parts.append(body.strip("\n"))
    return "\n\n".join(parts) or None


def owning_package(path):
    """The Debian binary package that installed path, or None."""
    try:
        out = subprocess.run(["dpkg-query", "-S", os.path.realpath(path)], check=True,
                             capture_output=True, text=True).stdout
    except (subprocess.CalledProcessError, FileNotFoundError):
        return None
    return out.split(":", 1)[0].strip()


def package_source(package):
    """(source package, Debian source version, upstream version) of an installed package."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${source:Package}\t${source:Version}\t"
                          "${source:Upstream-Version}", package],
                         check=True, capture_output=True, text=True).stdout
    source, version, upstream = out.split("\t")
    return source, version, upstream


SPDX_NAMES = {
    "expat": "MIT", "mit": "MIT", "bsd-2-clause": "BSD-2-Clause", "bsd-3-clause": "BSD-3-Clause",
    "zlib": "Zlib", "apache-2.0": "Apache-2.0", "isc": "ISC", "cc0": "CC0-1.0", "ncsa": "NCSA", "uiuc": "NCSA",
    "apache-2.0 with llvm exception": "Apache-2.0 WITH LLVM-exception", "fsfullr": "FSFULLR",
    "ftl": "FTL", "gpl-2": "GPL-2.0-only", "gpl-2+": "GPL-2.0-or-later", "gpl-3": "GPL-3.0-only",
    "gpl-3+": "GPL-3.0-or-later", "lgpl-3": "LGPL-3.0-only", "lgpl-2.1": "LGPL-2.1-only",
    "bsl-1.0": "BSL-1.0", "cc0-1.0": "CC0-1.0", "unlicense": "Unlicense", "x11": "X11",
}


def spdx_license_ref(name):
    return "LicenseRef-" + re.sub(r"[^A-Za-z0-9.-]+", "-", name).strip("-")


def spdx_from_debian(names):
    """An SPDX expression for Debian's licence names: a name maps to its SPDX identifier, a
    variant ("BSD-2-clause~unmodified") to its base's, anything else to a LicenseRef."""
    parts = []
    for name in names:
        words = []
        for word in re.split(r"\s+or\s+", name.strip(), flags=re.I):
            key = word.strip().lower()
            words.append(SPDX_NAMES.get(key) or SPDX_NAMES.get(key.split("~")[0])
                         or spdx_license_ref(word.strip()))
        parts.append(words[0] if len(words) == 1 else "(" + " OR ".join(words) + ")")
    return " AND ".join(sorted(set(parts))) or "NOASSERTION"
