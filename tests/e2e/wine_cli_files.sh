#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# selvanor-cli.exe under Wine with the files, names, passwords and interruptions a Windows user
# gives it, each compared with the Linux selvanor-cli: names with accents and Cyrillic letters,
# NUL and CON, an accented password from the environment and from ANSI and UTF-8 files, an open
# interrupted by Ctrl+C, a termination and a kill, the console's text; the age format against
# Debian's age (wine_age_interop.sh); then the table of file kinds of the shared output writer
# (selvanor_output_kinds.exe), which the window's save goes through too.
# Usage: wine_cli_files.sh CLI_EXE LINUX_SELVANOR_CLI KINDS_EXE WORK_DIR
# Uses WINEPREFIX when set, else a prefix in WORK_DIR. Exit status 1 when a row fails, 77 when
# Wine is missing.
set -euo pipefail
exe="$(realpath "$1")"
cli="$(realpath "$2")"
kinds="$(realpath "$3")"
work="$4"
here="$(dirname "$(realpath "$0")")"

source "$here/wine64.sh"
find_wine64

rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"
source "$(dirname "$(realpath "$0")")/../../scripts/lib/wine-locale.sh"
source "$(dirname "$(realpath "$0")")/session_checks.sh"
wine_spanish_locale "$work/locale"
export WINEPREFIX="${WINEPREFIX:-$work/prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
hold_wine_server
cd "$work"

# Spanish (Spain): Wine takes the Windows locale, and the code page of the environment and of
# ANSI files, from LC_ALL, even where glibc has no such locale compiled.
win() { LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "$wine" "$@" 2>/dev/null; }
to1252() { iconv -f UTF-8 -t WINDOWS-1252; }
from1252() { iconv -f WINDOWS-1252 -t UTF-8; }
win wineboot -i >/dev/null 2>&1 || true

message="Mensaje con acentos: cañón, pingüino."
printf '%s' "$message" | to1252 >mensaje.txt

# --- names outside the ANSI code page -------------------------------------------------------
cp mensaje.txt "Привет.txt"
SELVANOR_PASSWORD=k win "$exe" seal --in "Привет.txt" --out "señal ñandú.txt" || true
SELVANOR_PASSWORD=k win "$exe" open --in "señal ñandú.txt" --out "Открыто.txt" || true
check "Cyrillic and accented names, --in and --out" "$(from1252 <"Открыто.txt" 2>/dev/null)" \
  "$message"
check "the sealed file under its accented name is the Linux seal" \
  "$(tr -d '\r' <"señal ñandú.txt" 2>/dev/null)" \
  "$(SELVANOR_PASSWORD=k "$cli" seal --in mensaje.txt | tr -d '\r')"

# --- devices, written as ">" writes them ------------------------------------------------------
status=0
SELVANOR_PASSWORD=k win "$exe" seal --in mensaje.txt --out NUL || status=$?
check "--out NUL" "$status" 0
# CON is the console: on a terminal (script gives one), so that Wine makes the process a console.
if command -v script >/dev/null; then
  shown="$(SELVANOR_PASSWORD=k LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 \
    script -qec "'$wine' '$exe' seal --in mensaje.txt --out CON" /dev/null 2>/dev/null |
    sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r' | grep -v '^$' || true)"
  check "--out CON shows the sealed text" "$shown" \
    "$(SELVANOR_PASSWORD=k "$cli" seal --in mensaje.txt | tr -d '\r')"
else
  echo "skip: --out CON (no script command to give Wine a terminal)"
fi
check "no file named NUL or CON, and no temporary file" \
  "$(ls -a | grep -ci -e '^nul$' -e '^con$' -e '^\.selvanor-' || true)" 0

# --- text for the user: UTF-16 to a console, UTF-8 bytes unchanged to a pipe -------------------
if command -v script >/dev/null; then
  shown="$(LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 script -qec "'$wine' '$exe' --help" /dev/null \
    2>/dev/null | tr -d '\r' | grep -c 'de líneas de 64 caracteres' || true)"
  check "the console shows accents" "$shown" 1
fi
check "a pipe gets the bytes" "$(win "$exe" --help | tr -d '\r')" "$("$cli" --help)"

# --- accented passwords, as the window takes them ---------------------------------------------
password="contraseña"
printf '%s' "$message" | to1252 | SELVANOR_PASSWORD="$password" "$cli" seal >sellado.txt
check "SELVANOR_PASSWORD with an accent" \
  "$(SELVANOR_PASSWORD="$password" win "$exe" open --in sellado.txt | from1252)" "$message"
printf '%s\r\n' "$password" | to1252 >clave-ansi.txt
printf '\xEF\xBB\xBF%s\r\n' "$password" >clave-bom.txt
printf '%s\n' "$password" >clave-utf8.txt
for file in clave-ansi.txt clave-bom.txt clave-utf8.txt; do
  check "password file $file" \
    "$(win "$exe" open --in sellado.txt --password-file "$file" | from1252)" "$message"
done

# An opened message in Windows-1252, as the window writes, shown on the console as it reads.
if command -v script >/dev/null; then
  shown="$(SELVANOR_PASSWORD="$password" LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 \
    script -qec "'$wine' '$exe' open --in sellado.txt" /dev/null 2>/dev/null |
    sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r' | grep -v '^$' || true)"
  check "the console shows an opened Windows-1252 message" "$shown" "$message"
fi

# --- an interrupted open leaves no plaintext ----------------------------------------------------
head -c 300000000 /dev/zero | tr '\0' 'a' | SELVANOR_PASSWORD=k "$cli" seal >grande.txt
for signal in INT TERM KILL; do
  rm -f abierto.txt
  LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 SELVANOR_PASSWORD=k \
    "$wine" "$exe" open --in grande.txt --out abierto.txt >/dev/null 2>&1 &
  pid=$!
  # The signal once the temporary file is being written.
  for _ in $(seq 600); do
    ls -a | grep -q '^\.selvanor-.*\.tmp$' && [ -n "$(find . -maxdepth 1 -name '.selvanor-*' -size +1M)" ] && break
    sleep 0.05
  done
  kill -"$signal" "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  # Wine's server closes a killed process's files a moment after it ends.
  for _ in $(seq 100); do
    ls -a | grep -q -e '^\.selvanor-' -e '^abierto\.txt$' || break
    sleep 0.1
  done
  check "open --out ended by SIG$signal: nothing of the text left" \
    "$(ls -a | grep -c -e '^\.selvanor-' -e '^abierto\.txt$' || true)" 0
  echo "  (SIG$signal: exit status $status)"
  if [ "$signal" = INT ]; then
    check "open --out ended by Ctrl+C: a failure status" "$([ "$status" -ne 0 ] && echo yes)" yes
  fi
done
rm -f grande.txt

# --- the age format, both ways with Debian's age on Linux --------------------------------------
age_status=0
"$here/wine_age_interop.sh" "$exe" "$work/age" || age_status=$?
case "$age_status" in
  0) ;;
  77) echo "skip: the age format against Debian's age (age or python3 not installed)" ;;
  *) fail=1 ;;
esac

# --- the writer's table of file kinds ---------------------------------------------------------
kinds_out="$(win "$kinds" tabla || true)"
printf '%s\n' "$kinds_out" | sed 's/^/  kinds: /'
check "the writer's file kinds under Windows" "$(grep -c '^FAIL' <<<"$kinds_out" || true)" 0
check "the writer's file kinds ran" "$(grep -q '^ok' <<<"$kinds_out" && echo yes)" yes

exit "$fail"
