#!/usr/bin/env bash
# Installs Skaldra's Debian package as a user would, starts it from its menu entry, installs it
# again, removes it and purges it. It runs as root in a pristine Debian 12 root (scripts/test-package
# puts it there).
# Usage: check_package.sh <path to skaldra_*.deb>
set -euo pipefail
deb=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "package: $*"; }
[ -f "$deb" ] || fail "no package at $deb"
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }

# Installing: nothing but the package and what it declares, on a root that holds nothing else.
apt-get update -qq
installed >"$work/before"
apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install $deb"; }
installed >"$work/after"
comm -13 "$work/before" "$work/after" >"$work/pulled"
grep -qx skaldra "$work/pulled" || fail "skaldra is not installed"
step "installed with $(($(wc -l <"$work/pulled") - 1)) packages it depends on"
# What building needs stays out of what running needs.
if grep -E -x -e '.*-dev' -e 'build-essential|cmake|ninja-build|debhelper|g\+\+|gcc|make|qt6-base-dev-tools' \
  "$work/pulled" >"$work/build-tools"; then
  fail "installing pulled in build tools: $(tr '\n' ' ' <"$work/build-tools")"
fi
dpkg -L skaldra | sort >"$work/files"

# Before anything the test itself needs is installed: every library the program and Qt's X
# platform plugin link against is there, and so are the faces the windows are drawn with.
program_files=$(grep -E '^/usr/(games|bin)/' "$work/files" || true)
[ -n "$program_files" ] || fail "the package holds no program"
qxcb=$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' | head -n 1)
[ -n "$qxcb" ] || fail "Qt's X platform plugin is not installed"
for binary in $program_files "$qxcb"; do
  if ldd "$binary" | grep 'not found' >"$work/missing"; then
    fail "$binary links against missing libraries: $(cat "$work/missing")"
  fi
done
for family in 'Liberation Sans' 'Liberation Serif'; do
  fc-list : family | tr ',' '\n' | grep -qx "$family" || fail "the face $family is not installed"
done

# The tools that look at the installed files and at the screen.
apt-get install -y -qq --no-install-recommends xvfb xdotool x11-utils desktop-file-utils appstream \
  >"$work/tools.log" 2>&1 || { cat "$work/tools.log" >&2; fail "installing the test tools"; }

desktop=$(grep -E '^/usr/share/applications/[^/]+\.desktop$' "$work/files" || true)
metainfo=$(grep -E '^/usr/share/metainfo/[^/]+\.metainfo\.xml$' "$work/files" || true)
[ "$(printf '%s' "$desktop" | grep -c .)" = 1 ] || fail "the package holds no single menu entry: '$desktop'"
[ "$(printf '%s' "$metainfo" | grep -c .)" = 1 ] || fail "the package holds no single metainfo file: '$metainfo'"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli rejects $metainfo"; }
step "menu entry and metainfo validate"

entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
# The menu starts Exec's command through the PATH a user's session has.
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
[ -n "$user_path" ] || fail "no user PATH in /etc/login.defs"
read -r -a exec_words <<<"$(entry Exec)"
[ ${#exec_words[@]} -gt 0 ] || fail "the menu entry has no Exec"
program=$(PATH=$user_path command -v "${exec_words[0]}") || fail "Exec's ${exec_words[0]} is not on a user's PATH"
grep -qx "$program" "$work/files" || fail "Exec's $program is not the package's"
[ -x "$program" ] || fail "$program is not executable"
command=()
for word in "${exec_words[@]}"; do
  case $word in %[fFuUdDnNickvm]) ;; *) command+=("$word") ;; esac
done

# The icon the entry names is in the hicolor theme, at least at the 48 pixels every theme has.
icon=$(entry Icon)
[ -n "$icon" ] || fail "the menu entry has no Icon"
case $icon in */*) fail "Icon is a path, not a name in the icon theme: $icon" ;; esac
grep -qx "/usr/share/icons/hicolor/48x48/apps/$icon.png" "$work/files" ||
  fail "no 48x48 $icon.png of the package in hicolor"
for file in $(grep -E "^/usr/share/icons/hicolor/[^/]+/apps/$icon\.(png|svg)$" "$work/files"); do
  [ -s "$file" ] || fail "$file is empty"
done
step "Exec runs $program, Icon is $icon in hicolor"

# Starting it as a user from the menu: on an X server of its own, the main window shows.
useradd --create-home caster
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 display <"$work/display" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
setpriv --reuid=caster --regid=caster --init-groups -- env -i HOME=/home/caster PATH="$user_path" \
  LANG=C.UTF-8 DISPLAY=":$display" "${command[@]}" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Skaldra' |
  head -n 1) ||
  { cat "$work/program.log" >&2; fail "no Skaldra window showed within 30 seconds"; }
info=$(DISPLAY=":$display" xwininfo -id "$window")
grep -q 'Map State: IsViewable' <<<"$info" || fail "the window is not viewable: $info"
title=$(DISPLAY=":$display" xdotool getwindowname "$window")
wm_class=$(DISPLAY=":$display" xprop -id "$window" WM_CLASS)
startup_class=$(entry StartupWMClass)
if [ -n "$startup_class" ]; then
  grep -q "\"$startup_class\"" <<<"$wm_class" || fail "the window's $wm_class does not match StartupWMClass=$startup_class"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after showing its window"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
step "the main window \"$title\" showed ($(grep -o 'Width: [0-9]*' <<<"$info") $(grep -o 'Height: [0-9]*' <<<"$info"))"

# Installing it again puts back every file as the package holds it.
apt-get install --reinstall -y -qq "$deb" >"$work/reinstall.log" 2>&1 ||
  { cat "$work/reinstall.log" >&2; fail "apt-get install --reinstall $deb"; }
dpkg --verify skaldra >"$work/verify.log" 2>&1 || { cat "$work/verify.log" >&2; fail "dpkg --verify skaldra after the reinstall"; }
[ ! -s "$work/verify.log" ] || { cat "$work/verify.log" >&2; fail "files differ from the package after the reinstall"; }
step "reinstalled, every file as the package holds it"

# Removing and purging leave no file of the package behind; its folders go too unless another
# package owns them.
check_gone() {
  local left=() path
  while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ] || left+=("$path/")
    else
      left+=("$path")
    fi
  done <"$work/files"
  [ ${#left[@]} -eq 0 ] || fail "$1 left: ${left[*]}"
}
apt-get remove -y -qq skaldra >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove skaldra"; }
check_gone "the removal"
step "removed, nothing of it left"
apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install $deb again"; }
apt-get purge -y -qq skaldra >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge skaldra"; }
if dpkg-query -W -f='${db:Status-Abbrev}' skaldra 2>/dev/null | grep -qv '^un'; then
  fail "dpkg still knows skaldra after the purge: $(dpkg-query -W -f='${db:Status-Abbrev}' skaldra)"
fi
check_gone "the purge"
step "installed once more and purged, nothing of it left"
