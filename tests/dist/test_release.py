#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/lib/release.py and its modules: reading Debian's copyright files and the linker's
records, the notice, the SBOM, SHA256SUMS and the package-manager manifests with their checker."""

import hashlib
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "lib"))
import release  # noqa: E402
import release_components  # noqa: E402
import release_debian  # noqa: E402
import release_files  # noqa: E402
import release_manifests  # noqa: E402
import release_notice  # noqa: E402
import release_sbom  # noqa: E402

COPYRIGHT = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: sample

Files: *
Copyright: 2020 Main Authors
License: LGPL-3 or GPL-2

Files: src/3rdparty/zlib/*
Copyright: 1995-2022 Jean-loup Gailly
           1995-2022 Mark Adler
License: Zlib

Files: src/3rdparty/zlib/contrib/extra.c
Copyright: 2001 Someone Else
License: Custom~Else
 Permission is granted, as long as this line stays.
 .
 Second paragraph of the grant.

Files: src/3rdparty/other/*
Copyright: 2010 Other People
License: Expat

License: Zlib
 This software is provided 'as-is'.

License: Expat
 Permission is hereby granted, free of charge.
"""


# The shape of Debian's copyright file of libsodium: the library under ISC, files of others under
# their own licences, packaging files that are never linked.
SODIUM_COPYRIGHT = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: sodium

Files: *
Copyright: 2013-2017 Frank Denis
License: ISC
 Permission to use, copy, modify, and/or distribute this software.

Files: src/libsodium/crypto_pwhash/scryptsalsa208sha256/nosse/pwhash_scryptsalsa208sha256_nosse.c
 src/libsodium/crypto_pwhash/scryptsalsa208sha256/sse/pwhash_scryptsalsa208sha256_sse.c
Copyright: 2009 Colin Percival
License: BSD-2-clause

Files: src/libsodium/crypto_generichash/blake2/ref/blake2b-ref.c
Copyright: 2012 Samuel Neves
License: CC0

Files: packaging/nuget/package.gsl
Copyright: 2015 Nuget Packager
License: MIT

Files: debian/*
Copyright: 2013 Debian Packager
License: GPL-2+

License: BSD-2-clause
 Redistribution and use in source and binary forms are permitted.
"""


def temp_file(test, content, suffix=""):
    handle, path = tempfile.mkstemp(suffix=suffix)
    mode = "wb" if isinstance(content, bytes) else "w"
    with os.fdopen(handle, mode) as f:
        f.write(content)
    test.addCleanup(os.remove, path)
    return path


class CopyrightFiles(unittest.TestCase):
    def test_paragraphs_join_continuations_and_blank_lines(self):
        paragraphs = release_debian.parse_paragraphs("A: one\n two\n .\n three\n\nB: x\n")
        self.assertEqual(paragraphs, [{"a": "one\ntwo\n\nthree"}, {"b": "x"}])

    def test_malformed_lines_are_refused(self):
        for text in (" orphan continuation\n", "A: x\nno colon here\n"):
            with self.subTest(text=text), self.assertRaises(ValueError):
                release_debian.parse_paragraphs(text)

    def test_paragraphs_for_a_folder(self):
        copyright_file = release_debian.CopyrightFile(COPYRIGHT)
        cases = [
            ("", [["2020 Main Authors"]]),
            ("src/3rdparty/zlib", [["1995-2022 Jean-loup Gailly", "1995-2022 Mark Adler"],
                                   ["2001 Someone Else"]]),
            ("src/3rdparty/other/", [["2010 Other People"]]),
            # A folder no paragraph names falls under the catch-all one.
            ("src/3rdparty/unnamed", [["2020 Main Authors"]]),
        ]
        for directory, expected in cases:
            with self.subTest(directory=directory):
                found = [p["copyright"].splitlines()
                         for p in copyright_file.paragraphs_for(directory)]
                self.assertEqual(found, expected)

    def test_free_form_files_are_kept_whole(self):
        copyright_file = release_debian.CopyrightFile("This package was debianized by X.\n")
        self.assertFalse(copyright_file.machine_readable)
        self.assertEqual(copyright_file.paragraphs_for(""), [])

    def test_component_collects_copyright_lines_and_licence_texts(self):
        path = temp_file(self, COPYRIGHT)
        part = release_components.component("zlib", "1.2.13", "Zlib", "sample", "1.0-1", path,
                                 "src/3rdparty/zlib", extra_copyright=["1995-2022 Mark Adler",
                                                                       "Extra Holder"])
        self.assertEqual(part["copyright"], ["1995-2022 Jean-loup Gailly", "1995-2022 Mark Adler",
                                             "2001 Someone Else", "Extra Holder"])
        self.assertEqual(part["debian_licenses"], ["Zlib", "Custom~Else"])
        self.assertEqual(part["license_texts"]["Zlib"], "This software is provided 'as-is'.")
        # A licence given inline in its Files paragraph, paragraph breaks kept.
        self.assertEqual(part["license_texts"]["Custom~Else"],
                         "Permission is granted, as long as this line stays.\n\n"
                         "Second paragraph of the grant.")

    def test_common_licences_come_from_debians_copies(self):
        if not os.path.isfile("/usr/share/common-licenses/GPL-2"):
            self.skipTest("no /usr/share/common-licenses")
        path = temp_file(self, COPYRIGHT)
        part = release_components.component("main", "1", "X", "sample", "1.0-1", path)
        self.assertIn("GNU GENERAL PUBLIC LICENSE", part["license_texts"]["GPL-2"])
        self.assertIn("GNU LESSER GENERAL PUBLIC LICENSE", part["license_texts"]["LGPL-3"])

    def test_spdx_from_debian_names(self):
        cases = [
            (["Expat"], "MIT"),
            (["Expat or NCSA~Mozilla"], "(MIT OR NCSA)"),
            (["BSD-2-clause~unmodified", "Zlib"], "BSD-2-Clause AND Zlib"),
            (["Apache-2.0 with LLVM exception"], "Apache-2.0 WITH LLVM-exception"),
            (["misc~musl_no-notice"], "LicenseRef-misc-musl-no-notice"),
            ([], "NOASSERTION"),
        ]
        for names, expected in cases:
            with self.subTest(names=names):
                self.assertEqual(release_debian.spdx_from_debian(names), expected)


class LinkerRecords(unittest.TestCase):
    def test_members_from_a_gnu_ld_map_and_a_wasm_ld_trace(self):
        record = (
            "Archive member included to satisfy reference by file (symbol)\n\n"
            "/q/lib/libQt6Core.a(qstring.cpp.obj)\n"
            "                              main.cpp.obj (_ZN7QString)\n"
            "/q/lib/libQt6Core.a(bignum.cc.obj)\n"
            "                              /q/lib/libQt6Core.a(qstring.cpp.obj) (x)\n"
            "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++.a(string-inst.o)\n"
            "/e/sysroot/lib/wasm32-emscripten/libc.a(memcpy.o)\n"
            "build/web/obj/src_cipher_AES.o\n"
            # The memory map repeats members the archive section lists; its lines are not read.
            "Memory map\n"
            " .text  0x0000 0x10 /q/lib/libQt6Gui.a(qimage.cpp.obj)\n")
        self.assertEqual(release_components.linked_members(record), {
            "/q/lib/libQt6Core.a": {"qstring.cpp.obj", "bignum.cc.obj"},
            "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++.a": {"string-inst.o"},
            "/e/sysroot/lib/wasm32-emscripten/libc.a": {"memcpy.o"},
        })

    def test_object_names_give_their_source_names(self):
        for member, source in [("ftbase.c.obj", "ftbase.c"), ("bignum.cc.o", "bignum.cc"),
                               ("plain.c", "plain.c")]:
            with self.subTest(member=member):
                self.assertEqual(release_components.object_source_name(member), source)


class LinkedSodium(unittest.TestCase):
    def test_libtool_members_give_their_source_names(self):
        for member, stem in [("libsodium_la-core.o", "core"),
                             ("libsse2_la-pwhash_scryptsalsa208sha256_sse.o",
                              "pwhash_scryptsalsa208sha256_sse"),
                             ("libsodium_la-crypto_scrypt-common.o", "crypto_scrypt-common"),
                             ("plain.o", "plain")]:
            with self.subTest(member=member):
                self.assertEqual(release_components.libtool_member_stem(member), stem)

    def test_licences_of_the_files_whose_code_was_linked(self):
        copyright_path = temp_file(self, SODIUM_COPYRIGHT)
        members = release_components.linked_members(
            "/c/sodium/lib/libsodium.a(libsodium_la-core.o)\n"
            "                              main.cpp.obj (sodium_init)\n"
            "/c/sodium/lib/libsodium.a(libsse2_la-pwhash_scryptsalsa208sha256_sse.o)\n"
            # A file of the same name in another archive is not libsodium's.
            "/c/other/lib/libhash.a(blake2b-ref.o)\n")
        part = release_components.sodium_component(members, "/c/sodium", ("libsodium", "1.0.18-1+deb12u1",
                                                               "1.0.18"), copyright_path)
        self.assertEqual(part["name"], "libsodium")
        self.assertEqual(part["version"], "1.0.18")
        self.assertEqual(part["debian_version"], "1.0.18-1+deb12u1")
        self.assertEqual(part["license"], "BSD-2-Clause AND ISC")
        self.assertEqual(part["copyright"], ["2013-2017 Frank Denis", "2009 Colin Percival"])
        self.assertEqual(sorted(part["license_texts"]), ["BSD-2-clause", "ISC"])
        self.assertIn("Redistribution and use", part["license_texts"]["BSD-2-clause"])
        notice = release_notice.render_notice("Title", [[part]])
        for expected in ["* libsodium 1.0.18", "Licence: BSD-2-Clause AND ISC",
                         "Debian source package: libsodium 1.0.18-1+deb12u1",
                         "Copyright: 2013-2017 Frank Denis", "--- ISC ---"]:
            self.assertIn(expected, notice)
        for absent in ("Nuget Packager", "Debian Packager", "Samuel Neves"):
            self.assertNotIn(absent, notice)
        artifact = temp_file(self, b"program", ".exe")
        entry = release_sbom.render_sbom(artifact, "2.0.0", [part])["packages"][1]
        self.assertEqual(entry["licenseDeclared"], "BSD-2-Clause AND ISC")
        self.assertEqual(entry["externalRefs"][0]["referenceLocator"],
                         "pkg:deb/debian/libsodium@1.0.18-1+deb12u1?arch=source")

    def test_nothing_when_no_member_of_the_prefix_was_linked(self):
        copyright_path = temp_file(self, SODIUM_COPYRIGHT)
        members = release_components.linked_members("/c/other/lib/libhash.a(core.o)\n")
        self.assertIsNone(release_components.sodium_component(members, "/c/sodium", ("s", "1", "1"),
                                                   copyright_path))


def sample_components():
    return [
        {"name": "Qt 6.4.2", "version": "6.4.2", "license": "LGPL-3.0-only",
         "debian_source": "qt6-base", "debian_version": "6.4.2+dfsg-10",
         "debian_licenses": ["LGPL-3 or GPL-2"], "copyright": ["2016-2022 The Qt Company Ltd."],
         "license_texts": {"LGPL-3": "LGPL TEXT"}, "parts": ["Core", "Gui"],
         "supplier": "The Qt Company Ltd.", "homepage": "https://www.qt.io/"},
        {"name": "zlib", "version": "1.2.13", "license": "Zlib AND LicenseRef-odd",
         "debian_source": "qt6-base", "debian_version": "6.4.2+dfsg-10",
         "debian_licenses": ["Zlib"], "copyright": ["1995-2022 Jean-loup Gailly"],
         "license_texts": {"Zlib": "ZLIB TEXT", "odd": "ODD TEXT"}, "bundled_in": "Qt 6.4.2",
         "source_path": "src/3rdparty/zlib"},
        {"name": "libc6", "version": "2.36", "license": "NOASSERTION", "debian_source": "glibc",
         "debian_version": "2.36-9", "debian_licenses": [],
         "copyright": ["see /usr/share/doc/libc6/copyright"], "license_texts": {},
         "dependency": True},
    ]


class Notice(unittest.TestCase):
    def test_every_component_with_its_version_licence_and_holders(self):
        notice = release_notice.render_notice("Title", [sample_components(), sample_components()[:1]],
                                       "OUR GPL TEXT")
        for expected in ["* Qt 6.4.2 6.4.2", "Linked: Core, Gui",
                         "Copyright: 2016-2022 The Qt Company Ltd.",
                         "Debian source package: qt6-base 6.4.2+dfsg-10",
                         "* zlib 1.2.13", "Part of Qt 6.4.2 (src/3rdparty/zlib)",
                         "Licence: Zlib AND LicenseRef-odd", "Copyright: 1995-2022 Jean-loup Gailly",
                         "* libc6 2.36", "see /usr/share/doc/libc6/copyright",
                         "Installed by Debian as a dependency"]:
            self.assertIn(expected, notice)
        # A component listed by two programs appears once; each text once, ours first.
        self.assertEqual(notice.count("* Qt 6.4.2"), 1)
        self.assertEqual(notice.count("LGPL TEXT"), 1)
        texts = notice[notice.index("Licence texts"):]
        self.assertLess(texts.index("OUR GPL TEXT"), texts.index("LGPL TEXT"))
        self.assertLess(texts.index("LGPL TEXT"), texts.index("ZLIB TEXT"))

    def test_the_page_gets_the_notice_escaped_in_its_one_placeholder(self):
        page = "<pre>@NOTICE@</pre>"
        self.assertEqual(release_notice.embed_notice(page, "a < b & \"c\""),
                         "<pre>a &lt; b &amp; \"c\"</pre>")
        for bad in ("<pre></pre>", "@NOTICE@ @NOTICE@"):
            with self.subTest(page=bad), self.assertRaises(ValueError):
                release_notice.embed_notice(bad, "x")


class Sbom(unittest.TestCase):
    def test_an_spdx_document_of_the_artifact_and_its_components(self):
        artifact = temp_file(self, b"the artifact's bytes", ".exe")
        os.environ["SOURCE_DATE_EPOCH"] = "1700000000"
        document = release_sbom.render_sbom(artifact, "2.0.0", sample_components())
        self.assertEqual(document, release_sbom.render_sbom(artifact, "2.0.0", sample_components()))
        self.assertEqual(document["spdxVersion"], "SPDX-2.3")
        self.assertEqual(document["creationInfo"]["created"], "2023-11-14T22:13:20Z")
        ours = document["packages"][0]
        self.assertEqual(ours["checksums"][0]["checksumValue"],
                         hashlib.sha256(b"the artifact's bytes").hexdigest())
        ids = {p["SPDXID"] for p in document["packages"]} | {"SPDXRef-DOCUMENT"}
        self.assertEqual(len(ids), len(document["packages"]) + 1)
        for relationship in document["relationships"]:
            self.assertIn(relationship["spdxElementId"], ids)
            self.assertIn(relationship["relatedSpdxElement"], ids)
        kinds = sorted(r["relationshipType"] for r in document["relationships"])
        self.assertEqual(kinds, ["CONTAINS", "CONTAINS", "DEPENDS_ON", "DESCRIBES"])
        qt = document["packages"][1]
        self.assertEqual(qt["versionInfo"], "6.4.2")
        self.assertEqual(qt["externalRefs"][0]["referenceLocator"],
                         "pkg:deb/debian/qt6-base@6.4.2+dfsg-10?arch=source")
        # A LicenseRef is defined in the document, with the text the component carries.
        self.assertEqual(document["hasExtractedLicensingInfos"],
                         [{"licenseId": "LicenseRef-odd", "name": "odd",
                           "extractedText": "ODD TEXT"}])


class Manifests(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(self.folder))
        self.setup = os.path.join(self.folder, "selvanor-2.0.0-setup.exe")
        self.zip = os.path.join(self.folder, "selvanor-2.0.0-windows-x64.zip")
        for path, content in ((self.setup, b"installer"), (self.zip, b"zip")):
            with open(path, "wb") as f:
                f.write(content)
        self.winget = os.path.join(self.folder, "winget")
        self.scoop = os.path.join(self.folder, "scoop.json")
        release.main(["winget", "--installer", self.setup, "--version", "2.0.0",
                      "--out", self.winget])
        release.main(["scoop", "--zip", self.zip, "--version", "2.0.0", "--out", self.scoop])
        self.hashes = {release_files.file_sha256(self.setup), release_files.file_sha256(self.zip)}

    def winget_file(self, kind):
        suffix = {"version": ".yaml", "installer": ".installer.yaml",
                  "defaultLocale": ".locale.es-ES.yaml"}[kind]
        return os.path.join(self.winget, release_manifests.WINGET_ID + suffix)

    def edit(self, path, old, new):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))

    def test_generated_manifests_are_complete_and_hold_the_real_hashes(self):
        self.assertEqual(release_manifests.check_winget(self.winget, self.hashes), [])
        self.assertEqual(release_manifests.check_scoop(self.scoop, self.hashes), [])
        installer = release_manifests.read_simple_yaml(release_files.read_text(self.winget_file("installer")))
        self.assertEqual(installer["InstallerType"], "nullsoft")
        self.assertEqual(installer["PackageVersion"], "2.0.0")
        self.assertEqual(installer["Installers"][0]["InstallerSha256"],
                         release_files.file_sha256(self.setup).upper())
        locale = release_manifests.read_simple_yaml(release_files.read_text(self.winget_file("defaultLocale")))
        self.assertEqual(locale["PackageLocale"], "es-ES")
        self.assertEqual(locale["ShortDescription"],
                         "Encripta y desencripta mensajes de texto con AES-256 y una contraseña.")
        scoop = json.loads(release_files.read_text(self.scoop))
        self.assertEqual(scoop["bin"], ["selvanor.exe", "selvanor-cli.exe"])
        self.assertEqual(scoop["extract_dir"], "selvanor-2.0.0")
        self.assertEqual(scoop["architecture"]["64bit"]["hash"], release_files.file_sha256(self.zip))

    def test_winget_faults_are_found(self):
        digest = release_files.file_sha256(self.setup).upper()
        cases = [
            ("version", "DefaultLocale: es-ES\n", "", "no DefaultLocale"),
            ("version", "DefaultLocale: es-ES", "DefaultLocale: en-US", "has no manifest"),
            ("installer", "InstallerType: nullsoft", "InstallerType: setup",
             "is not one winget knows"),
            ("installer", "InstallerSha256: " + digest, "InstallerSha256: " + "0" * 64,
             "not the hash of the installer"),
            ("installer", "InstallerSha256: " + digest, "InstallerSha256: 12AB",
             "not a SHA-256"),
            ("installer", "InstallerUrl: https://", "InstallerUrl: http://",
             "not an https address"),
            ("installer", 'PackageVersion: "2.0.0"', 'PackageVersion: "2.0.1"',
             "PackageVersion differs"),
            ("defaultLocale", "Publisher: Equipo Selvanor\n", "", "no Publisher"),
            ("defaultLocale", "License: GPL-3.0-or-later\n", "", "no License"),
            ("defaultLocale", "ManifestType: defaultLocale", "ManifestType: locale",
             "no defaultLocale manifest"),
        ]
        for kind, old, new, fault in cases:
            with self.subTest(fault=fault):
                path = self.winget_file(kind)
                original = release_files.read_text(path)
                self.edit(path, old, new)
                try:
                    faults = release_manifests.check_winget(self.winget, self.hashes)
                finally:
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(original)
                self.assertTrue(any(fault in f for f in faults), faults)

    def test_an_identifier_without_a_publisher_part_is_refused(self):
        for kind in ("version", "installer", "defaultLocale"):
            self.edit(self.winget_file(kind), "PackageIdentifier: Selvanor.Selvanor",
                      "PackageIdentifier: Selvanor")
        faults = release_manifests.check_winget(self.winget, self.hashes)
        self.assertTrue(any("is not Publisher.Package" in f for f in faults), faults)

    def test_scoop_faults_are_found(self):
        good = json.loads(release_files.read_text(self.scoop))
        cases = [
            (lambda m: m.pop("bin"), "no bin"),
            (lambda m: m.pop("license"), "no license"),
            (lambda m: m["architecture"]["64bit"].pop("url"), "no url"),
            (lambda m: m["architecture"]["64bit"].update(hash="ab" * 32),
             "not the hash of the zip"),
            (lambda m: m["architecture"]["64bit"].update(hash="sha1:abc"), "not a SHA-256"),
            (lambda m: m.update(bin=["selvanor.exe", "README.md"]), "is not a program"),
        ]
        for change, fault in cases:
            with self.subTest(fault=fault):
                manifest = json.loads(json.dumps(good))
                change(manifest)
                with open(self.scoop, "w", encoding="utf-8") as f:
                    json.dump(manifest, f)
                faults = release_manifests.check_scoop(self.scoop, self.hashes)
                self.assertTrue(any(fault in f for f in faults), faults)

    def test_yaml_values_read_back_as_written(self):
        for value in ["2.0.0", "true", "a: b", "Encripta, desencripta", "contraseña", "10",
                      "plain words", "#hash", "https://example.org/x"]:
            with self.subTest(value=value):
                text = release_manifests.yaml_document("s", [("Key", value), ("List", [value])])
                fields = release_manifests.read_simple_yaml(text)
                self.assertEqual(fields["Key"], value)
                self.assertEqual(fields["List"], [value])


class Sums(unittest.TestCase):
    def test_sha256sums_lines_in_name_order(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(folder))
        files = []
        for name, content in (("b.zip", b"bee"), ("a.exe", b"ay")):
            files.append(os.path.join(folder, name))
            with open(files[-1], "wb") as f:
                f.write(content)
        out = os.path.join(folder, "SHA256SUMS")
        release.main(["sums", "--out", out] + files)
        self.assertEqual(release_files.read_text(out),
                         f"{hashlib.sha256(b'ay').hexdigest()}  a.exe\n"
                         f"{hashlib.sha256(b'bee').hexdigest()}  b.zip\n")


if __name__ == "__main__":
    unittest.main()
