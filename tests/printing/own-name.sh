#!/usr/bin/env bash
# Runs a test that times Printer SetUp on a machine that knows its own name, as an installed Debian
# system does: its installer names the machine in /etc/hosts. libcups looks that name up on the
# windows' thread each time Qt's dialog reads a queue's driver file; in a bare root (CI's) only the
# DNS is asked, and a DNS that loses one query in a few dozen, as this one does, keeps that look-up
# 5 s, the resolver's timeout. Where /etc/hosts lacks the name and this runs as root, the test sees
# a copy that names it, in a mount namespace of its own; otherwise it runs as it is.
set -euo pipefail
name=$(uname -n)
if [ "$(id -u)" -ne 0 ] || getent -s files hosts "$name" >/dev/null; then
  exec "$@"
fi
hosts=$(mktemp)
trap 'rm -f "$hosts"' EXIT
{ cat /etc/hosts; printf '127.0.1.1\t%s\n' "$name"; } >"$hosts"
chmod 0644 "$hosts"
unshare --mount --propagation private -- /bin/sh -c 'mount --bind "$0" /etc/hosts && exec "$@"' "$hosts" "$@"
