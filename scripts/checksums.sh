#!/usr/bin/env bash
# Writes the checksum list of a release's files, SHA256SUMS, in the folder
# that holds them (every file there but the list and its signature), and
# signs it with GnuPG when a release key is given through the environment:
#   HOSTPROBE_RELEASE_GPG_KEY         the key to sign with: its fingerprint
#                                     (or anything gpg's --local-user takes)
#   HOSTPROBE_RELEASE_GPG_HOME        optional: the GnuPG home that holds it
#                                     (otherwise GNUPGHOME, or ~/.gnupg)
#   HOSTPROBE_RELEASE_GPG_PASSPHRASE  optional: its passphrase, for a key
#                                     that has one
# The signature is detached and ASCII-armoured: SHA256SUMS.asc, checked
# against the list before the script ends. With no HOSTPROBE_RELEASE_GPG_KEY
# it says so and writes the list alone.
#
#   scripts/checksums.sh DIR
#
# The passphrase reaches gpg through a pipe from the shell itself: it is
# never printed, written to a file or put on a command line. gpg-agent would
# keep it for its cache time and sign with it whatever passphrase came next,
# a wrong one too: the script has the agent forget the key's passphrase
# before signing and after.
set -euo pipefail

[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: scripts/checksums.sh DIR" >&2; exit 2; }
cd "$1"
# An old signature must never sit beside a new list.
rm -f SHA256SUMS SHA256SUMS.asc
files=()
for file in *; do
  [ -f "$file" ] && files+=("$file")
done
[ ${#files[@]} -gt 0 ] || { echo "checksums: $1 holds no files" >&2; exit 1; }
sha256sum -- "${files[@]}" >SHA256SUMS

if [ -z "${HOSTPROBE_RELEASE_GPG_KEY:-}" ]; then
  echo "checksums: no release key given (HOSTPROBE_RELEASE_GPG_KEY is not set): SHA256SUMS left unsigned" >&2
  exit 0
fi
command -v gpg >/dev/null || { echo "checksums: gpg is missing: run scripts/setup.sh" >&2; exit 1; }
[ -z "${HOSTPROBE_RELEASE_GPG_HOME:-}" ] || export GNUPGHOME="$HOSTPROBE_RELEASE_GPG_HOME"

passphrase=()
[ -z "${HOSTPROBE_RELEASE_GPG_PASSPHRASE+set}" ] || passphrase=(--pinentry-mode loopback --passphrase-fd 0)
# Has the agent forget the passphrase of each of the key's parts (by their
# keygrips), when this run gives one.
forget_passphrase() {
  local keygrip
  [ ${#passphrase[@]} -gt 0 ] || return 0
  for keygrip in $(gpg --batch --with-colons --with-keygrip --list-secret-keys -- "$HOSTPROBE_RELEASE_GPG_KEY" \
                     2>/dev/null | awk -F: '/^grp/ { print $10 }'); do
    gpg-connect-agent "CLEAR_PASSPHRASE --mode=normal $keygrip" /bye >/dev/null 2>&1 || true
  done
}
forget_passphrase
trap forget_passphrase EXIT
# printf is the shell's own: the passphrase appears in no process's arguments.
if ! output=$(printf '%s' "${HOSTPROBE_RELEASE_GPG_PASSPHRASE:-}" |
              gpg --batch --yes "${passphrase[@]}" --local-user "$HOSTPROBE_RELEASE_GPG_KEY" \
                --armor --detach-sign --output SHA256SUMS.asc SHA256SUMS 2>&1) ||
   ! gpg --batch --verify SHA256SUMS.asc SHA256SUMS >/dev/null 2>&1; then
  rm -f SHA256SUMS.asc
  echo "checksums: signing SHA256SUMS with $HOSTPROBE_RELEASE_GPG_KEY failed:" >&2
  echo "$output" >&2
  exit 1
fi
echo "checksums: signed SHA256SUMS with $HOSTPROBE_RELEASE_GPG_KEY: SHA256SUMS.asc"
