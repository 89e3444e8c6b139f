#!/usr/bin/env bash
# Compiles the Windows resource script with the MinGW resource compiler and reads the result back:
# the program file's icon must be the bolt's two images and its version record must say 1.01.
# Usage: check_windows_resources.sh <source dir>
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The host's C preprocessor stands in for the MinGW compiler driver, which is not needed here.
x86_64-w64-mingw32-windres --preprocessor=cpp --include-dir "$source_dir" -O res \
  -o "$work/skaldra.res" "$source_dir/app/skaldra.rc"
x86_64-w64-mingw32-windres -i "$work/skaldra.res" -O rc -o "$work/decompiled.rc"

grep -Eq 'FILEVERSION 1, 1, 0, 0' "$work/decompiled.rc" || fail "numeric file version"
grep -Eq 'PRODUCTVERSION 1, 1, 0, 0' "$work/decompiled.rc" || fail "numeric product version"
grep -Eq 'VALUE "FileVersion", "1.01"' "$work/decompiled.rc" || fail "FileVersion is not 1.01"
grep -Eq 'VALUE "ProductVersion", "1.01"' "$work/decompiled.rc" || fail "ProductVersion is not 1.01"
# One icon group holding exactly a 32 x 32 and a 16 x 16 image of 16 colours, 4 bits per pixel.
[ "$(grep -c 'RT_GROUP_ICON' "$work/decompiled.rc")" = 1 ] || fail "not one icon group"
grep -Fq '"\040\040\020\000", 1, 4' "$work/decompiled.rc" || fail "no 32 x 32 16-colour image"
grep -Fq '"\020\020\020\000", 1, 4' "$work/decompiled.rc" || fail "no 16 x 16 16-colour image"
grep -Fq 'Has 2 elements' "$work/decompiled.rc" || fail "the icon group does not hold two images"
echo "windows resources: ok"
