# SPDX-License-Identifier: GPL-3.0-or-later
# Authenticode signatures for the Windows programs and the installer, with osslsigncode, when a
# certificate is given: SELVANOR_SIGN_CERT and SELVANOR_SIGN_KEY (PEM or DER files; the key's
# password, if any, in the file SELVANOR_SIGN_PASSWORD_FILE; a time-stamping server in
# SELVANOR_SIGN_TIMESTAMP_URL). Without a time-stamping server the signature's own time is the
# last commit's (SOURCE_DATE_EPOCH), so the same key signs the same file to the same bytes.
# Sourced after common.sh, not run.

# Signs file $1 in place; does nothing when no certificate is given.
authenticode_sign() {
  [ -n "${SELVANOR_SIGN_CERT:-}" ] || return 0
  if [ -z "${SELVANOR_SIGN_KEY:-}" ]; then
    echo "SELVANOR_SIGN_CERT is set without SELVANOR_SIGN_KEY" >&2
    return 1
  fi
  install_missing_packages osslsigncode
  local file="$1" options=(-certs "$SELVANOR_SIGN_CERT" -key "$SELVANOR_SIGN_KEY"
    -n "Selvanor" -h sha256)
  [ -z "${SELVANOR_SIGN_PASSWORD_FILE:-}" ] || options+=(-readpass "$SELVANOR_SIGN_PASSWORD_FILE")
  if [ -n "${SELVANOR_SIGN_TIMESTAMP_URL:-}" ]; then
    options+=(-ts "$SELVANOR_SIGN_TIMESTAMP_URL")
  elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    options+=(-time "$SOURCE_DATE_EPOCH")
  fi
  # Written beside the file and moved over it: a failed signing leaves the unsigned file whole.
  osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null || {
    rm -f "$file.signed"
    return 1
  }
  mv "$file.signed" "$file"
  echo "$file: signed"
}
