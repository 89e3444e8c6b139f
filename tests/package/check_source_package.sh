#!/usr/bin/env bash
# Unpacks Skaldra's source package as someone rebuilding it would and checks that it is whole: it
# unpacks to the very files it was made of, with their contents and executable bits, and lintian
# finds no error or warning in it; and that its Build-Depends are all a build needs: built from it by
# a user without root and with no network, the package passes its tests and, built with the same
# versions of the build's packages as the package given, comes out the same byte for byte. It runs as
# root in a pristine Debian 12 root (scripts/test-package puts it there).
# Usage: check_source_package.sh <skaldra_*.dsc> <list_files.sh's list of the source's files> <skaldra_*.deb>
set -euo pipefail
dsc=$1
expected=$2
deb=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "source package: $*"; }
[ -f "$dsc" ] || fail "no source package at $dsc"
[ -s "$expected" ] || fail "no list of the source's files at $expected"
[ -f "$deb" ] || fail "no package at $deb"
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

# Building: what Build-Depends names (with build-essential) is installed, then a user builds the
# package from the source package alone, where nothing can be fetched.
apt-get build-dep -y -qq "$work/unpacked" >"$work/build-dep.log" 2>&1 ||
  { cat "$work/build-dep.log" >&2; fail "apt-get build-dep"; }
useradd --create-home rebuilder
builder_home=/home/rebuilder
cp "$dsc" $(sed -n '/^Files:/,/^[^ ]/ s/^ [0-9a-f]\{32\} [0-9]* //p' "$dsc" | sed "s|^|$(dirname "$dsc")/|") "$builder_home/"
chown -R rebuilder: "$builder_home"
as_rebuilder() {
  unshare --net -- setpriv --reuid=rebuilder --regid=rebuilder --init-groups -- env -i HOME="$builder_home" \
    PATH=/usr/bin:/bin LANG=C.UTF-8 DEB_BUILD_OPTIONS="parallel=$(nproc)" bash -c "cd \"\$HOME\" && $1"
}
as_rebuilder "dpkg-source -x $(basename "$dsc") source && cd source && dpkg-buildpackage -us -uc -b" \
  >"$work/rebuild.log" 2>&1 || { tail -n 60 "$work/rebuild.log" >&2; fail "the package does not build from $(basename "$dsc")"; }
grep -q -- '--label-regex' "$work/rebuild.log" && grep -q '100% tests passed' "$work/rebuild.log" ||
  { tail -n 60 "$work/rebuild.log" >&2; fail "the build from $(basename "$dsc") did not pass its tests"; }
rebuilt=$builder_home/$(basename "$deb")
[ -f "$rebuilt" ] || fail "the build from $(basename "$dsc") made no $(basename "$deb")"
step "built from it as a user without network; its tests passed"
# The same source built with the same versions of what building installs gives the same bytes. A
# machine whose packages are older than this root's (a long-lived one, not a pristine root) built
# the package given with other compilers and headers: there the bytes may differ, and do not tell.
build_packages() { sed -n '/^Installed-Build-Depends:/,/^[^ ]/ s/^ \([^ ]* ([^)]*)\).*/\1/p' "$1"; }
given_info=${deb%.deb}.buildinfo
rebuilt_info=${rebuilt%.deb}.buildinfo
[ -f "$given_info" ] || fail "no $(basename "$given_info") beside $(basename "$deb")"
if ! diff <(build_packages "$given_info") <(build_packages "$rebuilt_info") >"$work/build-packages.diff"; then
  step "$(basename "$deb") was built with other versions of $(grep -c '^<' "$work/build-packages.diff") of the build's packages: the bytes are not compared"
else
  cmp "$deb" "$rebuilt" >/dev/null || fail "the package built from $(basename "$dsc") differs from $(basename "$deb"), built with the same packages"
  step "the package built from it is the same as $(basename "$deb"), byte for byte"
fi
