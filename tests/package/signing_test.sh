#!/usr/bin/env bash
# scripts/sign.sh with a throw-away certificate made here by openssl: signs
# copies of the two programs and of the installer package, and each signature
# verifies against that certificate (and not against another); without a
# timestamp server it warns that the signatures end with the certificate.
# Without a certificate, with a wrong password or with a timestamp server
# that does not answer, no file changes. The password is never in the
# output.
#
# Then scripts/checksums.sh with throw-away GnuPG keys made here: the
# checksum list it writes checks the files, and its detached signature,
# SHA256SUMS.asc, verifies with the release key's public key (and not with
# another, nor for a changed list). Without a key, with a wrong passphrase
# (right after a run with the right one, and while the agent holds the right
# one from a signing of its own) or with a key the GnuPG home lacks, there is no signature (not even an old
# one), and the agent keeps no passphrase after a run. The passphrase is
# never in the output; no GnuPG agent is left running.
#
# Last, a signed release of this tree, as scripts/release.sh makes one for
# each architecture (scripts/pack.sh, then scripts/checksums.sh): every
# program and hostprobe.dll in the archives and in the package, and the
# package itself, verify; the symbols archive holds the DLL's map; the
# checksum list's signature verifies; the tree's own programs and DLL stay
# unsigned.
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
  # A signature without a timestamp: a warning with the certificate's end.
  warned=no
  [[ "$output" != *"warning: no timestamp server"*"expires ($(openssl x509 -in signer.pem -noout -enddate |
                                                               sed 's/^notAfter=//'))"* ]] || warned=yes
  if [ "$signed" = yes ] && [ -z "$timestamp" ]; then
    [ "$warned" = yes ] || fail "$name: no warning that the signatures end with the certificate:"$'\n'"$output"
  else
    [ "$warned" = no ] || fail "$name: a warning about a timestamp, though nothing was signed without one"
  fi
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

# --- The signed checksum list -----------------------------------------------
# Throw-away GnuPG keys, valid for a day, each in a home of its own: the
# release key, with a passphrase, and another. The homes lie in a short
# temporary folder (an agent's socket path has to fit in 107 bytes); every
# home's agent is stopped at the end, and the folder removed.
gpg_root=$(mktemp -d)
gpg_homes=()
stop_gpg_agents() {
  local home
  for home in "${gpg_homes[@]}"; do GNUPGHOME="$home" gpgconf --kill all >/dev/null 2>&1 || true; done
  rm -rf "$gpg_root"
}
trap stop_gpg_agents EXIT
# Each home's agent keeps a passphrase it was given for its default time,
# as a release maker's does.
new_gpg_home() { # name
  mkdir -m 700 "$gpg_root/$1"
  gpg_homes+=("$gpg_root/$1")
}
passphrase="a 'release' \$passphrase; \"quoted\""
make_key() { # name passphrase
  new_gpg_home "$1"
  GNUPGHOME="$gpg_root/$1" gpg --batch --pinentry-mode loopback --passphrase "$2" \
    --quick-gen-key "Hostprobe test $1 <$1@example.invalid>" ed25519 sign 1d 2>/dev/null
  GNUPGHOME="$gpg_root/$1" gpg --batch --export "$1@example.invalid" >"$1.pub"
}
fingerprint() {
  GNUPGHOME="$gpg_root/$1" gpg --batch --with-colons --list-keys 2>/dev/null |
    awk -F: '/^fpr/ && !found { print $10; found = 1 }'
}
make_key release "$passphrase"
make_key stranger ""
release_key=$(fingerprint release)
stranger_key=$(fingerprint stranger)
# Where an administrator verifies: a GnuPG home holding one public key.
for key in release stranger; do
  new_gpg_home "verify-$key"
  GNUPGHOME="$gpg_root/verify-$key" gpg --batch --import "$key.pub" 2>/dev/null
done
gpg_verifies() { # public key, folder
  GNUPGHOME="$gpg_root/verify-$1" gpg --batch --verify "$2/SHA256SUMS.asc" "$2/SHA256SUMS" >/dev/null 2>&1
}

# Runs checksums.sh on a fresh folder of a few release files, beside an old
# signature, with only the given settings in its environment.
sum_files() { # key home passphrase
  rm -rf sums && mkdir sums
  printf 'installer\n' >sums/Hostprobe-1.0.0-win64.msi
  printf 'programs\n' >sums/Hostprobe-1.0.0-win64.zip
  printf 'a name with spaces\n' >"sums/Hostprobe SDK.zip"
  printf 'an old signature\n' >sums/SHA256SUMS.asc
  (
    unset HOSTPROBE_RELEASE_GPG_KEY HOSTPROBE_RELEASE_GPG_HOME HOSTPROBE_RELEASE_GPG_PASSPHRASE
    [ -z "$1" ] || export HOSTPROBE_RELEASE_GPG_KEY="$1"
    [ -z "$2" ] || export HOSTPROBE_RELEASE_GPG_HOME="$2"
    [ -z "$3" ] || export HOSTPROBE_RELEASE_GPG_PASSPHRASE="$3"
    "$SOURCE_DIR/scripts/checksums.sh" sums
  )
}

# Signs with the release key's passphrase outside checksums.sh, so that
# gpg-agent holds it, and checks that it does: gpg itself then signs with a
# wrong one.
warm_agent() {
  printf '%s' "$passphrase" |
    GNUPGHOME="$gpg_root/release" gpg --batch --yes --pinentry-mode loopback --passphrase-fd 0 \
      --local-user "$release_key" --detach-sign --output warm.sig "$work/signer.pem" >/dev/null 2>&1 &&
    printf 'not the passphrase' |
    GNUPGHOME="$gpg_root/release" gpg --batch --yes --pinentry-mode loopback --passphrase-fd 0 \
      --local-user "$release_key" --detach-sign --output warm.sig "$work/signer.pem" >/dev/null 2>&1
}

# name | key | GnuPG home | passphrase | exit status | signed | the agent holding the passphrase first
while IFS='|' read -r name key home pass expected signed warm; do
  if [ "$warm" = yes ]; then
    warm_agent || fail "checksums, $name: gpg-agent does not hold the passphrase for the case"
  fi
  status=0
  output=$(sum_files "$key" "$home" "$pass" 2>&1) || status=$?
  [ "$status" = "$expected" ] || fail "checksums, $name: exit status $status, not $expected:"$'\n'"$output"
  [[ "$output" != *"$passphrase"* ]] || fail "checksums, $name: the passphrase is in the output"
  listed=$(cd sums && sha256sum --check --strict SHA256SUMS 2>&1) ||
    fail "checksums, $name: SHA256SUMS does not check the files:"$'\n'"$listed"
  [ "$(grep -c . sums/SHA256SUMS)" = 3 ] || fail "checksums, $name: SHA256SUMS does not list the 3 files"
  if [ "$signed" = no ]; then
    [ ! -e sums/SHA256SUMS.asc ] || fail "checksums, $name: there is a SHA256SUMS.asc"
    continue
  fi
  gpg_verifies release sums || fail "checksums, $name: SHA256SUMS.asc does not verify with the release key"
  ! gpg_verifies stranger sums || fail "checksums, $name: SHA256SUMS.asc verifies with another key"
  echo "0000  Hostprobe-1.0.0-win64.msi" >>sums/SHA256SUMS
  ! gpg_verifies release sums || fail "checksums, $name: SHA256SUMS.asc verifies a changed list"
  # The agent forgot the passphrase: a wrong one does not sign.
  ! printf 'not the passphrase' |
    GNUPGHOME="$gpg_root/release" gpg --batch --yes --pinentry-mode loopback --passphrase-fd 0 \
      --local-user "$release_key" --detach-sign --output sums/test.sig sums/SHA256SUMS >/dev/null 2>&1 ||
    fail "checksums, $name: the agent still holds the passphrase after the run"
done <<CASES
no key||||0|no|no
signed|$release_key|$gpg_root/release|$passphrase|0|yes|no
wrong passphrase, right after the right one|$release_key|$gpg_root/release|not the passphrase|1|no|no
wrong passphrase, the agent holding the right one|$release_key|$gpg_root/release|not the passphrase|1|no|yes
signed again|$release_key|$gpg_root/release|$passphrase|0|yes|no
a key the home lacks|$stranger_key|$gpg_root/release|$passphrase|1|no|no
CASES

# --- A signed release -------------------------------------------------------
# The release files of this tree, signed with the throw-away certificate and
# key. The certificate goes to the packing through the environment, as the
# release command gives it.
status=0
output=$(HOSTPROBE_SIGN_PFX="$work/signer.pfx" HOSTPROBE_SIGN_PASSWORD="$password" \
           "$SOURCE_DIR/scripts/pack.sh" "$BUILD_DIR" release 2>&1) || status=$?
[ "$status" = 0 ] || fail "pack.sh with a certificate: exit status $status:"$'\n'"$output"
status=0
output=$(HOSTPROBE_RELEASE_GPG_KEY="$release_key" HOSTPROBE_RELEASE_GPG_HOME="$gpg_root/release" \
           HOSTPROBE_RELEASE_GPG_PASSPHRASE="$passphrase" "$SOURCE_DIR/scripts/checksums.sh" release 2>&1) || status=$?
[ "$status" = 0 ] || fail "checksums.sh of the release: exit status $status:"$'\n'"$output"
gpg_verifies release release || fail "the release's SHA256SUMS.asc does not verify with the release key"
(cd release && sha256sum --check --strict --quiet SHA256SUMS) || fail "the release's SHA256SUMS does not check its files"
# Every program and DLL in the archives and in the package, and the package.
mkdir unpacked
for archive in release/*.zip; do
  (mkdir "unpacked/${archive##*/}" && cd "unpacked/${archive##*/}" && cmake -E tar xf "../../$archive")
done
for package in release/*.msi; do
  verifies "$package" signer.pem || fail "$package does not verify"
  (mkdir "unpacked/${package##*/}" && cd "unpacked/${package##*/}" && msiextract "../../$package" >/dev/null)
done
signed_files=$(find unpacked \( -iname '*.exe' -o -iname '*.dll' \) | sort)
echo "$signed_files" | grep -q 'SDK-.*/bin/hostprobe\.dll$' || fail "the SDK archive holds no bin/hostprobe.dll"
[ "$(echo "$signed_files" | grep -c '\.msi/')" = 2 ] || fail "the package holds not two programs:"$'\n'"$signed_files"
while read -r file; do
  verifies "$file" signer.pem || fail "$file, in the signed release, does not verify"
done <<<"$signed_files"
find unpacked -path '*-symbols.zip/bin/hostprobe.dll.map' | grep -q . || fail "the symbols archive holds no hostprobe.dll.map"
for file in "$BUILD_DIR"/bin/HostprobeDemo.exe "$BUILD_DIR"/bin/hostprobe.exe "$BUILD_DIR"/bin/hostprobe.dll; do
  ! verifies "$file" signer.pem || fail "the tree's $file was signed"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Signed ${#files[@]} files with a throw-away certificate, a checksum list with a throw-away key, and a" \
     "release of this tree with both; each signature verifies."
