#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the offline page's browser tests (page-test.mjs, or the script named by
# SELVANOR_PAGE_TEST) when everything they need is there: the page built by scripts/build-web,
# node, Debian's chromium and the npm packages that scripts/test installs into
# tests/web/node_modules. Exit status 77 (skipped) otherwise.
# Usage: run-page-test.sh PAGE SELVANOR_CLI [SCREENSHOT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
page="$1"
for need in "$page" /usr/bin/chromium "$here/node_modules/puppeteer-core/package.json"; do
  if [ ! -e "$need" ]; then
    echo "SKIP: $need is missing (scripts/build-web builds the page; scripts/test installs the rest)"
    exit 77
  fi
done
if ! command -v node >/dev/null; then
  echo "SKIP: no node"
  exit 77
fi
exec node "$here/${SELVANOR_PAGE_TEST:-page-test.mjs}" "$@"
