#!/bin/sh
# check_sounds.sh MAKE_SOUNDS CONTENT_SOUNDS
# The committed sounds are exactly what the sound maker makes: every WAV made again into a fresh folder
# must equal its committed file byte for byte, and no committed WAV may be missing from the tool's output.
# Exit 1 naming each difference.
set -u
make_sounds=$1 committed=$2
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
"$make_sounds" "$out" >/dev/null || { echo "make_sounds failed"; exit 1; }
status=0
for file in "$committed"/*.wav; do
  name=$(basename "$file")
  if [ ! -f "$out/$name" ]; then
    echo "$name is committed but the tool does not make it"; status=1
  elif ! cmp -s "$file" "$out/$name"; then
    echo "$name differs from what make_sounds makes now (run it and commit)"; status=1
  fi
done
for file in "$out"/*.wav; do
  name=$(basename "$file")
  [ -f "$committed/$name" ] || { echo "$name is made but not committed"; status=1; }
done
exit $status
