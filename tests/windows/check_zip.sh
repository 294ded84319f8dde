#!/usr/bin/env bash
# Packs the Windows zip (the windows-package target) and checks what a user who unpacks it finds:
# the two programs, a read-me with the photosensitivity warning README.md gives, the licence, and
# the notices of the runtime libraries linked into the programs, the text files with the CRLF
# line ends that Notepad shows as lines. Prints one line per failed check.
#
#   check_zip.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build_dir=$1
source_dir=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP PIPE

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in unzip cmake; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/bootstrap)"; exit 1; }
done
rm -f "$build_dir"/Quorvel-*-win64.zip
if ! cmake --build "$build_dir" --target windows-package >"$scratch/pack.log" 2>&1; then
  tail -n 30 "$scratch/pack.log"
  echo "FAIL: the windows-package target failed (its output ends above)"
  exit 1
fi
zips=("$build_dir"/Quorvel-*-win64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "FAIL: no single zip: ${zips[*]}"; exit 1; }
zip=${zips[0]}

expected="LICENSE.txt Quorvel.exe Quorvel3.exe README.txt THIRD-PARTY-NOTICES.txt"
members=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "${members% }" = "$expected" ] || fail "the zip holds '${members% }', expected '$expected'"
unzip -q "$zip" -d "$scratch/unpacked" || fail "unzip could not unpack $zip"
cd "$scratch/unpacked" || exit 1

# The checks below read the text files that are there; a missing one has failed above.
texts=(README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
for text in "${texts[@]}"; do [ -f "$text" ] || : >"$text"; done

# Every line of every text file ends in CR LF, the last one included, and no CR stands alone.
for text in "${texts[@]}"; do
  lines=$(tr -cd '\n' <"$text" | wc -c)
  crlf=$(grep -c $'\r$' "$text")
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] ||
    fail "$text: $crlf of its $lines lines end in CR LF"
  [ "$(tail -c 2 "$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end in CR LF"
  [ "$(tr -cd '\r' <"$text" | wc -c)" -eq "$crlf" ] || fail "$text has a CR that ends no line"
done

# The same words as README.md's warning, however the lines break.
words() { tr -d '\r*>' | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
warning=$(sed -n '/^> \*\*Photosensitivity warning/,/^$/p' "$source_dir/README.md" | words)
[ -n "$warning" ] || fail "README.md has no photosensitivity warning to compare with"
grep -qF -- "$warning" <<<"$(words <README.txt)" ||
  fail "README.txt does not carry README.md's photosensitivity warning: '$warning'"
for program in Quorvel3.exe Quorvel.exe; do
  grep -qF "$program" README.txt || fail "README.txt does not name $program"
done

cmp -s <(tr -d '\r' <LICENSE.txt) "$source_dir/LICENSE" || fail "LICENSE.txt is not LICENSE"

# What the static runtime's own licences ask to travel with the binaries.
notices=$(tr -d '\r' <THIRD-PARTY-NOTICES.txt)
for needed in "mingw-w64-libraries/winpthreads" "Files: mingw-w64-crt/" "libwinpthread.a" \
  "libstdc++.a" "libgcc.a" "GCC RUNTIME LIBRARY EXCEPTION" "Version 3.1, 31 March 2009" \
  "Copyright: 2010 Lockless Inc."; do
  grep -qF -- "$needed" <<<"$notices" || fail "THIRD-PARTY-NOTICES.txt lacks '$needed'"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures zip check(s) failed in $(basename "$zip")"
  exit 1
fi
echo "zip OK: $(basename "$zip"): $expected"
