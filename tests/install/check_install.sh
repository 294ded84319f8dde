#!/usr/bin/env bash
# Installs the build into a scratch prefix, then checks, for each program, what a desktop relies
# on: the executable, a valid .desktop entry that names it, its icon at every hicolor size, and
# that the installed program's window carries the WM_CLASS the entry promises (so the task bar
# groups the window under the entry). Prints one line per failed check.
set -uo pipefail
build_dir=$1
source_icon=$2

programs=(Quorvel3 Quorvel)
icon_sizes=(32 48 64 128 256)
window_deadline_s=10

stage=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$stage"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP PIPE

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in desktop-file-validate identify convert Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/bootstrap)"; exit 1; }
done

prefix=$stage/prefix
if ! cmake --install "$build_dir" --prefix "$prefix" >"$stage/install.log" 2>&1; then
  cat "$stage/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# The image's pixels as raw 8-bit RGBA, so a lost transparency counts as a difference.
rgba_of() {
  convert "$1" -depth 8 RGBA:- | md5sum
}

# The value of Key in the [Desktop Entry] group of a .desktop file.
entry_value() {
  awk -F= -v key="$2" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]") }
    in_entry && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# Start one private X server for the WM_CLASS checks; -displayfd picks a free display. Without
# -noreset the server resets whenever its last client leaves (every probe below), and a program
# connecting during a reset fails to open the display.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
display=""
read -r -t "$window_deadline_s" -u "$display_fd" display || true
[ -n "$display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }

# Sets class to the WM_CLASS of the first top-level window the program maps, waiting up to the
# deadline ("" if none appears).
window_class_of() {
  local exe=$1 deadline
  class=""
  DISPLAY=:$display "$exe" >/dev/null 2>&1 &
  program_pid=$!
  deadline=$((SECONDS + window_deadline_s))
  while [ -z "$class" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$program_pid" 2>/dev/null; do
    for id in $(DISPLAY=:$display xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
      class=$(DISPLAY=:$display xprop -id "$id" WM_CLASS 2>/dev/null |
        sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p')
      [ -n "$class" ] && break
    done
    [ -n "$class" ] || sleep 0.1
  done
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

for program in "${programs[@]}"; do
  exe=$prefix/bin/$program
  desktop=$prefix/share/applications/$program.desktop

  [ -f "$exe" ] && [ -x "$exe" ] || fail "$exe is missing or not executable"

  if [ ! -f "$desktop" ]; then
    fail "$desktop is missing"
  else
    report=$(desktop-file-validate --no-hints "$desktop" 2>&1)
    [ $? -eq 0 ] && [ -z "$report" ] || fail "$desktop does not validate: $report"
    for key_value in "Name=$program" "Exec=$program" "Icon=$program" "StartupWMClass=$program"; do
      key=${key_value%%=*}
      actual=$(entry_value "$desktop" "$key")
      [ "$key=$actual" = "$key_value" ] || fail "$desktop: $key is '$actual', expected '${key_value#*=}'"
    done
  fi

  for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
    if [ ! -f "$icon" ]; then
      fail "$icon is missing"
      continue
    fi
    dims=$(identify -format '%m %wx%h' "$icon" 2>&1)
    [ "$dims" = "PNG ${size}x${size}" ] || fail "$icon is '$dims', expected 'PNG ${size}x${size}'"
  done
  # The 32x32 icon is MAINICON itself, pixel for pixel, transparency included.
  icon32=$prefix/share/icons/hicolor/32x32/apps/$program.png
  if [ -f "$icon32" ] && [ "$(rgba_of "$icon32")" != "$(rgba_of "$source_icon")" ]; then
    fail "$icon32 is not MAINICON pixel for pixel"
  fi

  if [ -x "$exe" ]; then
    window_class_of "$exe"
    [ "$class" = "$program" ] || fail "installed $program's window has WM_CLASS '$class', expected '$program'"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures install check(s) failed"
  exit 1
fi
echo "install layout OK: ${programs[*]}"
