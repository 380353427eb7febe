#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# selvanor-cli.exe under Wine against Debian's age on Linux, the age format both ways: what the
# .exe seals with --format age opens with age -d, and what age -p -a (armoured) and age -p
# (binary) seal opens with the .exe; each with an accented passphrase, and with an expiry date
# text appended to it as the receiver types it into age. Then what must be refused: a wrong
# password, a wrong date text, a changed byte in the header's MAC or in the payload, a cut
# message: exit status 1, the --out file as it was, no temporary file left.
# age reads a passphrase from its terminal only: tests/e2e/age_tty.py types it at a
# pseudo-terminal.
# Usage: wine_age_interop.sh CLI_EXE WORK_DIR
# Uses the caller's WINEPREFIX and LOCPATH. Exit status 1 when a row fails, 77 when Wine, age or
# python3 is missing.
set -euo pipefail
exe="$(realpath "$1")"
work="$2"
here="$(dirname "$(realpath "$0")")"

source "$here/session_checks.sh"
source "$here/wine64.sh"
find_wine64
skip_without age python3

rm -rf "$work"
mkdir -p "$work"
cd "$work"
export WINEDEBUG=-all

# The .exe with the Spanish locale; its exit status in $status, its standard error in error.txt.
run_exe() {
  status=0
  LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "$wine" "$exe" "$@" >/dev/null 2>error.txt || status=$?
}
# age with passphrase $1 typed at its terminal, then age's arguments.
age_typed() {
  AGE_PASSPHRASE="$1" python3 "$here/age_tty.py" "${@:2}" 2>age-terminal.txt
}
same_bytes() { cmp -s "$1" "$2" && echo same || echo different; }

password="contraseña ñandú"
date_text="sábado, 19 de diciembre de 2026"
# The .exe seals its input's bytes as they are: UTF-8 here, with a CR LF and a last LF.
printf 'Mensaje con acentos: cañón, pingüino.\r\nSegunda línea: €.\n' >mensaje.txt

# Each row: its name, then selvanor-cli's expiry options; age's passphrase is the password with
# the date text appended when there is one.
rows=("sin caducidad" "con caducidad y texto de fecha")
for row in "${rows[@]}"; do
  if [ "$row" = "sin caducidad" ]; then
    expiry=()
    passphrase="$password"
  else
    expiry=(--expiry day --date-text "$date_text")
    passphrase="$password$date_text"
  fi

  rm -f selvanor.age abierto-por-age.txt
  SELVANOR_PASSWORD="$password" run_exe seal --format age "${expiry[@]}" --in mensaje.txt \
    --out selvanor.age
  check "$row: selvanor-cli.exe seal --format age succeeds" "$status" 0
  check "$row: the armour as age -a writes it, LF line breaks" \
    "$(head -n1 selvanor.age 2>/dev/null)|$(grep -c $'\r' selvanor.age 2>/dev/null || true)" \
    "-----BEGIN AGE ENCRYPTED FILE-----|0"
  age_typed "$passphrase" -d -o abierto-por-age.txt selvanor.age || true
  check "$row: age -d on Linux opens what selvanor-cli.exe sealed" \
    "$(same_bytes mensaje.txt abierto-por-age.txt)" same

  for form in armoured binary; do
    sealer=(-p)
    [ "$form" = armoured ] && sealer=(-p -a)
    rm -f "age-$form.age" abierto.txt
    age_typed "$passphrase" "${sealer[@]}" -o "age-$form.age" mensaje.txt ||
      echo "age ${sealer[*]} failed: $(tr -d '\r' <age-terminal.txt)"
    SELVANOR_PASSWORD="$password" run_exe open "${expiry[@]}" --in "age-$form.age" --out abierto.txt
    check "$row: selvanor-cli.exe opens what age ${sealer[*]} sealed ($form)" \
      "$status $(same_bytes mensaje.txt abierto.txt)" "0 same"
  done
done

# Copies of age's binary message with one change, made by python3: the first character of the
# header's MAC replaced by another base64 character; the payload's last byte (its tag) changed;
# the last 20 bytes cut off.
python3 - <<'EOF'
data = open("age-binary.age", "rb").read()
mac = data.index(b"\n--- ") + 5
header = bytearray(data)
header[mac] = ord("B") if header[mac] != ord("B") else ord("A")
payload = bytearray(data)
payload[-1] ^= 0x01
open("mac-cambiado.age", "wb").write(header)
open("carga-cambiada.age", "wb").write(payload)
open("cortado.age", "wb").write(data[:-20])
EOF

# Each refusal: its name, the password, the input, the text standard error must hold, then the
# expiry options. The last binary message above is the one sealed with the date text.
refusals=(
  "a wrong password|otra contraseña|age-armoured.age|El password o el texto de fecha"
  "a wrong date text|$password|age-binary.age|El password o el texto de fecha"
  "a changed byte in the header's MAC|$password|mac-cambiado.age|fue alterado o está dañado"
  "a changed byte in the payload|$password|carga-cambiada.age|fue alterado o está dañado"
  "a cut message|$password|cortado.age|fue alterado o está dañado"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r name given input wanted <<<"$refusal"
  date_given="$date_text"
  [ "$name" = "a wrong date text" ] && date_given="domingo, 20 de diciembre de 2026"
  printf 'anterior\n' >abierto.txt
  chmod 640 abierto.txt
  SELVANOR_PASSWORD="$given" run_exe open --expiry day --date-text "$date_given" --in "$input" \
    --out abierto.txt
  check "$name: refused with exit status 1" "$status" 1
  # On failure, what it said instead.
  check "$name: the message says why" "$(grep -o "$wanted" error.txt || tr -d '\r' <error.txt)" \
    "$wanted"
  check "$name: --out as it was, no temporary file" \
    "$(cat abierto.txt) $(stat -c %a abierto.txt) $(ls -a | grep -c '^\.selvanor-' || true)" \
    "anterior 640 0"
done

exit "$fail"
