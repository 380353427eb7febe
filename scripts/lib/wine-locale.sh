# SPDX-License-Identifier: GPL-3.0-or-later
# The Spanish (Spain) UTF-8 locale for Wine. Wine turns the Unix side's names, arguments and
# environment into UTF-16 with the Unix locale's character set; where glibc has no es_ES.UTF-8
# compiled, setlocale fails and Wine falls back to ASCII, so "señal.txt" cannot be named at all.
# Source this file, then call wine_spanish_locale DIR: the locale is compiled into DIR once (a
# few seconds) and LOCPATH points there, so that LANG/LC_ALL=es_ES.UTF-8 works for Wine.
wine_spanish_locale() {
  local dir="$1"
  if locale -a 2>/dev/null | grep -qix 'es_ES.utf-\?8'; then
    return 0 # installed system-wide
  fi
  if [ ! -d "$dir/es_ES.UTF-8" ]; then
    mkdir -p "$dir"
    localedef -i es_ES -f UTF-8 "$dir/es_ES.UTF-8" >/dev/null 2>&1 ||
      { echo "no es_ES.UTF-8 locale: localedef failed" >&2; return 1; }
  fi
  export LOCPATH="$dir"
}
