#!/usr/bin/env bash
# Lists files so that two trees can be compared: for each name on standard input (NUL-separated,
# relative to the current folder) whether the file is executable ("x" or "-"), its SHA-256 and the
# name, one line each, sorted by name. A name whose file is gone is left out, as a copy leaves it.
set -euo pipefail
while IFS= read -r -d '' name; do
  [ -f "$name" ] || continue
  if [ -x "$name" ]; then executable=x; else executable=-; fi
  sum=$(sha256sum <"$name")
  printf '%s %s %s\n' "$executable" "${sum%% *}" "$name"
done | LC_ALL=C sort -k 3
