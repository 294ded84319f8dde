#!/usr/bin/env bash
# The Windows zip is the same bytes from two clones of the same commit at different paths, built
# at different times: no path, no link time, no packing time in it.
#
#   same_zip_twice.sh SOURCE_DIR
#
# Clones SOURCE_DIR's HEAD twice, under paths of different lengths, builds each clone's zip with
# the Windows toolchain (programs only, no tests), and compares the two byte for byte. On a
# difference it says which member differs and where.
set -euo pipefail

source_dir=$(realpath "$1")
scratch=$(mktemp -d /tmp/quorvel-zip.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

build() {
  local clone=$1
  git clone --quiet "$source_dir" "$clone"
  cmake -S "$clone" -B "$clone/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$clone/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVEL_TESTS=OFF >"$clone.log" 2>&1 &&
    cmake --build "$clone/build" --target windows-package >>"$clone.log" 2>&1 || {
    echo "the build in $clone failed:" >&2
    tail -20 "$clone.log" >&2
    exit 1
  }
  ls "$clone"/build/Quorvel-*-win64.zip
}

first=$(build "$scratch/a")
second=$(build "$scratch/a-much-longer-path-for-the-second-clone")

if cmp -s "$first" "$second"; then
  echo "the same zip from both clones: $(sha256sum <"$first" | cut -d' ' -f1)"
  exit 0
fi
echo "the zips differ:" >&2
for zip in "$first" "$second"; do unzip -lv "$zip" >&2; done
for member in $(unzip -Z1 "$first"); do
  mkdir -p "$scratch/x1" "$scratch/x2"
  unzip -qo "$first" "$member" -d "$scratch/x1"
  unzip -qo "$second" "$member" -d "$scratch/x2" 2>/dev/null || true
  cmp "$scratch/x1/$member" "$scratch/x2/$member" >&2 || true
done
exit 1
