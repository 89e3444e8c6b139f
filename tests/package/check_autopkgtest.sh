#!/usr/bin/env bash
# Runs the package's own tests (debian/tests) on the upload as Debian's test machines run them,
# with autopkgtest, here on the root it runs in (its null runner), as a user. It runs as root in a
# pristine Debian 12 root (scripts/test-package puts it there).
# Usage: check_autopkgtest.sh <skaldra_*.changes>
set -euo pipefail
changes=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$changes" ] || fail "no upload at $changes"
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

apt-get update -qq
apt-get install -y -qq --no-install-recommends autopkgtest >"$work/tools.log" 2>&1 ||
  { cat "$work/tools.log" >&2; fail "installing autopkgtest"; }
useradd --create-home tester
# autopkgtest installs the upload's package and what its tests depend on, then runs them as tester.
if ! autopkgtest --user=tester --output-dir "$work/out" "$changes" -- null >"$work/autopkgtest.log" 2>&1; then
  cat "$work/autopkgtest.log" >&2
  fail "autopkgtest fails on $(basename "$changes")"
fi
awk '/^smoke/ && !seen[$0]++ { print "autopkgtest: " $0 }' "$work/out/log"
echo "autopkgtest: summary: $(tr '\n' ' ' <"$work/out/summary")"
