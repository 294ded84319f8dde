#!/usr/bin/env bash
# Each program's MAINICON holds the icon drawn at every size Windows picks from: 16 px for
# captions, 20 to 40 px at higher DPI and in lists, 48 px and 256 px in Explorer's views. The
# 256 px image is PNG-compressed, as Windows expects; the others are bitmaps. Prints one line per
# failed check.
#
#   check_icons.sh PROGRAM.exe...
set -uo pipefail
expected="16 20 24 32 40 48 64 256"

for tool in wrestool icotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (icoutils)"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for exe in "$@"; do
  name=$(basename "$exe")
  # The icon images (RT_ICON, type 3), each an entry of the group that MAINICON names.
  images=$(wrestool -l --type=3 "$exe" | sed -n 's/^--type=3 --name=\([0-9]*\) .*/\1/p')
  [ "$(wc -w <<<"$images")" -eq 8 ] ||
    fail "$name holds $(wc -w <<<"$images") icon images, expected 8: $(wrestool -l --type=3 "$exe")"
  if ! wrestool -x --type=14 --name=MAINICON "$exe" >"$scratch/$name.ico" 2>"$scratch/err"; then
    fail "$name has no MAINICON icon group: $(cat "$scratch/err")"
    continue
  fi
  sizes=$(icotool -l "$scratch/$name.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' |
    sort -n | tr '\n' ' ')
  [ "${sizes% }" = "$expected" ] || fail "$name's MAINICON has sizes '${sizes% }', expected '$expected'"
  # The PNG-compressed images, by the width in their header.
  pngs=""
  for image in $images; do
    wrestool -x --raw --type=3 --name="$image" "$exe" >"$scratch/image"
    if [ "$(head -c 4 "$scratch/image" | od -An -tx1 | tr -d ' ')" = 89504e47 ]; then
      pngs="$pngs $((16#$(head -c 20 "$scratch/image" | tail -c 4 | od -An -tx1 | tr -d ' ')))"
    fi
  done
  [ "${pngs# }" = 256 ] || fail "$name: PNG-compressed images of widths '${pngs# }', expected '256'"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures icon check(s) failed"
  exit 1
fi
echo "icons OK: $* each hold $expected px"
