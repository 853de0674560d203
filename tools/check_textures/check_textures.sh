#!/bin/sh
# check_textures.sh MAKE_TEXTURES MAKE_ICONS CONTENT_TEXTURES
# The committed textures are exactly what the two drawing tools make: every PNG drawn again into a fresh
# folder must equal its committed file byte for byte, and no committed PNG may be missing from the tools'
# output (a picture nobody can redraw). Exit 1 naming each difference.
set -u
make_textures=$1 make_icons=$2 committed=$3
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
"$make_textures" "$out" >/dev/null || { echo "make_textures failed"; exit 1; }
"$make_icons" "$out" >/dev/null || { echo "make_icons failed"; exit 1; }
status=0
for file in "$committed"/*.png; do
  name=$(basename "$file")
  if [ ! -f "$out/$name" ]; then
    echo "$name is committed but no tool draws it"; status=1
  elif ! cmp -s "$file" "$out/$name"; then
    echo "$name differs from what the tools draw now (run make_textures / make_icons and commit)"; status=1
  fi
done
for file in "$out"/*.png; do
  name=$(basename "$file")
  [ -f "$committed/$name" ] || { echo "$name is drawn but not committed"; status=1; }
done
exit $status
