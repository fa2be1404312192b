#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt: the licences of the run-time libraries that
# the MinGW-w64 toolchain links into HostprobeDemo.exe and hostprobe.exe, as
# the Debian packages that ship them state them on this machine. Run it again
# when the toolchain changes, and commit the result.
#
#   scripts/notices.sh
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)

mingw_copyright=/usr/share/doc/mingw-w64-common/copyright
gcc_copyright=/usr/share/doc/gcc-mingw-w64-base/copyright
gpl3=/usr/share/common-licenses/GPL-3
stl_header=$(ls /usr/lib/gcc/i686-w64-mingw32/*-posix/include/c++/bits/stl_vector.h | tail -n 1)
for file in "$mingw_copyright" "$gcc_copyright" "$gpl3" "$stl_header"; do
  [ -r "$file" ] || { echo "notices: $file is missing: run scripts/setup.sh" >&2; exit 1; }
done

version() { dpkg-query -W -f='${Version}' "$1"; }
rule() { printf '\n%s\n%s\n\n' "$(printf '=%.0s' {1..78})" "$1"; }

{
  cat <<TEXT
Hostprobe: third-party notices

HostprobeDemo.exe and hostprobe.exe are built with the MinGW-w64 GCC
toolchain and carry, linked in statically, parts of these libraries:

  1. the MinGW-w64 C run time (start-up code, libmingw32, libmingwex) and
     winpthreads, the POSIX threads library for Windows: the mingw-w64
     project (Debian package mingw-w64-i686-dev / mingw-w64-x86-64-dev
     $(version mingw-w64-i686-dev));
  2. libstdc++, the GNU C++ library, and libgcc, the GCC run-time library:
     the Free Software Foundation, under the GNU General Public License,
     version 3, with the GCC Runtime Library Exception, version 3.1 (Debian
     package g++-mingw-w64-i686-posix / g++-mingw-w64-x86-64-posix
     $(version g++-mingw-w64-i686-posix)). Under the exception, a
     program compiled by GCC may be conveyed under terms of its own
     choosing; Hostprobe's are in LICENSE.

The static libraries of the Hostprobe SDK hold Hostprobe's own code only; a
program built with them links the same run-time libraries from its own
toolchain.

The texts below are taken from the copyright files of those Debian packages
and from the libraries' own sources.
TEXT

  rule "1. The MinGW-w64 C run time and winpthreads (from $mingw_copyright)"
  awk -f "$ROOT/scripts/notices.awk" "$mingw_copyright"

  rule "2. libstdc++ and libgcc (from $gcc_copyright)"
  sed -n '/^GCC is Copyright (C)/,/^The libbacktrace library/p' "$gcc_copyright" | sed '$d'
  sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/^libquadmath\//p' "$gcc_copyright" | sed '$d'
  echo "Parts of libstdc++ also carry these notices (from its header bits/stl_vector.h):"
  echo
  sed -n '/^ \* Copyright (c) 1994$/,/^ \*\/$/p' "$stl_header" | sed '$d; s/^ \* \{0,1\}//'

  rule "3. The GNU General Public License, version 3 (from $gpl3)"
  cat "$gpl3"
} | sed 's/[ \t]*$//' >"$ROOT/THIRD-PARTY-NOTICES.txt"
echo "Wrote $ROOT/THIRD-PARTY-NOTICES.txt"
