# SPDX-License-Identifier: GPL-3.0-or-later
"""An SPDX 2.3 JSON document for one artifact, from its components."""

import datetime
import os
import re
import uuid

from release_debian import spdx_license_ref
from release_files import file_sha256
from release_project import HOMEPAGE, OUR_COPYRIGHT, OUR_LICENSE, PROJECT, PUBLISHER


def spdx_id(text):
    return "SPDXRef-" + re.sub(r"[^A-Za-z0-9.-]+", "-", text).strip("-")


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
