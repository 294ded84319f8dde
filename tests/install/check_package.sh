#!/usr/bin/env bash
# Builds the Debian package with `make package`, twice, and checks it as a distribution would:
# the two builds give the same bytes; lintian finds no error and no warning, with overrides
# ignored; the manual pages render without a warning and quote the programs' own messages; the
# AppStream files validate and launch the package's .desktop entries; the package, its changelog
# and its AppStream releases name the same version. Prints one line per failed check.
#
# The builds differ in everything that must not matter: each works on its own copy of the sources
# (so their directories differ), the second starts after the first has finished, on sources whose
# file times are years older, under another umask and another time zone.
set -euo pipefail
source_dir=$1

programs=(Quorvel3 Quorvel)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP PIPE
# lintian leaves a temporary file behind on every run; the tools' temporary files go in here.
mkdir "$scratch/tmp"
export TMPDIR=$scratch/tmp

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in make cmake ninja lintian appstreamcli man groff gzip dpkg-deb dpkg-parsechangelog ar; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/bootstrap installs it)"; exit 1; }
done

# The sources as a source archive would hold them: the working tree without version control or
# build trees. With no git history to read, the package takes its date from the changelog.
copy_sources() {
  mkdir -p "$1"
  tar -C "$source_dir" --exclude-vcs --exclude=./build --exclude='./build-*' --exclude=./out -cf - . |
    tar -C "$1" -xf -
}

# Runs `make package` in the sources at $1 and sets deb to the package it made, as a shell would:
# a value of SOURCE_DATE_EPOCH from the caller would hide how the build dates the package, and the
# make that may be running these tests must not pass its flags on. The packages were installed
# before the tests ran, and a test installs none: `BOOTSTRAP=:` skips that step.
build_package() {
  local dir=$1 log=$1.log
  if ! env -u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
    make -C "$dir" BOOTSTRAP=: package >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FAIL: the package build in $dir failed (its output ends above)"
    exit 1
  fi
  local debs=("$dir"/build/package/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
    { echo "FAIL: the package build in $dir made ${#debs[@]} .deb files: ${debs[*]}"; exit 1; }
  deb=${debs[0]}
}

# Says what differs between two packages, from the outside in: the archive members, the files'
# names, modes, owners and times, then which files' contents differ. diff and cmp report a
# difference through their exit status, which is expected here.
explain_difference() {
  local a=$1 b=$2 member
  for member in $(ar t "$a"); do
    cmp -s <(ar p "$a" "$member") <(ar p "$b" "$member") || echo "  archive member $member differs"
  done
  { diff <(ar tv "$a") <(ar tv "$b") || true; } | sed -n 's/^[<>]/  ar:/p' | head -n 10
  { diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") || true; } | sed -n 's/^[<>]/  listing:/p' | head -n 20
  mkdir "$scratch/ra" "$scratch/rb"
  dpkg-deb -R "$a" "$scratch/ra"
  dpkg-deb -R "$b" "$scratch/rb"
  { diff -rq "$scratch/ra" "$scratch/rb" || true; } |
    sed -E "s|^Files $scratch/ra/(.*) and .* differ$|\1 differs|; s|$scratch/ra/?|the first build's |; s|$scratch/rb/?|the second build's |" |
    sed 's/^/  contents: /' | head -n 20
}

copy_sources "$scratch/first"
build_package "$scratch/first"
deb_first=$deb
finished_first=$(date -r "$scratch/first.log" +%T)

copy_sources "$scratch/second"
find "$scratch/second" -exec touch -h -d @1000000000 {} +
(umask 027 && export TZ=XYZ-5:45 && build_package "$scratch/second")
deb_second=$(echo "$scratch"/second/build/package/*.deb)
echo "built twice: in $scratch/first (finished $finished_first) and in $scratch/second" \
  "(finished $(date -r "$scratch/second.log" +%T), umask 027, TZ=XYZ-5:45)"

if ! cmp -s "$deb_first" "$deb_second"; then
  fail "two builds of the same sources give different packages: $(cmp "$deb_first" "$deb_second" 2>&1)"
  explain_difference "$deb_first" "$deb_second"
fi

# Everything else is checked on the first package.
deb=$deb_first
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# lintian exits 2 when it finds a tag of the kinds named, and 1 when it cannot check at all; on
# stderr it only warns that it runs as root. Overrides could hide a tag, so they are ignored, and
# the package must not ship any.
status=0
lintian_report=$(lintian --no-override --fail-on error,warning "$deb" 2>"$scratch/lintian.err") ||
  status=$?
case $status in
  0) ;;
  2)
    fail "lintian reports errors or warnings:"
    sed 's/^/  /' <<<"$lintian_report"
    ;;
  *) fail "lintian could not check the package (exit $status): $(cat "$scratch/lintian.err")" ;;
esac
[ ! -e "$root/usr/share/lintian/overrides" ] || fail "the package ships lintian overrides"

version=$(dpkg-deb -f "$deb" Version)
changelog=$root/usr/share/doc/quorvel/changelog.gz
if [ -f "$changelog" ]; then
  zcat "$changelog" >"$scratch/changelog"
  changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version 2>&1 || true)
  [ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is '$changelog_version', the package is $version"
else
  fail "the package has no usr/share/doc/quorvel/changelog.gz"
fi

metainfo_dir=$root/usr/share/metainfo
if ! appstream_report=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) ||
  grep -q '^ *[EWIP]: ' <<<"$appstream_report"; then
  fail "appstreamcli validate-tree:"
  sed 's/^/  /' <<<"$appstream_report"
fi

for program in "${programs[@]}"; do
  page=$root/usr/share/man/man1/$program.1.gz
  if [ ! -f "$page" ]; then
    fail "$program.1.gz is not in usr/share/man/man1"
  else
    warnings=$(zcat "$page" | groff -ww -man -z 2>&1 || true)
    [ -z "$warnings" ] || fail "groff -ww warns about $program(1): $warnings"
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "man --warnings warns about $program(1): $warnings"
    # The page quotes what the program prints without a display, DISPLAY unset or naming a
    # display that is not there, with the name written as "name". Rendered wide enough that no
    # message is broken over lines; runs of spaces are justification. No Wayland session either,
    # whatever session this check runs in.
    rendered=$(MANWIDTH=400 man -l "$page" 2>/dev/null | tr -s ' ')
    for display in "" ":59999"; do
      status=0
      if [ -z "$display" ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QUORVEL_BACKEND \
          XDG_RUNTIME_DIR="$scratch" "$root/usr/bin/$program" >/dev/null 2>"$scratch/stderr" ||
          status=$?
      else
        env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QUORVEL_BACKEND XDG_RUNTIME_DIR="$scratch" \
          DISPLAY=$display "$root/usr/bin/$program" >/dev/null 2>"$scratch/stderr" || status=$?
      fi
      [ "$status" -eq 1 ] || fail "$program with DISPLAY='$display' exits $status, expected 1"
      message=$(head -n 1 "$scratch/stderr")
      [ -z "$display" ] || message=${message/\"$display\"/\"name\"}
      if [ -z "$message" ]; then
        fail "$program with DISPLAY='$display' prints nothing on stderr"
      elif ! grep -qF -- "$message" <<<"$rendered"; then
        fail "$program(1) does not quote what $program prints with DISPLAY='$display': '$message'"
      fi
    done
  fi

  # Exactly one AppStream file launches the program's .desktop entry, and it lists this version.
  launchers=$(grep -lF "<launchable type=\"desktop-id\">$program.desktop</launchable>" \
    "$metainfo_dir"/*.metainfo.xml 2>/dev/null || true)
  if [ "$(grep -c . <<<"$launchers")" -ne 1 ]; then
    fail "expected one AppStream file launching $program.desktop, found: ${launchers:-none}"
  else
    release=$(grep -o -m 1 '<release version="[^"]*"' "$launchers" | cut -d'"' -f2 || true)
    [ "$release" = "$version" ] ||
      fail "$(basename "$launchers"): newest release is '$release', the package is $version"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed"
  exit 1
fi
echo "package OK: $(basename "$deb"), the same bytes from both builds"
