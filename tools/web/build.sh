#!/usr/bin/env bash
# Builds the web edition into BUILD_DIR (default build-web): installs the toolchain and builds the web
# libraries when missing (tools/web/setup.sh, cached), then compiles the game with emscripten. The site, the
# page with seagull.js, .wasm and .data and their .gz twins, ends up in BUILD_DIR/site/; a second build
# recompiles only what changed. Prints the site's download size (gzip) at the end.
# Usage: tools/web/build.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build-web}
tools/web/setup.sh "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
export NODE_PATH=/usr/share/nodejs
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f "$build_dir/build.ninja" ]; then
  emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >"$build_dir/deps/logs/configure.log" 2>&1 ||
    { tail -n 30 "$build_dir/deps/logs/configure.log" >&2; exit 1; }
fi
cmake --build "$build_dir"
site=$build_dir/site
size=$(cat "$site"/*.gz | wc -c)
echo "web build: $site, $(( (size + 524287) / 1048576 )) MB to download (gzip: $size bytes)"
