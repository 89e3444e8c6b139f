#!/usr/bin/env bash
# The Debian files agree with the rest of the tree: debian/control builds with the building part of
# scripts/packages, debian/changelog's newest entry packages the version CMake builds for the
# Debian release scripts/pristine tries it on, the maker CMake names maintains the package and
# holds its copyright, and a package outside main says why.
# Usage: check_debian_files.sh <source dir> <project version> <maker>
set -euo pipefail
source_dir=$1
version=$2
maker=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$source_dir"

# Build-Depends' names, without versions, architectures or build profiles; debhelper-compat is a
# name debhelper provides.
build_depends=$(sed -e '/^#/d' debian/control |
  awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next } on && /^[ \t]/ { print; next } { on = 0 }' |
  tr ',' '\n' | sed -e 's/[([<].*//' -e 's/[[:space:]]//g' -e '/^$/d' -e 's/^debhelper-compat$/debhelper/' | sort)
[ -n "$build_depends" ] || fail "debian/control has no Build-Depends"
building=$(sed -n -e '/^# Building/,/^# [A-Z]/p' scripts/packages | sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' |
  grep -vx build-essential | sort)
[ -n "$building" ] || fail "scripts/packages has no building part"
if [ "$build_depends" != "$building" ]; then
  diff <(echo "$build_depends") <(echo "$building") | sed -n 's/^</  only in Build-Depends:/p; s/^>/  only in scripts\/packages:/p' >&2
  fail "debian/control's Build-Depends and the building part of scripts/packages differ"
fi

packaged=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "${packaged%-*}" = "$version" ] || fail "debian/changelog packages $packaged, the program is $version"
maintainer=$(sed -n 's/^Maintainer:[[:space:]]*//p' debian/control)
[ "${maintainer% <*}" = "$maker" ] || fail "debian/control's Maintainer is '$maintainer', the maker is $maker"
changed_by=$(dpkg-parsechangelog -l debian/changelog -S Maintainer)
[ "$changed_by" = "$maintainer" ] || fail "debian/changelog is signed by '$changed_by', not the Maintainer '$maintainer'"
grep -Eq "^Copyright: [0-9]{4}(-[0-9]{4})? $maker\$" debian/copyright || fail "debian/copyright does not give the copyright to $maker"

# The newest entry is for the Debian release the package is built and tried on.
suite=$(sed -n 's/^suite=//p' scripts/pristine)
[ -n "$suite" ] || fail "scripts/pristine names no Debian release"
distribution=$(dpkg-parsechangelog -l debian/changelog -S Distribution)
[ "$distribution" = "$suite" ] || fail "debian/changelog's newest entry is for $distribution, the package is tried on $suite"
# A package outside main says why in debian/copyright's header; lintian only mentions it.
section=$(sed -n 's/^Section:[[:space:]]*//p' debian/control | head -n 1)
case $section in
  contrib/* | non-free/*)
    awk '/^$/ { exit } /^(Comment|Disclaimer):/ { found = 1 } END { exit !found }' debian/copyright ||
      fail "debian/copyright's header does not say why the package is in ${section%%/*}"
    ;;
esac
echo "Debian files: ok"
