# SPDX-License-Identifier: GPL-3.0-or-later
"""What the notice, the SBOM and the package-manager manifests say of Selvanor itself."""

import os

PROJECT = "Selvanor"
PUBLISHER = "Equipo Selvanor"
# The project's address in the manifests for package managers, which require one.
HOMEPAGE = os.environ.get("SELVANOR_HOMEPAGE", "https://github.com/selvanor/selvanor")
OUR_LICENSE = "GPL-3.0-or-later"
OUR_COPYRIGHT = "2026 Equipo Selvanor"
# What the package managers show under the name.
DESCRIPTION = "Encripta y desencripta mensajes de texto con AES-256 y una contraseña."
