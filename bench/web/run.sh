#!/usr/bin/env bash
# The browser benchmark: the web edition in BUILD_WEB_DIR/site, served by the desktop build's date service,
# measured in Debian's headless chromium beside the desktop game of DESKTOP_BUILD_DIR in the same run:
# download size, time to the first frame, frames a second on the menu and the poop's fall, and how far the
# browser's menu picture is from the desktop's.
#
#   bench/web/run.sh [BUILD_WEB_DIR] [DESKTOP_BUILD_DIR]      (defaults: build-web, build)
#
# SEAGULL_BENCH_CPUS (default 0,1) are the CPUs both games run on, SEAGULL_BENCH_FRAMES (default 600) the
# frames of each scene, SEAGULL_BENCH_PHONE_FRAMES (600) those of each throttled phone run,
# SEAGULL_BENCH_DAYS (30) the days of the heap's career, SEAGULL_BENCH_MEASURES (default all: load, fps,
# picture, phone, heap) the measures taken. Prints the tables and writes SEAGULL_BENCH_OUT (default
# BUILD_WEB_DIR/bench-web.json), with the pictures (each scene's last from both games, the menu's pair at
# frame 300) in the folder of its name beside it.
# Installs chromium (apt) and the npm packages when missing.
# Exit status: 0 within budget, 1 over a budget or a measure failed, 2 the setup failed.
set -euo pipefail
# shellcheck source=../../tools/web/site_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/web/site_server.sh"

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
web_build=$(realpath -m "${1:-$root/build-web}")
desktop_build=$(realpath -m "${2:-$root/build}")
site=$web_build/site

[[ -f $site/index.html ]] || { echo "run.sh: no web build in $site (tools/web/build.sh $web_build)" >&2; exit 2; }
for program in seagull date_service; do
  [[ -x $desktop_build/bin/$program ]] || { echo "run.sh: no $desktop_build/bin/$program (tools/setup.sh $desktop_build Release)" >&2; exit 2; }
done

install_chromium
if [[ ! -d $here/node_modules/puppeteer-core || ! -d $here/node_modules/pngjs ]]; then
  echo "run.sh: installing the npm packages of bench/web"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

server_log=$(mktemp "${TMPDIR:-/tmp}/seagull-bench-service-XXXXXX")
trap 'kill "${server:-}" 2>/dev/null; wait "${server:-}" 2>/dev/null || true; rm -f "$server_log"' EXIT
start_site_server "$desktop_build/bin/date_service" "$site" "$server_log" || exit 2

echo "run.sh: $site at http://127.0.0.1:$port/ beside $desktop_build/bin/seagull, on CPUs ${SEAGULL_BENCH_CPUS:-0,1}"
status=0
node "$here/bench.js" --site "$site" --bin "$desktop_build/bin" --url "http://127.0.0.1:$port/" \
  --out "$(realpath -m "${SEAGULL_BENCH_OUT:-$web_build/bench-web.json}")" --cpus "${SEAGULL_BENCH_CPUS:-0,1}" \
  --frames "${SEAGULL_BENCH_FRAMES:-600}" --phone-frames "${SEAGULL_BENCH_PHONE_FRAMES:-600}" \
  --days "${SEAGULL_BENCH_DAYS:-30}" --measures "${SEAGULL_BENCH_MEASURES:-load,fps,picture,phone,heap}" || status=$?
exit "$status"
