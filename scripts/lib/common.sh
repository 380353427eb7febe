# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts in scripts/: installing what is missing and building a preset.
# Sourced, not run.

SELVANOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What building the program needs (qt6-translations-l10n: Qt's own texts in Spanish;
# qt6-base-private-dev: the per-screen scale that fits the window in the work area; libsodium-dev:
# the age format's primitives).
SELVANOR_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config libsodium-dev
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins libjpeg62-turbo-dev fonts-wine
  fonts-dejavu-core qt6-translations-l10n
)
# The cross compiler and emulator that build and run the cipher's tests for 64-bit ARM
# (scripts/test-arm64).
SELVANOR_ARM64_PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
)
# What the test suite needs on top of that. The next two lines read back the installed files,
# the Debian package and the Windows resources (windres runs the mingw-w64 C preprocessor);
# wine64 runs the Windows programs in the Wine session of scripts/cross-windows. The
# accessibility bus (at-spi2-core, dbus) and pyatspi read the windows as a screen reader does;
# acl's setfacl and getfacl give the writer's files access lists to keep; age is the peer the
# age format is tried against, both ways.
SELVANOR_TEST_PACKAGES=(
  libgtest-dev libgmock-dev valgrind acl age
  xvfb openbox xdotool xclip x11-utils
  dbus at-spi2-core python3-pyatspi
  python3 lintian appstream desktop-file-utils man-db
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-posix
  wine64
  "${SELVANOR_ARM64_PACKAGES[@]}"
)
# What building the Debian package adds (cpack runs dpkg-shlibdeps for the Depends field).
SELVANOR_PACKAGE_PACKAGES=(
  dpkg-dev
)
# What building the Windows programs needs on top of the build packages (scripts/cross-windows):
# the cross compilers, dpkg-source for Debian's sources of Qt, libjpeg-turbo and libsodium,
# autoconf, automake and libtool for libsodium's configure script (Debian's source has none), the
# Linux Qt's tools (moc, rcc, uic) for the cross-compiled Qt, NSIS for the installer, zip.
SELVANOR_CROSS_PACKAGES=(
  cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  dpkg-dev autoconf automake libtool qt6-base-dev-tools nsis zip
)

# What the benchmarks need (scripts/bench and scripts/bench-cli); the test build does without.
SELVANOR_BENCH_PACKAGES=(
  libbenchmark-dev libssl-dev openssl time
)

# What building the offline page needs (scripts/build-web), and what its browser tests add: the
# page is tested in Debian's chromium, driven by puppeteer-core from npm (tests/web).
SELVANOR_WEB_PACKAGES=(
  emscripten python3
)
SELVANOR_WEB_TEST_PACKAGES=(
  chromium
)

# What the fuzz targets need: clang with libFuzzer and the sanitizer runtimes.
SELVANOR_FUZZ_PACKAGES=(
  clang libclang-rt-14-dev
)

# Installs the Debian packages among "$@" that are not installed yet.
install_missing_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  # Several scripts may install at once (a test run beside a cross build): wait for dpkg's lock.
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# Installs the npm packages of folder $1 from its lock file, only when the lock file changed
# since the last install.
npm_ci_when_changed() {
  if [ ! "$1/node_modules/.package-lock.json" -nt "$1/package-lock.json" ]; then
    (cd "$1" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# Configures and builds a preset: all of it, or only the targets named after it (and what they
# need). Configuring again is quick, and it puts the preset's own settings back into a build
# folder made by an older version of the presets.
# Usage: build_preset PRESET [TARGET...]
build_preset() {
  local preset="$1"
  shift
  cd "$SELVANOR_ROOT"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
}
