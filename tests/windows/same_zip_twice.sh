#!/usr/bin/env bash
# The Windows zip is the same bytes from two clones of the same commit built by two different
# users: at different paths, under different time zones and umasks, with the sources' file times
# years apart. Nothing of the build's whereabouts, clock or user goes into it: no path, no link
# time, no packing time, no local time in the members' DOS dates, no modes from the umask.
#
#   same_zip_twice.sh SOURCE_DIR
#
# Clones SOURCE_DIR's HEAD twice, builds each clone's zip with the Windows toolchain (programs
# only, no tests), and compares the two byte for byte. On a difference it says which member
# differs and where.
set -euo pipefail

source_dir=$(realpath "$1")
# Both clones take the same commit, even if a new one is made while the first builds.
commit=$(git -C "$source_dir" rev-parse HEAD)
scratch=$(mktemp -d /tmp/quorvel-zip.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP PIPE

# Builds the zip in a fresh clone at $1 under time zone $2 and umask $3, its files dated $4 (a
# touch date, or "now"), as a user's shell would: a SOURCE_DATE_EPOCH from the caller would hide
# how the build dates the zip.
build() {
  local clone=$1 zone=$2 mask=$3 files_dated=$4
  (
    umask "$mask"
    export TZ=$zone
    unset SOURCE_DATE_EPOCH MAKEFLAGS
    git clone --quiet --no-checkout "$source_dir" "$clone"
    git -C "$clone" checkout --quiet "$commit"
    [ "$files_dated" = now ] || find "$clone" -exec touch -h -d "$files_dated" {} +
    cmake -S "$clone" -B "$clone/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$clone/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUORVEL_TESTS=OFF >"$clone.log" 2>&1 &&
      cmake --build "$clone/build" --target windows-package >>"$clone.log" 2>&1
  ) || {
    echo "the build in $clone (TZ=$zone, umask $mask) failed:" >&2
    tail -20 "$clone.log" >&2
    exit 1
  }
  ls "$clone"/build/Quorvel-*-win64.zip
}

first=$(build "$scratch/a" Asia/Tokyo 022 now)
second=$(build "$scratch/a-much-longer-path-for-the-second-clone" America/New_York 077 @1000000000)

if cmp -s "$first" "$second"; then
  echo "the same zip from both clones of ${commit:0:12} (TZ Asia/Tokyo, umask 022; TZ America/New_York," \
    "umask 077): $(sha256sum <"$first" | cut -d' ' -f1)"
  exit 0
fi
echo "the zips differ (first: TZ=Asia/Tokyo, umask 022; second: TZ=America/New_York, umask 077):" >&2
for zip in "$first" "$second"; do TZ=UTC zipinfo -v "$zip" |
  grep -E '^(Central directory entry|  file system or operating system|  file last modified|  Unix file attributes|  MS-DOS file attributes|  extended local header)' >&2 || true; done
for member in $(unzip -Z1 "$first"); do
  mkdir -p "$scratch/x1" "$scratch/x2"
  unzip -qo "$first" "$member" -d "$scratch/x1"
  unzip -qo "$second" "$member" -d "$scratch/x2" 2>/dev/null || true
  cmp "$scratch/x1/$member" "$scratch/x2/$member" >&2 || true
done
exit 1
