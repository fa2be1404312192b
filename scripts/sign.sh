#!/usr/bin/env bash
# Signs programs and installer packages in place (Authenticode, SHA-256) with
# a certificate given from outside, through the environment:
#   HOSTPROBE_SIGN_PFX            the certificate and its private key, a
#                                 PKCS#12 (.pfx / .p12) file
#   HOSTPROBE_SIGN_PASSWORD       its password (set it empty for a file
#                                 without one)
#   HOSTPROBE_SIGN_TIMESTAMP_URL  optional: an RFC 3161 timestamp server, so
#                                 the signatures outlive the certificate
# With no HOSTPROBE_SIGN_PFX it says so and changes nothing. Without a
# timestamp server it signs and warns that the signatures end with the
# certificate, naming the day.
#
#   scripts/sign.sh FILE...
#
# The password reaches osslsigncode through a pipe from the shell itself: it
# is never printed, written to a file or put on a command line.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: scripts/sign.sh FILE..." >&2; exit 2; }
if [ -z "${HOSTPROBE_SIGN_PFX:-}" ]; then
  echo "sign: no certificate given (HOSTPROBE_SIGN_PFX is not set): $# file(s) left unsigned" >&2
  exit 0
fi
[ -r "$HOSTPROBE_SIGN_PFX" ] || { echo "sign: cannot read $HOSTPROBE_SIGN_PFX" >&2; exit 1; }
if [ -z "${HOSTPROBE_SIGN_PASSWORD+set}" ]; then
  echo "sign: HOSTPROBE_SIGN_PASSWORD is not set (set it empty for a file without a password)" >&2
  exit 1
fi
command -v osslsigncode >/dev/null || { echo "sign: osslsigncode is missing: run scripts/setup.sh" >&2; exit 1; }

timestamp=()
[ -z "${HOSTPROBE_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$HOSTPROBE_SIGN_TIMESTAMP_URL")

for file in "$@"; do
  signed="$file.signing"
  # printf is the shell's own: the password appears in no process's arguments.
  if ! output=$(printf '%s' "$HOSTPROBE_SIGN_PASSWORD" |
                osslsigncode sign -pkcs12 "$HOSTPROBE_SIGN_PFX" -readpass - -h sha256 \
                  -n Hostprobe "${timestamp[@]}" -in "$file" -out "$signed" 2>&1); then
    rm -f "$signed"
    echo "sign: signing $file failed:" >&2
    echo "$output" >&2
    exit 1
  fi
  mv -f "$signed" "$file"
  echo "sign: signed $file"
done

if [ ${#timestamp[@]} -eq 0 ]; then
  expires=$(printf '%s' "$HOSTPROBE_SIGN_PASSWORD" |
            openssl pkcs12 -in "$HOSTPROBE_SIGN_PFX" -nokeys -clcerts -passin stdin 2>/dev/null |
            openssl x509 -noout -enddate 2>/dev/null | sed 's/^notAfter=//' || true)
  echo "sign: warning: no timestamp server (HOSTPROBE_SIGN_TIMESTAMP_URL is not set): these signatures" \
       "stop being valid when the certificate expires${expires:+ ($expires)}" >&2
fi
