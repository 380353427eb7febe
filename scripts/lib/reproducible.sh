# SPDX-License-Identifier: GPL-3.0-or-later
# The settings that make a build give the same bytes from any clone, in any folder, at any time:
# SOURCE_DATE_EPOCH (the time of the last commit, unless already set) for the tools that write
# a time (Qt's rcc, dpkg-deb, NSIS's file times, the zip's entries, the SBOM); TZ and the
# locale fixed; files created readable by all (umask 022), whatever the user's umask.
# Sourced after common.sh, not run.

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$SELVANOR_ROOT" log -1 --format=%ct 2>/dev/null || true)"
  # Outside a clone (an unpacked source archive): the newest file of the tree.
  [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH="$(find "$SELVANOR_ROOT/src" -type f \
    -printf '%T@\n' | sort -n | tail -n1 | cut -d. -f1)"
fi
export SOURCE_DATE_EPOCH
# Qt's rcc writes each resource's modification time unless told this one.
export QT_RCC_SOURCE_DATE_OVERRIDE="$SOURCE_DATE_EPOCH"
export TZ=UTC LC_ALL=C.UTF-8
umask 022
