# SPDX-License-Identifier: GPL-3.0-or-later
"""SHA256SUMS: one line a file, as sha256sum writes them, in the order of the files' names."""

import os

from release_files import file_sha256


def render_sums(paths):
    return "".join(f"{file_sha256(path)}  {os.path.basename(path)}\n"
                   for path in sorted(paths, key=os.path.basename))
