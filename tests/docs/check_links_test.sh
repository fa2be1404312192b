#!/usr/bin/env bash
# The link checker on a fixture (fixture/): the links that lead somewhere
# pass, and each broken one is reported on its line, as expected.txt lists
# them, with exit code 1.
set -uo pipefail
cd "$(dirname "$0")/fixture"
output=$(bash ../check_links.sh guide.md sub/page.md)
status=$?
if ! diff -u expected.txt - <<<"$output"; then
  echo "The checker's report (+) differs from the broken links expected (-)" >&2
  exit 1
fi
if [ "$status" -ne 1 ]; then
  echo "The checker ended with exit code $status, not 1, for broken links" >&2
  exit 1
fi
