#!/usr/bin/env bash
# Installs the built program into a scratch DESTDIR as a distribution would, checks that every file
# lands where the desktop looks for it and passes the freedesktop validators, then uninstalls.
# Usage: check_install.sh <build dir> <desktop id> <version> <maker>
set -euo pipefail
build=$1
id=$2
version=$3
maker=$4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The component keeps the manifest of a real install (install_manifest.txt) untouched.
DESTDIR=$stage cmake --install "$build" --prefix /usr --component Unspecified >/dev/null
root=$stage/usr

[ -x "$root/bin/skaldra" ] || fail "bin/skaldra is not installed"
desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "$id.desktop is not installed"
[ -f "$metainfo" ] || fail "$id.metainfo.xml is not installed"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$metainfo" >&2 || true
  fail "appstreamcli rejects $id.metainfo.xml"
}

# The entry starts the installed program and names the installed icon.
grep -qx "Exec=skaldra" "$desktop" || fail "Exec is not the installed program"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $id.desktop"
# The metainfo gives the program's own version and maker.
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo's release is not $version"
grep -qF "<developer_name>$maker</developer_name>" "$metainfo" || fail "metainfo's developer is not $maker"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "${size}x${size} icon is not a PNG"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "${size}x${size} icon is $(png_size "$icon")"
done

# Uninstalling removes every file the install put in place.
DESTDIR=$stage cmake -DMANIFEST="$build/install_manifest_Unspecified.txt" \
  -P "$(dirname "$0")/../../app/Uninstall.cmake" >/dev/null
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "uninstall left: $left"
echo "install and uninstall: ok"
