# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the Windows programs link statically, cross-compiled from Debian's own sources
# with Debian's mingw-w64 (posix threads): Qt 6 base (Core, Gui, Widgets and the Windows
# platform plugin) and libjpeg-turbo for the window, libsodium for both programs, the versions
# the Linux build uses. Each is built once per key (version and Debian revision, compiler,
# configuration, toolchain) into ~/.cache/selvanor/ and reused after that. A build that stops
# half-way resumes where it stopped; a prefix appears under its key only when its install has
# finished.
# Sourced after common.sh, not run.

source "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

SELVANOR_CACHE="${SELVANOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/selvanor}"
SELVANOR_JOBS="${SELVANOR_JOBS:-$(nproc)}"

# Qt's configuration: static, Release, only what the window uses, Qt's bundled third-party
# code. Debian's source has no src/3rdparty/wintab, hence no tablet events. The window decodes
# its pictures with libjpeg-turbo itself, so Qt's own JPEG plugin (a second libjpeg) is left out.
# directwrite3 is off: 6.4.2's platform plugin refers to the DirectWrite font database on that
# feature alone and fails to link without direct2d; the default font database is GDI's anyway.
# dynamicgl goes with opengl: left on, the platform plugin's qwindowswindow.cpp refers to the
# OpenGL context classes that opengl off leaves out, and does not compile.
SELVANOR_QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_pkg_config=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
)

# libjpeg-turbo's plain C code: its SIMD code needs NASM, and the window decodes only its two
# small pictures.
SELVANOR_JPEG_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_SIMD=OFF
)

# libsodium's autotools build for Windows: static only; without pthreads, since on Windows it
# locks with the system's critical sections and would otherwise pull -pthread into every link.
# -O2 as Debian's Linux build; no debug information (the programs are stripped). ar and ranlib
# run deterministic (D): no times, owners or modes in the .a.
SELVANOR_SODIUM_OPTIONS=(
  --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix
  AR=x86_64-w64-mingw32-ar AR_FLAGS=crD "RANLIB=x86_64-w64-mingw32-ranlib -D"
  --disable-shared --enable-static --without-pthreads --disable-dependency-tracking
  CFLAGS=-O2
)

# The Debian version of the source package that built the installed Linux package $1.
installed_source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# A short digest of what a build depends on besides the source and compiler versions: its
# options "$@" and the toolchain file. A change to how the build is run that changes its result
# must show in the options (or in a new option).
windows_build_digest() {
  {
    printf '%s\n' "$@"
    cat "$SELVANOR_ROOT/cmake/mingw-w64-x86_64.cmake"
  } | sha256sum | cut -c1-12
}

# The compiler part of a key: the mingw-w64 g++ package's version.
windows_compiler_key() {
  echo "mingw-gcc$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
}

# The toolchain file at a path that stays: Qt's qt.toolchain.cmake names the file it was built
# with, so a copy keyed by its content lives in the cache beside the prefixes.
windows_toolchain_file() {
  local digest
  digest="$(sha256sum "$SELVANOR_ROOT/cmake/mingw-w64-x86_64.cmake" | cut -c1-12)"
  local file="$SELVANOR_CACHE/toolchains/mingw-w64-x86_64-$digest.cmake"
  if [ ! -f "$file" ]; then
    mkdir -p "$(dirname "$file")"
    cp "$SELVANOR_ROOT/cmake/mingw-w64-x86_64.cmake" "$file.tmp"
    mv "$file.tmp" "$file"
  fi
  echo "$file"
}

# Builds the source tree $2 with CMake options "${@:4}" and installs it as prefix $3; $1 names
# the build in messages. The build folder is kept until the install is complete, so a stopped
# build resumes; the install goes to a staging folder renamed into place at the end.
build_cmake_prefix() {
  local name="$1" source="$2" prefix="$3"
  shift 3
  local build="$prefix.build"
  local toolchain
  toolchain="$(windows_toolchain_file)"
  if [ ! -f "$build/build.ninja" ]; then
    echo "Configuring $name for Windows in $build"
    rm -rf "$build"
    # No pkg-config: it would find the build machine's own libraries.
    PKG_CONFIG_LIBDIR=/nonexistent cmake -S "$source" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
      >"$build.configure.log" 2>&1 || {
      tail -40 "$build.configure.log" >&2
      rm -rf "$build"
      return 1
    }
  fi
  echo "Building $name for Windows ($SELVANOR_JOBS jobs; log in $build.log)"
  local start=$SECONDS
  if ! cmake --build "$build" --parallel "$SELVANOR_JOBS" >"$build.log" 2>&1; then
    tail -40 "$build.log" >&2
    return 1
  fi
  local staging="$prefix.staging"
  rm -rf "$staging"
  DESTDIR="$staging" cmake --install "$build" >>"$build.log" 2>&1 || return 1
  mv "$staging$prefix" "$prefix" || return 1
  rm -rf "$staging" "$build"
  echo "$name built in $((SECONDS - start)) s: $(du -sh "$prefix" | cut -f1) in $prefix"
}

# Builds the autotools source tree $2 with configure options "${@:4}" and installs it as prefix
# $3; $1 names the build in messages. It builds out of the source tree, in a folder kept until
# the install is complete, so a stopped build resumes with make (configure again only if it had
# not finished); the install goes to a staging folder renamed into place at the end. The source
# and build folders are mapped to fixed names in what the compiler writes (__FILE__), so the
# archive is the same bytes wherever the cache lives.
build_autotools_prefix() {
  local name="$1" source="$2" prefix="$3"
  shift 3
  local build="$prefix.build"
  if [ ! -f "$build/.selvanor-configured" ]; then
    echo "Configuring $name for Windows in $build"
    rm -rf "$build"
    mkdir -p "$build"
    # Debian's source carries no configure script: it is made as Debian's own build makes it.
    (cd "$source" && autoreconf -fi) >"$build.configure.log" 2>&1 || {
      tail -40 "$build.configure.log" >&2
      rm -rf "$build"
      return 1
    }
    # No pkg-config: it would find the build machine's own libraries.
    (cd "$build" && PKG_CONFIG_LIBDIR=/nonexistent "$source/configure" --prefix="$prefix" "$@" \
      CPPFLAGS="-ffile-prefix-map=$source=$(basename "$source") -ffile-prefix-map=$build=build") \
      >>"$build.configure.log" 2>&1 || {
      tail -40 "$build.configure.log" >&2
      rm -rf "$build"
      return 1
    }
    touch "$build/.selvanor-configured"
  fi
  echo "Building $name for Windows ($SELVANOR_JOBS jobs; log in $build.log)"
  local start=$SECONDS
  if ! make -C "$build" -j "$SELVANOR_JOBS" >"$build.log" 2>&1; then
    tail -40 "$build.log" >&2
    return 1
  fi
  local staging="$prefix.staging"
  rm -rf "$staging"
  make -C "$build" install DESTDIR="$staging" >>"$build.log" 2>&1 || return 1
  mv "$staging$prefix" "$prefix" || return 1
  rm -rf "$staging" "$build"
  echo "$name built in $((SECONDS - start)) s: $(du -sh "$prefix" | cut -f1) in $prefix"
}

# What a builder's result depends on besides the options and the compiler, one item a line:
# nothing for CMake's (the toolchain file is in every digest), the versions of the tools that
# make the configure script for autotools'.
build_cmake_prefix_tools() {
  :
}
build_autotools_prefix_tools() {
  dpkg-query -W -f='${Package}${Version}\n' autoconf automake libtool
}

# Prints the prefix of a library for Windows built from the Debian source package of an
# installed Debian package (the version Linux builds use), building it first if needed; the
# prefix's name holds the version, the compiler and the options, so a change of any builds anew.
# Usage: windows_source_prefix INSTALLED_PACKAGE SOURCE_PACKAGE CMAKE_OPTION...
windows_source_prefix() {
  windows_built_prefix build_cmake_prefix "$@"
}

# The same with the builder named: build_cmake_prefix or build_autotools_prefix.
# Usage: windows_built_prefix BUILDER INSTALLED_PACKAGE SOURCE_PACKAGE OPTION...
windows_built_prefix() {
  local builder="$1" installed_package="$2" source_package="$3"
  shift 3
  local version
  version="$(installed_source_version "$installed_package")"
  local prefix="$SELVANOR_CACHE/$source_package-${version#*:}-$(windows_compiler_key)"
  local tools
  mapfile -t tools < <("${builder}_tools")
  prefix+="-$(windows_build_digest "$@" "${tools[@]}")"
  if [ ! -d "$prefix" ]; then
    local source
    # Each step stops the function on failure: it runs inside $(...), where set -e does not hold.
    source="$(fetch_debian_source "$source_package" "$version" "$SELVANOR_CACHE/sources")" ||
      return 1
    "$builder" "$source_package $version" "$source" "$prefix" "$@" >&2 || return 1
    rm -rf "$source"
  fi
  echo "$prefix"
}

# Prints the prefix of libjpeg-turbo for Windows, building it first if needed.
windows_jpeg_prefix() {
  windows_source_prefix libjpeg62-turbo-dev libjpeg-turbo "${SELVANOR_JPEG_OPTIONS[@]}"
}

# Prints the prefix of libsodium for Windows, building it first if needed.
windows_sodium_prefix() {
  windows_built_prefix build_autotools_prefix libsodium-dev libsodium "${SELVANOR_SODIUM_OPTIONS[@]}"
}

# Prints the prefix of the static Qt for Windows, building it first if needed (31 minutes on
# two cores when nothing else runs).
windows_qt_prefix() {
  windows_source_prefix qt6-base-dev qt6-base "${SELVANOR_QT_OPTIONS[@]}"
}

# The Debian source packages the Windows libraries are built from, as the archive has them
# (.dsc, upstream tarball, Debian's changes), for the corresponding source that goes with the
# programs: prints the folder of package $2's files, the source of installed package $1,
# downloading them first into $SELVANOR_SOURCE_PACKAGES if needed.
SELVANOR_SOURCE_PACKAGES="${SELVANOR_SOURCE_PACKAGES:-$SELVANOR_CACHE/source-packages}"
windows_source_files() {
  local installed_package="$1" source_package="$2"
  local version
  version="$(installed_source_version "$installed_package")"
  local folder="$SELVANOR_SOURCE_PACKAGES/$source_package-${version#*:}"
  if [ ! -d "$folder" ]; then
    download_debian_source "$source_package" "$version" "$folder" "$SELVANOR_SOURCE_PACKAGES" ||
      return 1
  fi
  echo "$folder"
}
