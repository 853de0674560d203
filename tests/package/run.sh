#!/usr/bin/env bash
# The Debian package end to end, without root: builds it (the `package` target of BUILD_DIR), unpacks it
# into a temporary root (dpkg-deb -x), checks what it holds and what it depends on, then plays one day
# headless with the autoplayer through the unpacked launcher, from another working folder, saving into the
# XDG data folder; the launcher must start its own date service and stop it again.
# lintian, desktop-file-validate and appstreamcli check the package too: installed by apt when missing (as
# root, or with sudo that asks no password), and each one still missing is skipped with one line.
# Skipped with one line when dpkg-deb is missing. Non-zero exit when a check failed.
# Usage: tests/package/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build_dir=$(cd "${1:-build}" && pwd)
date_port=8642

if ! command -v dpkg-deb >/dev/null; then
  echo "package test: skipped (dpkg-deb is missing)"
  exit 0
fi

failures=0
fail() {
  echo "package test: FAILED: $*" >&2
  failures=$((failures + 1))
}
answers() { (exec 3<>"/dev/tcp/127.0.0.1/$date_port") 2>/dev/null; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

install_checkers() {
  local missing=() sudo_cmd=()
  command -v lintian >/dev/null || missing+=(lintian)
  command -v desktop-file-validate >/dev/null || missing+=(desktop-file-utils)
  command -v appstreamcli >/dev/null || missing+=(appstream)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then sudo -n true 2>/dev/null || return 0; sudo_cmd=(sudo -n); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null 2>&1 || true
}

build_and_unpack() {
  cmake --build "$build_dir" --target package >"$work/package.log" 2>&1 || { cat "$work/package.log" >&2; exit 1; }
  version=$("$build_dir/bin/seagull" --version | sed -n 's/^seagull-days //p')
  deb=$build_dir/seagull-days_${version}_amd64.deb
  [ -n "$version" ] && [ -f "$deb" ] || { echo "package test: FAILED: no $deb after the build" >&2; exit 1; }
  dpkg-deb -x "$deb" "$root"
}

check_contents() {
  local kind path
  while read -r kind path; do
    test "$kind" "$root/$path" || fail "$path is not there (test $kind)"
  done <<'EOF'
-x usr/games/seagull-days
-x usr/lib/seagull-days/bin/seagull
-x usr/lib/seagull-days/bin/date_service
-f usr/lib/seagull-days/lib/libengine.so
-f usr/lib/seagull-days/lib/libgame.so
-f usr/lib/seagull-days/lib/libengine_render.so
-f usr/lib/seagull-days/lib/libengine_web.so
-f usr/lib/seagull-days/content/scenes/Boot.json
-f usr/share/applications/org.seagulldays.SeagullDays.desktop
-f usr/share/metainfo/org.seagulldays.SeagullDays.metainfo.xml
-f usr/share/man/man6/seagull-days.6.gz
-f usr/share/doc/seagull-days/copyright
-f usr/share/doc/seagull-days/changelog.gz
-f usr/share/icons/hicolor/16x16/apps/seagull-days.png
-f usr/share/icons/hicolor/48x48/apps/seagull-days.png
-f usr/share/icons/hicolor/512x512/apps/seagull-days.png
EOF
  diff -rq "$source_dir/content" "$root/usr/share/games/seagull-days" >"$work/content.diff" ||
    fail "the installed content differs from content/: $(head -n 3 "$work/content.diff")"
  local named
  named=$(grep -rlF -e "$source_dir" -e "$build_dir" "$root" || true)
  [ -z "$named" ] || fail "files name the source or build folder: $named"
  local owners
  owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"' | head -n 3)
  [ -z "$owners" ] || fail "files not owned by root in the archive: $owners"
}

# The libraries' packages come from dpkg-shlibdeps: the game's own (SQLite), the window module's (SDL2) and
# the web module's (libcurl) must all be there; the font is the one named by hand.
check_depends() {
  local depends needed
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libc6 libstdc++6 libsqlite3-0 libbullet3.24 libsdl2-2.0-0 libcurl4 fonts-dejavu-core; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed: $depends"
  done
}

play_one_day() {
  local service_free=1 status=0 output
  if answers; then
    service_free=0
    echo "package test: port $date_port is taken; the launcher's own date service is not checked"
  fi
  mkdir -p "$work/xdg" "$work/elsewhere"
  output=$(cd "$work/elsewhere" && XDG_DATA_HOME="$work/xdg" timeout 120 "$root/usr/games/seagull-days" \
             --headless --autoplay --seed 7 --days 1 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "the unpacked launcher exited $status: $output"
  grep -q '^day 1 ' <<<"$output" || fail "no day was played: $output"
  [ -f "$work/xdg/seagull-days/save.db" ] || fail "the day was not saved in the XDG data folder"
  local shown
  shown=$("$root/usr/games/seagull-days" --version)
  [ "$shown" = "seagull-days $version" ] || fail "the unpacked game says \"$shown\", the package is $version"
  [ "$service_free" -eq 1 ] || return 0
  if grep -q 'gave no date' <<<"$output"; then fail "the game found no date service: $output"; fi
  if answers; then fail "the launcher left its date service running"; fi
}

validate() {
  local name=$1; shift
  if ! command -v "$1" >/dev/null; then
    echo "package test: $name skipped ($1 is missing)"
    return 0
  fi
  "$@" >"$work/$name.log" 2>&1 || fail "$name: $(cat "$work/$name.log")"
}

install_checkers
build_and_unpack
check_contents
check_depends
play_one_day
validate lintian lintian --fail-on error "$deb"
validate desktop-entry desktop-file-validate "$root"/usr/share/applications/*.desktop
validate appstream appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

if [ "$failures" -ne 0 ]; then
  echo "package test: $failures check(s) failed" >&2
  exit 1
fi
echo "package test: $deb passed (unpacked, one day played, validated)"
