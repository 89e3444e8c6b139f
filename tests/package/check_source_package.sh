#!/usr/bin/env bash
# Unpacks Skaldra's source package as someone rebuilding it would and checks that it is whole: it
# unpacks to the very files it was made of, with their contents and executable bits, and lintian
# finds no error or warning in it. It runs as root in a pristine Debian 12 root
# (scripts/test-package puts it there).
# Usage: check_source_package.sh <skaldra_*.dsc> <list_files.sh's list of the source's files>
set -euo pipefail
dsc=$1
expected=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "source package: $*"; }
[ -f "$dsc" ] || fail "no source package at $dsc"
[ -s "$expected" ] || fail "no list of the source's files at $expected"
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

apt-get update -qq
apt-get install -y -qq --no-install-recommends dpkg-dev lintian >"$work/tools.log" 2>&1 ||
  { cat "$work/tools.log" >&2; fail "installing dpkg-dev and lintian"; }

# dpkg-source checks the tarballs against the .dsc's sums as it unpacks them.
dpkg-source -x "$dsc" "$work/unpacked" >"$work/unpack.log" 2>&1 ||
  { cat "$work/unpack.log" >&2; fail "dpkg-source -x $dsc"; }
# .pc/ is where dpkg-source notes the patches it applied: no file of the source.
(cd "$work/unpacked" && find . -path ./.pc -prune -o ! -type d -printf '%P\0' | bash "$here/list_files.sh") \
  >"$work/unpacked.list"
if ! diff "$expected" "$work/unpacked.list" >"$work/differences"; then
  sed -n -e 's/^< /  the source has: /p' -e 's/^> /  the unpacked source has: /p' "$work/differences" >&2
  fail "$(basename "$dsc") does not unpack to the files it was made of"
fi
step "$(basename "$dsc") unpacks to the $(wc -l <"$expected") files it was made of"

lintian --fail-on error,warning "$dsc" || fail "lintian finds errors or warnings in $(basename "$dsc")"
step "lintian finds no error or warning in it"
