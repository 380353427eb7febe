# SPDX-License-Identifier: GPL-3.0-or-later
"""The winget manifests (version, installer, es-ES locale) for the installer and the Scoop
manifest for the portable zip, and the checks that manifests hold the fields their formats
require and the hashes of the real files."""

import json
import os
import re

from release_files import file_sha256, read_text, write
from release_project import DESCRIPTION, HOMEPAGE, OUR_LICENSE, PROJECT, PUBLISHER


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


def write_winget(installer_path, package_version, url, out):
    """The three winget manifests of the installer into folder out; url is where it is
    downloaded from (a placeholder when None)."""
    name = os.path.basename(installer_path)
    url = url or PLACEHOLDER_URL.format(name=name)
    common = [("PackageIdentifier", WINGET_ID), ("PackageVersion", package_version)]
    version = yaml_document(WINGET_SCHEMA.format(kind="version"), common + [
        ("DefaultLocale", "es-ES"), ("ManifestType", "version"), ("ManifestVersion", "1.6.0")])
    installer = yaml_document(WINGET_SCHEMA.format(kind="installer"), common + [
        ("MinimumOSVersion", "10.0.0.0"), ("InstallerType", "nullsoft"), ("Scope", "machine"),
        ("InstallModes", ["interactive", "silent"]),
        ("UpgradeBehavior", "install"),
        ("Installers", [{"Architecture": "x64", "InstallerUrl": url,
                         "InstallerSha256": file_sha256(installer_path).upper()}]),
        ("ManifestType", "installer"), ("ManifestVersion", "1.6.0")])
    locale = yaml_document(WINGET_SCHEMA.format(kind="defaultLocale"), common + [
        ("PackageLocale", "es-ES"), ("Publisher", PUBLISHER), ("PublisherUrl", HOMEPAGE),
        ("PackageName", PROJECT), ("PackageUrl", HOMEPAGE), ("License", OUR_LICENSE),
        ("LicenseUrl", HOMEPAGE + "/blob/main/LICENSE"),
        ("ShortDescription", DESCRIPTION),
        ("Moniker", "selvanor"), ("Tags", ["cifrado", "aes", "mensajes", "contraseña"]),
        ("ManifestType", "defaultLocale"), ("ManifestVersion", "1.6.0")])
    os.makedirs(out, exist_ok=True)
    base = os.path.join(out, WINGET_ID)
    write(base + ".yaml", version)
    write(base + ".installer.yaml", installer)
    write(base + ".locale.es-ES.yaml", locale)


def write_scoop(zip_path, package_version, url, out):
    """The Scoop manifest of the portable zip into file out; url as for write_winget."""
    name = os.path.basename(zip_path)
    folder = re.sub(r"-windows-x64\.zip$", "", name)
    manifest = {
        "version": package_version,
        "description": DESCRIPTION,
        "homepage": HOMEPAGE,
        "license": OUR_LICENSE,
        "architecture": {"64bit": {"url": url or PLACEHOLDER_URL.format(name=name),
                                   "hash": file_sha256(zip_path)}},
        "extract_dir": folder,
        "bin": ["selvanor.exe", "selvanor-cli.exe"],
        "shortcuts": [["selvanor.exe", "Selvanor"]],
    }
    write(out, json.dumps(manifest, indent=4, ensure_ascii=False) + "\n")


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
