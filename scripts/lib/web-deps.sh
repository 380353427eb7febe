# SPDX-License-Identifier: GPL-3.0-or-later
# libsodium for the offline page: Debian's source package of the libsodium-dev the Linux build
# uses, compiled with Debian's emscripten into a static library for WebAssembly. The whole
# library (not the minimal one, which leaves scrypt out), without threads. Built once per key
# (version and Debian revision, emscripten's version, flags) into ~/.cache/selvanor/ and reused
# after that; a prefix appears under its key only when its install has finished.
# Sourced after common.sh, not run.

source "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

SELVANOR_CACHE="${SELVANOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/selvanor}"

# What libsodium's configure finds under emscripten, given to the compiler directly: configure
# would probe a compiler that fakes some answers (and needs autotools we do not otherwise use).
# Left out on purpose: the x86 intrinsics and assembly (the code falls back to its portable C),
# 128-bit integers (none in WebAssembly), weak symbols (not an ELF target), threads, and
# mmap/mlock/getrandom, which configure does not look for under emscripten either.
SELVANOR_SODIUM_WEB_DEFINES=(
  -DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1
  -DHAVE_C_VARARRAYS=1 -DHAVE_ALLOCA=1 -DHAVE_ALLOCA_H=1 -DHAVE_ATOMIC_OPS=1
  -DHAVE_SYS_MMAN_H=1 -DHAVE_POSIX_MEMALIGN=1 -DHAVE_GETPID=1 -DHAVE_NANOSLEEP=1
  -DHAVE_EXPLICIT_BZERO=1
)
# configure's own choice of optimisation and of the flags the code is written for.
SELVANOR_SODIUM_WEB_CFLAGS=(-O3 -fno-strict-aliasing -fno-strict-overflow -fvisibility=hidden)

# The sources a build for emscripten compiles: all of them but the two random sources that
# libsodium's Makefile.am builds only outside emscripten (sysrandom and the RDRAND one). There,
# randombytes.c takes its bytes from the browser's crypto.getRandomValues. The files for x86
# intrinsics and assembly compile to nothing without their HAVE_ macros.
sodium_web_sources() {
  (cd "$1/src/libsodium" && find . -name '*.c' -not -path './randombytes/sysrandom/*' \
    -not -path './randombytes/internal/*' | sed 's|^\./||' | LC_ALL=C sort)
}

# Compiles libsodium's source tree $1 into prefix $2 (include/ and lib/libsodium.a) with the
# extra compiler flags "${@:3}"; the objects go to a build folder kept until the end, and the
# prefix is renamed into place complete.
build_sodium_web_prefix() {
  local source="$1" prefix="$2"
  shift 2
  local build="$prefix.build" staging="$prefix.staging"
  local version major minor
  version="$(sed -n 's/^AC_INIT(\[libsodium\],\[\([0-9.]*\)\].*/\1/p' "$source/configure.ac")"
  major="$(sed -n 's/^SODIUM_LIBRARY_VERSION_MAJOR=//p' "$source/configure.ac")"
  minor="$(sed -n 's/^SODIUM_LIBRARY_VERSION_MINOR=//p' "$source/configure.ac")"
  rm -rf "$staging"
  mkdir -p "$build" "$staging/lib"
  cp -r "$source/src/libsodium/include" "$staging/include"
  rm -f "$staging/include/Makefile.am" "$staging/include/sodium/version.h.in"
  # version.h as configure writes it for the whole library (no SODIUM_LIBRARY_MINIMAL).
  sed -e "s/@VERSION@/$version/" -e "s/@SODIUM_LIBRARY_VERSION_MAJOR@/$major/" \
    -e "s/@SODIUM_LIBRARY_VERSION_MINOR@/$minor/" -e "s/@SODIUM_LIBRARY_MINIMAL_DEF@//" \
    "$source/src/libsodium/include/sodium/version.h.in" >"$staging/include/sodium/version.h"
  echo "Building libsodium $version for WebAssembly ($*; log in $build.log)"
  local start=$SECONDS file object objects=()
  : >"$build.log"
  for file in $(sodium_web_sources "$source"); do
    object="$build/$(echo "${file%.c}" | tr / _).o"
    objects+=("$object")
    [ -f "$object" ] && continue
    # The source's path mapped away: the same library, and page, from any cache folder.
    emcc "${SELVANOR_SODIUM_WEB_CFLAGS[@]}" "$@" "${SELVANOR_SODIUM_WEB_DEFINES[@]}" \
      "-ffile-prefix-map=$source=libsodium-$version" \
      -I"$staging/include" -I"$staging/include/sodium" \
      -c "$source/src/libsodium/$file" -o "$object.tmp" >>"$build.log" 2>&1 || {
      tail -20 "$build.log" >&2
      return 1
    }
    mv "$object.tmp" "$object"
  done
  emar rcsD "$staging/lib/libsodium.a" "${objects[@]}" || return 1
  mv "$staging" "$prefix" || return 1
  rm -rf "$build"
  echo "libsodium built in $((SECONDS - start)) s: $prefix"
}

# Prints the prefix of libsodium for the page compiled with the extra flags "$@" (-msimd128 for
# the core with SIMD128), building it first if needed.
web_sodium_prefix() {
  local version
  version="$(dpkg-query -W -f='${source:Version}' libsodium-dev)"
  local emscripten digest
  emscripten="$(dpkg-query -W -f='${Version}' emscripten)"
  digest="$(printf '%s\n' "$@" "${SELVANOR_SODIUM_WEB_CFLAGS[@]}" \
    "${SELVANOR_SODIUM_WEB_DEFINES[@]}" | sha256sum | cut -c1-12)"
  local prefix="$SELVANOR_CACHE/libsodium-${version#*:}-emscripten$emscripten-$digest"
  if [ ! -d "$prefix" ]; then
    local source
    # A folder of its own for the source, apart from the Windows builds', which may fetch the
    # same package at the same time.
    source="$(fetch_debian_source libsodium "$version" "$SELVANOR_CACHE/sources-web")" || return 1
    build_sodium_web_prefix "$source" "$prefix" "$@" >&2 || return 1
  fi
  echo "$prefix"
}
