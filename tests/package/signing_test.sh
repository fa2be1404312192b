#!/usr/bin/env bash
# scripts/sign.sh with a throw-away certificate made here by openssl: signs
# copies of the two programs and of the installer package, and each signature
# verifies against that certificate (and not against another). Without a
# certificate, with a wrong password or with a timestamp server that does not
# answer, no file changes. The password is never in the output.
#
# Run by ctest with BUILD_DIR, CONFIG, SOURCE_DIR, WIXL, VERSION, ARCH,
# MANUFACTURER and WINE set in the environment, with the Wine server running.
set -euo pipefail

work="$BUILD_DIR/tests/package/signing_test"
rm -rf "$work"
mkdir -p "$work/original"
cd "$work"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Throw-away code-signing certificates, valid for two days.
password="it's a \$secret; \"word\""
make_certificate() { # name
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Hostprobe test $1" \
    -addext extendedKeyUsage=codeSigning -keyout "$1.key" -out "$1.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$1.key" -in "$1.pem" -out "$1.pfx" -passout env:password
}
export password
make_certificate signer
make_certificate stranger

# The two programs and an installer package of them, made here.
cmake -DBUILD_DIR="$BUILD_DIR" -DCONFIG="$CONFIG" -DVERSION="$VERSION" -DARCH="$ARCH" \
      -DWORK_DIR="$work/msi" -DOUTPUT="$work/original/Hostprobe-$VERSION.msi" -DWIXL="$WIXL" \
      -DMANUFACTURER="$MANUFACTURER" -P "$SOURCE_DIR/packaging/msi.cmake" >msi.log 2>&1 ||
  { cat msi.log >&2; exit 1; }
cp "$BUILD_DIR/bin/HostprobeDemo.exe" "$BUILD_DIR/bin/hostprobe.exe" original/
files=(original/*)

# Runs sign.sh on fresh copies with only the given settings in its environment.
sign_copies() { # PFX password timestamp-server
  rm -rf files && cp -r original files
  (
    unset HOSTPROBE_SIGN_PFX HOSTPROBE_SIGN_PASSWORD HOSTPROBE_SIGN_TIMESTAMP_URL
    [ -z "$1" ] || export HOSTPROBE_SIGN_PFX="$1"
    [ -z "$2" ] || export HOSTPROBE_SIGN_PASSWORD="$2"
    [ -z "$3" ] || export HOSTPROBE_SIGN_TIMESTAMP_URL="$3"
    "$SOURCE_DIR/scripts/sign.sh" files/*
  )
}
verifies() { # file certificate
  osslsigncode verify -CAfile "$2" -in "$1" 2>&1 | grep -x 'Succeeded' >/dev/null
}

# name | PFX | password | timestamp server | exit status | signed
while IFS='|' read -r name pfx pass timestamp expected signed; do
  status=0
  output=$(sign_copies "$pfx" "$pass" "$timestamp" 2>&1) || status=$?
  [ "$status" = "$expected" ] || fail "$name: exit status $status, not $expected:"$'\n'"$output"
  [[ "$output" != *"$password"* ]] || fail "$name: the password is in the output"
  if [ "$signed" = no ]; then
    diff -r original files >/dev/null || fail "$name: a file changed"
    continue
  fi
  for file in files/*; do
    verifies "$file" signer.pem || fail "$name: $file does not verify against the signing certificate"
    ! verifies "$file" stranger.pem || fail "$name: $file verifies against another certificate"
  done
  # Signed, they still work: the program runs, the package reads.
  "$WINE" files/hostprobe.exe --version </dev/null >/dev/null 2>&1 || fail "$name: the signed hostprobe.exe does not run"
  msiinfo export files/Hostprobe-*.msi Property | grep '^ProductName\sHostprobe' >/dev/null ||
    fail "$name: the signed package cannot be read"
done <<CASES
no certificate||||0|no
signed|signer.pfx|$password||0|yes
wrong password|signer.pfx|not the password||1|no
timestamp server not answering|signer.pfx|$password|http://127.0.0.1:9/|1|no
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Signed ${#files[@]} files with a throw-away certificate; each signature verifies."
