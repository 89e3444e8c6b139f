#!/usr/bin/env bash
# Runs a test as an ordinary user, as the program a user starts: run as root (scripts/test and CI
# are), it becomes the user nobody, with a home of its own; run as a user, it stays that user.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown nobody:nogroup "$home"
HOME=$home XDG_RUNTIME_DIR=$home setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
