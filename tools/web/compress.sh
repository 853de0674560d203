#!/usr/bin/env bash
# Writes a gzip twin (NAME.gz, best compression, no name or time inside, so builds repeat) beside each of
# the web edition's files in DIR that a browser downloads; the date service sends it to browsers that take gzip.
# Usage: tools/web/compress.sh DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/web/compress.sh DIR" >&2; exit 2; }
for file in "$1"/*.html "$1"/*.css "$1"/*.js "$1"/*.wasm "$1"/*.data; do
  [ -f "$file" ] || continue
  gzip -9 -n -c "$file" >"$file.gz.tmp" && mv "$file.gz.tmp" "$file.gz"
done
