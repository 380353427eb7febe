#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What goes out with each download, made from the build itself.

  components  the list of what an artifact holds: read from the linker's record of the archive
              members it pulled in (a GNU ld map file, or wasm-ld's --trace output), matched to the
              Debian packages those archives come from, with their Debian source versions and the
              copyright and licence lines of Debian's copyright files.
  notice      the third-party notice (plain text) made from one or more component lists.
  sbom        an SPDX 2.3 JSON document for one artifact, from its component list.
  sums        SHA256SUMS for the artifacts named.
  winget      the winget manifests (version, installer, es-ES locale) for the installer.
  scoop       the Scoop manifest for the portable zip.
  check       checks winget and Scoop manifests for the fields their formats require.

Everything written is a function of its inputs alone (sorted keys, no clock but
SOURCE_DATE_EPOCH), so that two builds of the same commit write the same bytes.
"""

import argparse
import datetime
import fnmatch
from html import escape as html_escape
import hashlib
import json
import os
import re
import subprocess
import sys
import tarfile
import uuid

PROJECT = "Selvanor"
PUBLISHER = "Equipo Selvanor"
# The project's address in the manifests for package managers, which require one.
HOMEPAGE = os.environ.get("SELVANOR_HOMEPAGE", "https://github.com/selvanor/selvanor")
OUR_LICENSE = "GPL-3.0-or-later"
OUR_COPYRIGHT = "2026 Equipo Selvanor"

# ---------------------------------------------------------------------------------------------
# Debian's machine-readable copyright files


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


# ---------------------------------------------------------------------------------------------
# What the linker pulled in


def linked_members(record):
    """Archive to set of member names, from a GNU ld map file or wasm-ld --trace output: every
    "path/libX.a(member.o)" at the start of a line."""
    members = {}
    for line in record.splitlines():
        match = re.match(r"^\s*(\S+\.a)\(([^()]+)\)", line)
        if match:
            members.setdefault(os.path.normpath(match.group(1)), set()).add(match.group(2))
    return members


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


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def component(name, version, spdx, source, source_version, copyright_path, directory="",
              extra_copyright=None, license_texts=None, supplier=None, homepage=None,
              whole=False, linked_stems=None):
    """One component: what the notice and the SBOM say about it. Its lines come from the
    paragraphs of Debian's copyright file that cover directory, or from all of them but
    Debian's own packaging (whole: a library linked as a whole), or from the catch-all one and
    those naming a file whose name without extension is among linked_stems (the sources of
    the archive members linked)."""
    copyright_lines = []
    licenses = {}
    debian_licenses = []
    if copyright_path:
        copyright_file = CopyrightFile(read_text(copyright_path))
        if copyright_file.machine_readable:
            if linked_stems is not None:
                paragraphs = [p for patterns, p in copyright_file.files
                              if "*" in patterns or any(
                                  file_stem(x) in linked_stems for x in patterns
                                  if not x.startswith("debian/"))]
            elif whole:
                paragraphs = [p for patterns, p in copyright_file.files
                              if not all(x.startswith("debian/") for x in patterns)]
            else:
                paragraphs = copyright_file.paragraphs_for(directory)
            for paragraph in paragraphs:
                for line in paragraph.get("copyright", "").splitlines():
                    line = line.strip()
                    if line and line not in copyright_lines:
                        copyright_lines.append(line)
                first = paragraph.get("license", "").split("\n", 1)[0].strip()
                if first and first not in debian_licenses:
                    debian_licenses.append(first)
                names = license_names(paragraph.get("license", ""))
                inline = paragraph.get("license", "").partition("\n")[2]
                for short in names:
                    text = license_text(copyright_file, short.strip(),
                                        inline if len(names) == 1 else "")
                    if text and short.strip() not in licenses:
                        licenses[short.strip()] = text
        else:
            licenses["Debian copyright file of " + source] = copyright_file.text
    for line in extra_copyright or []:
        if line.strip() and line.strip() not in copyright_lines:
            copyright_lines.append(line.strip())
    licenses.update(license_texts or {})
    return {
        "name": name, "version": version, "license": spdx,
        "debian_source": source, "debian_version": source_version,
        "debian_licenses": debian_licenses,
        "copyright": copyright_lines, "license_texts": licenses,
        "supplier": supplier, "homepage": homepage,
        "copyright_file": copyright_path,
    }


def file_stem(path):
    """A file's name without folder and extension: "src/a/core.c" gives "core"."""
    return os.path.splitext(os.path.basename(path))[0]


def libtool_member_stem(member):
    """The source file name without extension of a member of a libtool archive, which prefixes
    each object with its convenience library: "libsodium_la-core.o" and
    "libsse2_la-pwhash_scryptsalsa208sha256_sse.o" give "core" and
    "pwhash_scryptsalsa208sha256_sse"."""
    return re.sub(r"\.(o|obj|lo)$", "", re.sub(r"^lib\w+?_la-", "", member))


def sodium_component(members, prefix, source_info, copyright_path):
    """libsodium, when an archive under prefix was linked: ISC for the library, and the licences
    Debian's copyright file records for the files whose code was linked (scrypt's BSD-2-clause
    among them). source_info: (source package, Debian version, upstream version)."""
    stems = {libtool_member_stem(name) for archive, names in members.items()
             if archive.startswith(prefix + os.sep) for name in names}
    if not stems:
        return None
    source, version, upstream = source_info
    part = component("libsodium", upstream, "ISC", source, version, copyright_path,
                     homepage="https://libsodium.org/", linked_stems=stems)
    part["license"] = spdx_from_debian(part["debian_licenses"])
    return part


def qt_attributions(source_tar):
    """Qt's own record of its third-party code: folder to list of attribution entries, from
    the qt_attribution.json files and the licence files they name in Qt's source tarball, and
    the file names under src/3rdparty with their folders. One pass over the tarball: a
    compressed one cannot go back."""
    texts = {}
    names = []
    with tarfile.open(source_tar, "r|*") as tar:
        for member in tar:
            parts = member.name.split("/", 1)
            if len(parts) != 2 or not member.isfile() or not parts[1].startswith("src/"):
                continue
            path = parts[1]
            names.append(path)
            base = os.path.basename(path).lower()
            if base == "qt_attribution.json" or (
                    member.size < 512 * 1024 and re.search(r"licen[cs]e|copying|copyright", base)):
                texts[path] = tar.extractfile(member).read().decode("utf-8", "replace")
    records = {}
    for path, text in texts.items():
        if not path.endswith("/qt_attribution.json"):
            continue
        directory = path.rsplit("/", 1)[0]
        data = json.loads(text, strict=False)
        for item in data if isinstance(data, list) else [data]:
            license_file = item.get("LicenseFile", "")
            key = os.path.normpath(os.path.join(directory, license_file)) if license_file else None
            item["_license_text"] = texts.get(key)
            records.setdefault(directory, []).append(item)
    files = {}
    for path in names:
        if path.startswith("src/3rdparty/"):
            directory = "/".join(path.split("/")[:3])
            files.setdefault(os.path.basename(path), set()).add(directory)
    return records, files


# Qt's own sources that #include third-party code instead of compiling it on its own, and the
# folders of that code.
QT_INCLUDED_3RDPARTY = {
    "qeasingcurve.cpp": ["src/3rdparty/easing"],
    "qcryptographichash.cpp": ["src/3rdparty/md4", "src/3rdparty/md5", "src/3rdparty/sha1",
                               "src/3rdparty/sha3", "src/3rdparty/rfc6234",
                               "src/3rdparty/blake2"],
    "qcborstreamreader.cpp": ["src/3rdparty/tinycbor"],
    "qcborstreamwriter.cpp": ["src/3rdparty/tinycbor"],
}


def attributed_files(item):
    """The file names a Qt attribution entry inside Qt's own folders covers."""
    return {os.path.basename(f) for f in (item.get("Files", "") + " " + item.get("Path", "")).split()}


def object_source_name(member):
    """A member's source file name: "ftbase.c.obj" and "ftbase.c.o" become "ftbase.c"."""
    return re.sub(r"\.(obj|o)$", "", member)


# Qt's archives of bundled third-party code, and the folder of Qt's source each is built from
# (file names alone would not tell: FreeType carries its own copy of some of zlib's files).
QT_BUNDLED_ARCHIVES = {
    "libQt6BundledZLIB.a": "src/3rdparty/zlib",
    "libQt6BundledLibpng.a": "src/3rdparty/libpng",
    "libQt6BundledFreetype.a": "src/3rdparty/freetype",
    "libQt6BundledHarfbuzz.a": "src/3rdparty/harfbuzz-ng",
    "libQt6BundledPcre2.a": "src/3rdparty/pcre2",
}


def windows_components(args):
    """Qt (each module linked), the third-party code Qt bundles that was linked, libjpeg-turbo,
    libsodium, the MinGW C++ and C run-time libraries and winpthreads."""
    members = {}
    for record in args.map:
        for archive, names in linked_members(read_text(record)).items():
            members.setdefault(archive, set()).update(names)
    qt_prefix = os.path.normpath(args.qt_prefix)
    jpeg_prefix = os.path.normpath(args.jpeg_prefix)
    qt_doc = "/usr/share/doc/libqt6core6/copyright"
    qt_source, qt_version, qt_upstream = package_source("libqt6core6")
    if args.qt_version and args.qt_version != qt_version:
        sys.exit(f"the Windows Qt was built from qt6-base {args.qt_version}, "
                 f"the installed copyright file is of {qt_version}")
    attributions, file_dirs = qt_attributions(args.qt_source)
    result = []
    plugin_dir = os.path.join(qt_prefix, "plugins") + os.sep
    qt_modules = sorted({re.sub(r"^libQt6|\.a$", "", os.path.basename(a)) for a in members
                         if a.startswith(qt_prefix + os.sep) and not a.startswith(plugin_dir)
                         and not os.path.basename(a).startswith("libQt6Bundled")})
    plugins = sorted({re.sub(r"^lib|\.a$", "", os.path.basename(a)) + " (plugin)"
                      for a in members if a.startswith(plugin_dir)})
    qt = component("Qt", qt_upstream.split("+")[0],
                   "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only", qt_source, qt_version, qt_doc,
                   supplier="The Qt Company Ltd.", homepage="https://www.qt.io/")
    # The licence Debian records for Qt's own files.
    qt["license"] = spdx_from_debian(qt["debian_licenses"])
    qt["parts"] = qt_modules + plugins
    if qt["parts"]:
        result.append(qt)
    # The third-party folders whose code was linked: a Bundled archive names its folder, the
    # rest is found by the source file names of the members linked from Qt's own archives.
    linked_dirs = set()
    for archive, names in members.items():
        if not archive.startswith(qt_prefix + os.sep):
            continue
        bundled = QT_BUNDLED_ARCHIVES.get(os.path.basename(archive))
        if bundled:
            linked_dirs.add(bundled)
        for name in names:
            dirs = file_dirs.get(object_source_name(name), set())
            if len(dirs) == 1:
                linked_dirs |= dirs
            linked_dirs.update(QT_INCLUDED_3RDPARTY.get(object_source_name(name), []))
    qt_objects = {object_source_name(name) for archive, names in members.items()
                  if archive.startswith(qt_prefix + os.sep) for name in names}
    chosen = []
    for directory, items in sorted(attributions.items()):
        for item in items:
            if directory.startswith("src/3rdparty/"):
                if directory in linked_dirs:
                    chosen.append((directory, item))
            elif attributed_files(item) & qt_objects:
                chosen.append((directory, item))
    for directory, item in chosen:
        texts = {}
        if item.get("_license_text"):
            texts[item.get("License", item.get("LicenseId", "licence"))] = item["_license_text"]
        # Debian's lines for a third-party folder; code inside Qt's own folders has Qt's.
        third_party = directory.startswith("src/3rdparty/")
        part = component(
            item.get("Name", directory), item.get("Version", ""),
            item.get("LicenseId", "NOASSERTION"), qt_source, qt_version,
            qt_doc if third_party else None, directory,
            extra_copyright=item.get("Copyright", "").splitlines(), license_texts=texts,
            homepage=item.get("Homepage"))
        part["bundled_in"] = qt["name"]
        part["source_path"] = directory
        result.append(part)
    if any(a.startswith(jpeg_prefix + os.sep) for a in members):
        source, version, upstream = package_source("libjpeg62-turbo")
        if args.jpeg_version and args.jpeg_version != version:
            sys.exit(f"libjpeg-turbo for Windows is {args.jpeg_version}, installed {version}")
        result.append(component("libjpeg-turbo", upstream, "IJG AND BSD-3-Clause AND Zlib",
                                source, version, "/usr/share/doc/libjpeg62-turbo/copyright",
                                homepage="https://libjpeg-turbo.org/", whole=True))
    if args.sodium_prefix:
        source_info = package_source("libsodium23")
        if args.sodium_version and args.sodium_version != source_info[1]:
            sys.exit(f"libsodium for Windows is {args.sodium_version}, installed {source_info[1]}")
        sodium = sodium_component(members, os.path.normpath(args.sodium_prefix), source_info,
                                  "/usr/share/doc/libsodium23/copyright")
        if sodium is None:
            sys.exit(f"no archive of {args.sodium_prefix} was linked: the age format needs it")
        result.append(sodium)
    # The toolchain's own libraries: libstdc++ and libgcc from GCC, the C run-time start-up
    # code and winpthreads from mingw-w64.
    gcc_libs = sorted({os.path.basename(a) for a in members if "/gcc/x86_64-w64-mingw32/" in a})
    mingw_libs = sorted({os.path.basename(a) for a in members
                         if a.startswith("/usr/x86_64-w64-mingw32/lib/")})
    if gcc_libs:
        package = owning_package(next(a for a in members if "/gcc/x86_64-w64-mingw32/" in a))
        source, version, upstream = package_source(package)
        # The GCC release, from the binary package's version (12.2.0-14+deb12u1+25.2+b1).
        gcc_version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                                     capture_output=True, text=True).stdout.split("-")[0]
        part = component("GCC run-time libraries (libstdc++, libgcc) for mingw-w64", gcc_version,
                         "GPL-3.0-or-later WITH GCC-exception-3.1", source, version,
                         "/usr/share/doc/gcc-mingw-w64-base/copyright",
                         extra_copyright=["Free Software Foundation, Inc."],
                         homepage="https://gcc.gnu.org/")
        part["parts"] = gcc_libs
        result.append(part)
    if mingw_libs:
        package = owning_package(next(a for a in members
                                      if a.startswith("/usr/x86_64-w64-mingw32/lib/")))
        source, version, upstream = package_source(package)
        part = component("mingw-w64 run-time (CRT and winpthreads)", upstream,
                         "ZPL-2.1 AND MIT AND BSD-3-Clause", source, version,
                         f"/usr/share/doc/{package}/copyright",
                         homepage="https://www.mingw-w64.org/", whole=True)
        part["parts"] = mingw_libs
        result.append(part)
    return result


def web_components(args):
    """The Emscripten system libraries the page's WebAssembly links (musl libc, libc++,
    libc++abi, compiler-rt, dlmalloc and Emscripten's own), and libsodium."""
    members = linked_members(read_text(args.trace))
    sodium_prefix = os.path.normpath(args.sodium_prefix) if args.sodium_prefix else None
    sodium_linked = sodium_prefix and any(a.startswith(sodium_prefix + os.sep) for a in members)
    libraries = sorted({os.path.basename(a) for a in members
                        if not (sodium_prefix and a.startswith(sodium_prefix + os.sep))})
    if not libraries:
        sys.exit(f"{args.trace} names no library linked")
    source, version, upstream = package_source("emscripten")
    doc = "/usr/share/doc/emscripten/copyright"
    part = component("Emscripten run-time and system libraries", upstream,
                     "(MIT OR NCSA) AND MIT AND (Apache-2.0 WITH LLVM-exception OR NCSA OR MIT)",
                     source, version, doc, homepage="https://emscripten.org/")
    part["parts"] = libraries
    result = [part]
    copyright_file = CopyrightFile(read_text(doc))
    # The libraries under system/lib, each with the lines of its own folder.
    folders = {"libc.a": "system/lib/libc/musl", "libc++.a": "system/lib/libcxx",
               "libc++abi.a": "system/lib/libcxxabi", "libcompiler_rt.a": "system/lib/compiler-rt",
               "libdlmalloc.a": "system/lib/dlmalloc.c"}
    for library in libraries:
        folder = folders.get(re.sub(r"-[a-z0-9-]+\.a$", ".a", library))
        if folder and copyright_file.paragraphs_for(folder):
            sub = component(library, upstream, "NOASSERTION", source, version, doc, folder)
            sub["bundled_in"] = part["name"]
            sub["source_path"] = folder
            sub["license"] = spdx_from_debian(sub["debian_licenses"])
            result.append(sub)
    # libsodium, compiled from the Debian source of the installed libsodium-dev
    # (scripts/lib/web-deps.sh): the whole of its copyright file, as for a library linked whole.
    if sodium_linked:
        source, version, upstream = package_source("libsodium-dev")
        sodium = component("libsodium", upstream, "NOASSERTION", source, version,
                           "/usr/share/doc/libsodium-dev/copyright",
                           homepage="https://libsodium.org/", whole=True)
        sodium["license"] = spdx_from_debian(sodium["debian_licenses"])
        result.append(sodium)
    return result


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


def deb_components(args):
    """The Debian packages the .deb depends on: Debian's own, named with their source versions;
    their copyright files are on every system that installs them."""
    fields = subprocess.run(["dpkg-deb", "-f", args.deb, "Depends"], check=True,
                            capture_output=True, text=True).stdout
    result = []
    for alternative in fields.split(","):
        name = alternative.split("|")[0].strip().split(" ")[0].split(":")[0]
        if not name:
            continue
        try:
            source, version, upstream = package_source(name)
        except subprocess.CalledProcessError:
            source, version, upstream = name, "", ""
        doc = f"/usr/share/doc/{name}/copyright"
        part = component(name, upstream, "NOASSERTION", source, version, None)
        part["copyright"] = [f"see /usr/share/doc/{name}/copyright"]
        part["dependency"] = True
        part["copyright_file"] = doc
        result.append(part)
    return result


def cmd_components(args):
    if args.kind == "windows":
        result = windows_components(args)
    elif args.kind == "web":
        result = web_components(args)
    else:
        result = deb_components(args)
    write(args.out, json.dumps(result, indent=1, sort_keys=True) + "\n")


# ---------------------------------------------------------------------------------------------
# The notice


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


def cmd_notice(args):
    lists = [json.loads(read_text(path)) for path in args.components]
    write(args.out, render_notice(args.title, lists, read_text(args.license) if args.license else None))


def embed_notice(html, notice):
    """The page with its one @NOTICE@ placeholder replaced by the notice, escaped for HTML."""
    if html.count("@NOTICE@") != 1:
        raise ValueError("the page must hold the notice placeholder once")
    return html.replace("@NOTICE@", html_escape(notice, quote=False))


def cmd_embed(args):
    html = read_text(args.page)
    try:
        html = embed_notice(html, read_text(args.notice))
    except ValueError as error:
        sys.exit(f"{args.page}: {error}")
    write(args.page, html)


# ---------------------------------------------------------------------------------------------
# The SBOM


def spdx_id(text):
    return "SPDXRef-" + re.sub(r"[^A-Za-z0-9.-]+", "-", text).strip("-")


def file_sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            digest.update(chunk)
    return digest.hexdigest()


def source_date():
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    return datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime(
        "%Y-%m-%dT%H:%M:%SZ")


def render_sbom(artifact, version, components):
    """An SPDX 2.3 document: the artifact as a package of ours that contains each component."""
    name = os.path.basename(artifact)
    checksum = file_sha256(artifact)
    ours = spdx_id("Package-" + name)
    packages = [{
        "SPDXID": ours, "name": PROJECT, "versionInfo": version, "packageFileName": name,
        "supplier": f"Organization: {PUBLISHER}", "downloadLocation": "NOASSERTION",
        "filesAnalyzed": False, "checksums": [{"algorithm": "SHA256", "checksumValue": checksum}],
        "licenseConcluded": OUR_LICENSE, "licenseDeclared": OUR_LICENSE,
        "copyrightText": OUR_COPYRIGHT, "homepage": HOMEPAGE,
    }]
    relationships = [{"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES",
                      "relatedSpdxElement": ours}]
    for index, part in enumerate(components):
        ident = spdx_id(f"Component-{index}-{part['name']}")
        entry = {
            "SPDXID": ident, "name": part["name"], "versionInfo": part["version"] or "NOASSERTION",
            "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
            "licenseConcluded": "NOASSERTION", "licenseDeclared": part["license"],
            "copyrightText": "\n".join(part["copyright"]) or "NOASSERTION",
        }
        if part.get("homepage"):
            entry["homepage"] = part["homepage"]
        if part.get("supplier"):
            entry["supplier"] = f"Organization: {part['supplier']}"
        if part.get("debian_source"):
            entry["sourceInfo"] = (f"built from the Debian source package {part['debian_source']}"
                                   f" {part['debian_version']}")
            entry["externalRefs"] = [{
                "referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                "referenceLocator": f"pkg:deb/debian/{part['debian_source']}@"
                                    f"{part['debian_version']}?arch=source",
            }]
        if part.get("parts"):
            entry["comment"] = "Linked: " + ", ".join(part["parts"])
        packages.append(entry)
        kind = "DEPENDS_ON" if part.get("dependency") else "CONTAINS"
        relationships.append({"spdxElementId": ours, "relationshipType": kind,
                              "relatedSpdxElement": ident})
    # Every LicenseRef used needs its text in the document.
    extracted = {}
    for part in components:
        for ref in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", part["license"]):
            texts = [text for key, text in part["license_texts"].items()
                     if spdx_license_ref(key) == ref]
            extracted.setdefault(ref, texts[0] if texts else
                                 f"See the third-party notice, under {part['name']}.")
    namespace = uuid.uuid5(uuid.NAMESPACE_URL, f"{HOMEPAGE}/{name}/{checksum}")
    return {
        "hasExtractedLicensingInfos": [
            {"licenseId": ref, "name": ref.removeprefix("LicenseRef-"), "extractedText": text}
            for ref, text in sorted(extracted.items())],
        "spdxVersion": "SPDX-2.3", "dataLicense": "CC0-1.0", "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"{name} {version}",
        "documentNamespace": f"{HOMEPAGE}/spdx/{name}-{namespace}",
        "creationInfo": {"created": source_date(),
                         "creators": [f"Organization: {PUBLISHER}", "Tool: scripts/lib/release.py"]},
        "packages": packages, "relationships": relationships,
    }


def cmd_sbom(args):
    components = []
    for path in args.components:
        components += json.loads(read_text(path))
    document = render_sbom(args.artifact, args.version, components)
    write(args.out, json.dumps(document, indent=1, sort_keys=True) + "\n")


# ---------------------------------------------------------------------------------------------
# Checksums and package-manager manifests


def cmd_sums(args):
    lines = [f"{file_sha256(path)}  {os.path.basename(path)}\n"
             for path in sorted(args.files, key=os.path.basename)]
    write(args.out, "".join(lines))


def yaml_value(value):
    """A YAML scalar that reads back as the same string (double-quoted where needed)."""
    text = str(value)
    if re.fullmatch(r"[A-Za-z0-9][A-Za-z0-9 ._/:+()-]*", text) and not re.fullmatch(
            r"[0-9.]+|true|false|yes|no|null|on|off", text, flags=re.I) and ": " not in text:
        return text
    return json.dumps(text, ensure_ascii=False)


def yaml_document(schema, fields):
    """A manifest in the small YAML subset winget uses: scalars, lists of scalars, and lists of
    flat mappings, in the order given."""
    out = [f"# yaml-language-server: $schema={schema}", ""]
    for key, value in fields:
        if isinstance(value, list):
            out.append(f"{key}:")
            for item in value:
                if isinstance(item, dict):
                    first = True
                    for k, v in item.items():
                        out.append(f"{'- ' if first else '  '}{k}: {yaml_value(v)}")
                        first = False
                else:
                    out.append(f"- {yaml_value(item)}")
        else:
            out.append(f"{key}: {yaml_value(value)}")
    return "\n".join(out) + "\n"


WINGET_SCHEMA = "https://aka.ms/winget-manifest.{kind}.1.6.0.schema.json"
WINGET_ID = "Selvanor.Selvanor"
PLACEHOLDER_URL = "https://REPLACE-WITH-THE-DOWNLOAD-ADDRESS/{name}"


def cmd_winget(args):
    name = os.path.basename(args.installer)
    url = args.url or PLACEHOLDER_URL.format(name=name)
    common = [("PackageIdentifier", WINGET_ID), ("PackageVersion", args.version)]
    version = yaml_document(WINGET_SCHEMA.format(kind="version"), common + [
        ("DefaultLocale", "es-ES"), ("ManifestType", "version"), ("ManifestVersion", "1.6.0")])
    installer = yaml_document(WINGET_SCHEMA.format(kind="installer"), common + [
        ("MinimumOSVersion", "10.0.0.0"), ("InstallerType", "nullsoft"), ("Scope", "machine"),
        ("InstallModes", ["interactive", "silent"]),
        ("UpgradeBehavior", "install"),
        ("Installers", [{"Architecture": "x64", "InstallerUrl": url,
                         "InstallerSha256": file_sha256(args.installer).upper()}]),
        ("ManifestType", "installer"), ("ManifestVersion", "1.6.0")])
    locale = yaml_document(WINGET_SCHEMA.format(kind="defaultLocale"), common + [
        ("PackageLocale", "es-ES"), ("Publisher", PUBLISHER), ("PublisherUrl", HOMEPAGE),
        ("PackageName", PROJECT), ("PackageUrl", HOMEPAGE), ("License", OUR_LICENSE),
        ("LicenseUrl", HOMEPAGE + "/blob/main/LICENSE"),
        ("ShortDescription", "Encripta y desencripta mensajes de texto con AES-256 y una "
                             "contraseña."),
        ("Moniker", "selvanor"), ("Tags", ["cifrado", "aes", "mensajes", "contraseña"]),
        ("ManifestType", "defaultLocale"), ("ManifestVersion", "1.6.0")])
    os.makedirs(args.out, exist_ok=True)
    base = os.path.join(args.out, WINGET_ID)
    write(base + ".yaml", version)
    write(base + ".installer.yaml", installer)
    write(base + ".locale.es-ES.yaml", locale)


def cmd_scoop(args):
    name = os.path.basename(args.zip)
    folder = re.sub(r"-windows-x64\.zip$", "", name)
    manifest = {
        "version": args.version,
        "description": "Encripta y desencripta mensajes de texto con AES-256 y una contraseña.",
        "homepage": HOMEPAGE,
        "license": OUR_LICENSE,
        "architecture": {"64bit": {"url": args.url or PLACEHOLDER_URL.format(name=name),
                                   "hash": file_sha256(args.zip)}},
        "extract_dir": folder,
        "bin": ["selvanor.exe", "selvanor-cli.exe"],
        "shortcuts": [["selvanor.exe", "Selvanor"]],
    }
    write(args.out, json.dumps(manifest, indent=4, ensure_ascii=False) + "\n")


def read_simple_yaml(text):
    """The top-level keys of a winget manifest and, for Installers, its list of mappings."""
    fields = {}
    current_list = None
    for line in text.splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if not line.startswith((" ", "-")):
            key, _, value = line.partition(":")
            value = value.strip()
            if value:
                fields[key] = json.loads(value) if value.startswith('"') else value
                current_list = None
            else:
                fields[key] = current_list = []
            continue
        if current_list is None:
            raise ValueError(f"an indented line outside a list: {line!r}")
        body = line[2:]
        if line.startswith("- "):
            if not body.startswith('"') and (": " in body or body.endswith(":")):
                current_list.append({})
            else:
                current_list.append(json.loads(body) if body.startswith('"') else body)
                continue
        key, _, value = body.strip().partition(":")
        value = value.strip()
        current_list[-1][key] = json.loads(value) if value.startswith('"') else value
    return fields


SHA256 = re.compile(r"[0-9A-Fa-f]{64}")
WINGET_REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                  "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                      "PackageName", "License", "ShortDescription", "ManifestType",
                      "ManifestVersion"],
}
INSTALLER_TYPES = {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                   "pwa", "portable"}


def check_winget(folder, artifacts):
    """The faults of the winget manifests in folder: missing fields, disagreeing identifiers or
    versions, a hash that is not the artifact's."""
    faults = []
    manifests = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".yaml"):
            fields = read_simple_yaml(read_text(os.path.join(folder, name)))
            manifests.setdefault(fields.get("ManifestType"), []).append((name, fields))
    for kind, required in WINGET_REQUIRED.items():
        if kind not in manifests:
            faults.append(f"no {kind} manifest")
            continue
        for name, fields in manifests[kind]:
            faults += [f"{name}: no {field}" for field in required if not fields.get(field)]
    everyone = [f for group in manifests.values() for f in group]
    for key in ("PackageIdentifier", "PackageVersion", "ManifestVersion"):
        values = {fields.get(key) for _, fields in everyone}
        if len(values) > 1:
            faults.append(f"{key} differs between the manifests: {sorted(map(str, values))}")
    for _, fields in everyone:
        identifier = str(fields.get("PackageIdentifier", ""))
        if identifier and not re.fullmatch(r"[^.\s]{1,32}(\.[^.\s]{1,32}){1,7}", identifier):
            faults.append(f"PackageIdentifier {identifier!r} is not Publisher.Package")
    for name, fields in manifests.get("version", []):
        locales = {f.get("PackageLocale") for _, f in manifests.get("defaultLocale", [])}
        if fields.get("DefaultLocale") not in locales:
            faults.append(f"{name}: DefaultLocale {fields.get('DefaultLocale')} has no manifest")
    for name, fields in manifests.get("installer", []):
        installers = fields.get("Installers") or []
        if not isinstance(installers, list):
            faults.append(f"{name}: Installers is not a list")
            continue
        for index, entry in enumerate(installers):
            where = f"{name}: installer {index + 1}"
            for field in ("Architecture", "InstallerUrl", "InstallerSha256"):
                if not entry.get(field):
                    faults.append(f"{where}: no {field}")
            kind = entry.get("InstallerType", fields.get("InstallerType"))
            if kind not in INSTALLER_TYPES:
                faults.append(f"{where}: InstallerType {kind!r} is not one winget knows")
            if not str(entry.get("InstallerUrl", "")).startswith("https://"):
                faults.append(f"{where}: InstallerUrl is not an https address")
            digest = str(entry.get("InstallerSha256", ""))
            if not SHA256.fullmatch(digest):
                faults.append(f"{where}: InstallerSha256 is not a SHA-256")
            elif artifacts and digest.lower() not in artifacts:
                faults.append(f"{where}: InstallerSha256 is not the hash of the installer")
    return faults


def check_scoop(path, artifacts):
    """The faults of a Scoop manifest: missing fields, a hash that is not the zip's, a bin entry
    that is not a program."""
    faults = []
    try:
        manifest = json.loads(read_text(path))
    except json.JSONDecodeError as error:
        return [f"{path}: not JSON: {error}"]
    name = os.path.basename(path)
    for field in ("version", "description", "homepage", "license", "bin"):
        if not manifest.get(field):
            faults.append(f"{name}: no {field}")
    downloads = [manifest] if "url" in manifest else list(
        (manifest.get("architecture") or {}).values())
    if not downloads or not all(d.get("url") for d in downloads):
        faults.append(f"{name}: no url")
    for download in downloads:
        digest = str(download.get("hash", ""))
        if not SHA256.fullmatch(digest):
            faults.append(f"{name}: hash is not a SHA-256")
        elif artifacts and digest.lower() not in artifacts:
            faults.append(f"{name}: hash is not the hash of the zip")
    bins = manifest.get("bin") or []
    for entry in bins if isinstance(bins, list) else [bins]:
        program = entry[0] if isinstance(entry, list) else entry
        if not str(program).lower().endswith(".exe"):
            faults.append(f"{name}: bin {program!r} is not a program")
    return faults


def cmd_check(args):
    artifacts = {file_sha256(path) for path in args.artifact}
    faults = []
    if args.winget:
        faults += check_winget(args.winget, artifacts)
    if args.scoop:
        faults += check_scoop(args.scoop, artifacts)
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if faults:
        sys.exit(1)
    print("manifests complete: " + ", ".join(filter(None, [args.winget, args.scoop])))


def write(path, text):
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("components")
    p.add_argument("kind", choices=["windows", "web", "deb"])
    p.add_argument("--map", action="append", default=[], help="GNU ld map file (windows)")
    p.add_argument("--qt-prefix")
    p.add_argument("--qt-source", help="Qt's source tarball (windows)")
    p.add_argument("--qt-version", help="Debian version of the Qt source built (windows)")
    p.add_argument("--jpeg-prefix")
    p.add_argument("--jpeg-version")
    p.add_argument("--sodium-prefix", help="libsodium built for Windows or WebAssembly")
    p.add_argument("--sodium-version", help="Debian version of the libsodium source built (windows)")
    p.add_argument("--trace", help="wasm-ld --trace output (web)")
    p.add_argument("--deb", help="the .deb (deb)")
    p.add_argument("--out", required=True)
    p.set_defaults(run=cmd_components)
    p = sub.add_parser("notice")
    p.add_argument("--title", required=True)
    p.add_argument("--license", help="our licence's text, to include in full")
    p.add_argument("--out", required=True)
    p.add_argument("components", nargs="*")
    p.set_defaults(run=cmd_notice)
    p = sub.add_parser("embed")
    p.add_argument("--page", required=True)
    p.add_argument("--notice", required=True)
    p.set_defaults(run=cmd_embed)
    p = sub.add_parser("sbom")
    p.add_argument("--artifact", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("components", nargs="*")
    p.set_defaults(run=cmd_sbom)
    p = sub.add_parser("sums")
    p.add_argument("--out", required=True)
    p.add_argument("files", nargs="+")
    p.set_defaults(run=cmd_sums)
    p = sub.add_parser("winget")
    p.add_argument("--installer", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--url")
    p.add_argument("--out", required=True)
    p.set_defaults(run=cmd_winget)
    p = sub.add_parser("scoop")
    p.add_argument("--zip", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--url")
    p.add_argument("--out", required=True)
    p.set_defaults(run=cmd_scoop)
    p = sub.add_parser("check")
    p.add_argument("--winget")
    p.add_argument("--scoop")
    p.add_argument("--artifact", action="append", default=[])
    p.set_defaults(run=cmd_check)
    args = parser.parse_args(argv)
    args.run(args)


if __name__ == "__main__":
    main()
