#!/usr/bin/env bash
# Unpacks Skaldra's source package as someone rebuilding it would and checks that it is whole: it
# unpacks to the very files it was made of, with their contents and executable bits, and lintian
# finds no error or warning in it; and that its Build-Depends are all a build needs: built from it by
# a user without root and with no network, the package passes its tests and comes out the same byte
# for byte as the package given, or, where that was built with other versions of the build's
# packages, as a second build here. It runs as root in a pristine Debian 12 root
# (scripts/test-package puts it there).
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
# Builds the package in the folder $1 of the rebuilder's home, from the source package alone.
rebuild() {
  as_rebuilder "mkdir $1 && cd $1 && dpkg-source -x ../$(basename "$dsc") source && cd source && dpkg-buildpackage -us -uc -b" \
    >"$work/rebuild-$1.log" 2>&1 || { tail -n 60 "$work/rebuild-$1.log" >&2; fail "the package does not build from $(basename "$dsc")"; }
  grep -q -- '--label-regex' "$work/rebuild-$1.log" && grep -q '100% tests passed' "$work/rebuild-$1.log" ||
    { tail -n 60 "$work/rebuild-$1.log" >&2; fail "the build from $(basename "$dsc") did not pass its tests"; }
  [ -f "$builder_home/$1/$(basename "$deb")" ] || fail "the build from $(basename "$dsc") made no $(basename "$deb")"
}
rebuild first
rebuilt=$builder_home/first/$(basename "$deb")
step "built from it as a user without network; its tests passed"
# The same source built with the same versions of what building installs gives the same bytes, in
# whatever folder. Where the package given was built with other versions (on a machine whose
# packages are older or newer than this root's), its bytes do not tell: then the package is built
# a second time here, in another folder, and the two must agree.
build_packages() { sed -n '/^Installed-Build-Depends:/,/^[^ ]/ s/^ \([^ ]* ([^)]*)\).*/\1/p' "$1"; }
given_info=${deb%.deb}.buildinfo
[ -f "$given_info" ] || fail "no $(basename "$given_info") beside $(basename "$deb")"
if diff <(build_packages "$given_info") <(build_packages "${rebuilt%.deb}.buildinfo") >"$work/build-packages.diff"; then
  cmp "$deb" "$rebuilt" >/dev/null ||
    fail "the package built from $(basename "$dsc") differs from $(basename "$deb"), built with the same packages"
  step "the package built from it is the same as $(basename "$deb"), byte for byte"
else
  count=$(grep -c '^<' "$work/build-packages.diff" || true)
  others=$(grep '^<' "$work/build-packages.diff" | sed 's/^< //' | cut -d' ' -f1 | head -n 5 | tr '\n' ' ')
  rebuild second
  cmp "$rebuilt" "$builder_home/second/$(basename "$deb")" >/dev/null ||
    fail "two builds from $(basename "$dsc") in this root give different packages"
  step "$(basename "$deb") was built with $count of the build's packages other than here, or in other versions (${others% }...); two builds here, in two folders, give the same package byte for byte"
fi
