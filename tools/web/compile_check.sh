#!/usr/bin/env bash
# Compiles each source file of engine/ and game/ with em++ (syntax only) against the web libraries of
# tools/web/setup.sh BUILD_DIR, and lists the files that do not compile with their first error.
# Usage: tools/web/compile_check.sh BUILD_DIR [JOBS]   Exit 1 when a file fails; the errors go to
# BUILD_DIR/compile_check/<file>.log. engine/render is left out (the desktop's window, GL and mixer), and so
# is the libcurl web fetch: the browser has its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -ge 1 ] || { echo "usage: tools/web/compile_check.sh BUILD_DIR [JOBS]" >&2; exit 2; }
build_dir=$(cd "$1" && pwd)
jobs=${2:-4}
deps=$build_dir/deps
out=$build_dir/compile_check
[ -d "$deps/lib" ] || { echo "no $deps/lib: run tools/web/setup.sh $1 first" >&2; exit 2; }
export NODE_PATH=/usr/share/nodejs
rm -rf "$out" && mkdir -p "$out"

sources() {
  find engine game -name '*.cpp' -not -path 'engine/render/*' \
    -not -name CurlWebFetch.cpp -not -name WebFetchModuleEntry.cpp | sort
}

# One file: its log is kept only when it fails.
check_one() {
  local file=$1 log=$out/${1//\//_}.log
  if em++ -std=c++20 -fsyntax-only -I. -I"$deps/include" -I"$deps/include/bullet" \
       -DSEAGULL_CONTENT_DIR='"content"' "$file" >"$log" 2>&1; then
    rm -f "$log"
  else
    echo "FAIL $file: $(grep -m1 'error:' "$log" || tail -n 1 "$log")"
  fi
}
export -f check_one
export out deps

start=$SECONDS
failures=$(sources | xargs -P "$jobs" -I{} bash -c 'check_one {}' | sort)
total=$(sources | wc -l)
count=$(printf '%s' "$failures" | grep -c '^FAIL' || true)
[ -n "$failures" ] && printf '%s\n' "$failures"
echo "web compile check: $((total - count)) of $total files compile ($((SECONDS - start)) s)"
[ "$count" -eq 0 ]
