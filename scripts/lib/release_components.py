# SPDX-License-Identifier: GPL-3.0-or-later
"""The list of what an artifact holds: read from the linker's record of the archive members it
pulled in (a GNU ld map file, or wasm-ld's --trace output), matched to the Debian packages those
archives come from, with their Debian source versions and the copyright and licence lines of
Debian's copyright files. Written once as JSON; the notice and the SBOM are made from it."""

import json
import os
import re
import subprocess
import sys
import tarfile

from release_debian import (CopyrightFile, license_names, license_text, owning_package,
                            package_source, spdx_from_debian)
from release_files import read_text


def linked_members(record):
    """Archive to set of member names, from a GNU ld map file or wasm-ld --trace output: every
    "path/libX.a(member.o)" at the start of a line."""
    members = {}
    for line in record.splitlines():
        match = re.match(r"^\s*(\S+\.a)\(([^()]+)\)", line)
        if match:
            members.setdefault(os.path.normpath(match.group(1)), set()).add(match.group(2))
    return members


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


def artifact_components(args):
    """The components of the artifact args describe, by its kind: windows, web or deb."""
    if args.kind == "windows":
        return windows_components(args)
    if args.kind == "web":
        return web_components(args)
    return deb_components(args)


def components_json(components):
    return json.dumps(components, indent=1, sort_keys=True) + "\n"


def read_component_lists(paths):
    """The component lists written to paths, one list a file, in the order given."""
    return [json.loads(read_text(path)) for path in paths]
