#!/usr/bin/env bash
# The browser tests: the web edition in BUILD_WEB_DIR/site served by the date service and played in Debian's
# headless chromium, driven by puppeteer-core under Node's own test runner.
#
#   tests/web/run.sh BUILD_WEB_DIR DATE_SERVICE_BINARY [node --test options, e.g. --test-name-pattern=touch]
#
# Installs chromium (apt) and the npm packages when missing. A failing test leaves its console lines and a
# screenshot in the results folder printed at the start. Exit status: non-zero when any test failed.
set -euo pipefail
# shellcheck source=../../tools/web/site_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/web/site_server.sh"

if [[ $# -lt 2 ]]; then
  echo "usage: tests/web/run.sh BUILD_WEB_DIR DATE_SERVICE_BINARY [node --test options]" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
site=$(cd "$1" && pwd)/site
service=$(realpath "$2")
shift 2

[[ -f $site/index.html ]] || { echo "run.sh: no web build in $site (index.html missing)" >&2; exit 2; }
[[ -x $service ]] || { echo "run.sh: $service is not an executable date service" >&2; exit 2; }

install_chromium
if [[ ! -d $here/node_modules/puppeteer-core ]]; then
  echo "run.sh: installing the npm packages of tests/web"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

results=$(mktemp -d "${TMPDIR:-/tmp}/seagull-web-results-XXXXXX")
echo "run.sh: results of failing tests go to $results"
server_log=$results/date_service.log
trap 'kill "${server:-}" 2>/dev/null; wait "${server:-}" 2>/dev/null || true' EXIT
start_site_server "$service" "$site" "$server_log" || exit 1

export SEAGULL_WEB_URL="http://127.0.0.1:$port/"
export SEAGULL_WEB_SITE=$site
export SEAGULL_WEB_RESULTS=$results
export SEAGULL_DATE_SERVICE=$service
echo "run.sh: serving $site at $SEAGULL_WEB_URL"
cd "$here"
node --test --test-concurrency=2 "$@" ./*.test.js
