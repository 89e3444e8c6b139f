#!/usr/bin/env bash
# Compiles the Windows resource script, as CMake wrote it, with the MinGW resource compiler and reads
# the result back: the program file's icon must be the bolt's two images and its version record must
# give the project's version, in numbers and in words, and its maker.
# Usage: check_windows_resources.sh <source dir> <skaldra.rc> <version> <maker>
set -euo pipefail
source_dir=$1
script=$2
version=$3
maker=$4
IFS=. read -r major minor <<<"$version"
numbers="$((10#$major)), $((10#$minor)), 0, 0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The host's C preprocessor stands in for the MinGW compiler driver, which is not needed here.
x86_64-w64-mingw32-windres --preprocessor=cpp --include-dir "$source_dir" -O res \
  -o "$work/skaldra.res" "$script"
x86_64-w64-mingw32-windres -i "$work/skaldra.res" -O rc -o "$work/decompiled.rc"

grep -Fq "FILEVERSION $numbers" "$work/decompiled.rc" || fail "numeric file version is not $numbers"
grep -Fq "PRODUCTVERSION $numbers" "$work/decompiled.rc" || fail "numeric product version is not $numbers"
grep -Fq "VALUE \"FileVersion\", \"$version\"" "$work/decompiled.rc" || fail "FileVersion is not $version"
grep -Fq "VALUE \"ProductVersion\", \"$version\"" "$work/decompiled.rc" || fail "ProductVersion is not $version"
grep -Fq "VALUE \"CompanyName\", \"$maker\"" "$work/decompiled.rc" || fail "CompanyName is not $maker"
# One icon group holding exactly a 32 x 32 and a 16 x 16 image of 16 colours, 4 bits per pixel.
[ "$(grep -c 'RT_GROUP_ICON' "$work/decompiled.rc")" = 1 ] || fail "not one icon group"
grep -Fq '"\040\040\020\000", 1, 4' "$work/decompiled.rc" || fail "no 32 x 32 16-colour image"
grep -Fq '"\020\020\020\000", 1, 4' "$work/decompiled.rc" || fail "no 16 x 16 16-colour image"
grep -Fq 'Has 2 elements' "$work/decompiled.rc" || fail "the icon group does not hold two images"
echo "windows resources: ok"
