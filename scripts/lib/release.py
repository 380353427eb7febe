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

This file is the command line; each job is a module beside it (release_components.py,
release_notice.py, release_sbom.py, release_sums.py, release_manifests.py).
"""

import argparse
import json
import sys

# The modules beside this one, imported without leaving a __pycache__ in the tree, where a source
# archive made from an unpacked tree would take it in.
sys.dont_write_bytecode = True

from release_components import (  # noqa: E402
    artifact_components, components_json, read_component_lists)
from release_files import file_sha256, read_text, write  # noqa: E402
from release_manifests import check_scoop, check_winget, write_scoop, write_winget  # noqa: E402
from release_notice import embed_notice, render_notice  # noqa: E402
from release_sbom import render_sbom  # noqa: E402
from release_sums import render_sums  # noqa: E402


def cmd_components(args):
    write(args.out, components_json(artifact_components(args)))


def cmd_notice(args):
    lists = read_component_lists(args.components)
    write(args.out, render_notice(args.title, lists, read_text(args.license) if args.license else None))


def cmd_embed(args):
    html = read_text(args.page)
    try:
        html = embed_notice(html, read_text(args.notice))
    except ValueError as error:
        sys.exit(f"{args.page}: {error}")
    write(args.page, html)


def cmd_sbom(args):
    components = [part for parts in read_component_lists(args.components) for part in parts]
    document = render_sbom(args.artifact, args.version, components)
    write(args.out, json.dumps(document, indent=1, sort_keys=True) + "\n")


def cmd_sums(args):
    write(args.out, render_sums(args.files))


def cmd_winget(args):
    write_winget(args.installer, args.version, args.url, args.out)


def cmd_scoop(args):
    write_scoop(args.zip, args.version, args.url, args.out)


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


def add_manifest_command(commands, name, artifact, run):
    """winget and scoop: the artifact the manifest is for, its version and download address."""
    p = commands.add_parser(name)
    p.add_argument(f"--{artifact}", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--url")
    p.add_argument("--out", required=True)
    p.set_defaults(run=run)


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
    add_manifest_command(sub, "winget", "installer", cmd_winget)
    add_manifest_command(sub, "scoop", "zip", cmd_scoop)
    p = sub.add_parser("check")
    p.add_argument("--winget")
    p.add_argument("--scoop")
    p.add_argument("--artifact", action="append", default=[])
    p.set_defaults(run=cmd_check)
    args = parser.parse_args(argv)
    args.run(args)


if __name__ == "__main__":
    main()
