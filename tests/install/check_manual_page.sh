#!/usr/bin/env bash
# The manual page is clean to mandoc's lint and names every option the program's --help lists.
# Usage: check_manual_page.sh <manual page> <program>
set -euo pipefail
page=$1
program=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

mandoc -T lint "$page" || fail "mandoc -T lint finds faults in $(basename "$page")"
options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | grep -oE '^ +-[^ ].*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "$program --help lists no options"
rendered=$(mandoc -T utf8 "$page" | sed -e 's/.\x08//g')
synopsis=$(sed -n '/^SYNOPSIS/,/^[A-Z]/p' <<<"$rendered")
described=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$rendered")
for option in $options; do
  grep -qF -- "$option" <<<"$synopsis" || fail "the manual's synopsis lacks $option"
  grep -qE -- "(^|[ ,])$option(,|\$)" <<<"$described" || fail "the manual's options do not describe $option"
done
echo "manual page: clean, with $(wc -w <<<"$options") options"
