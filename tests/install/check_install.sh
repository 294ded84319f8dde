#!/usr/bin/env bash
# Installs the build into a scratch prefix, then checks, for each program, what a desktop relies
# on: the executable, a valid .desktop entry that names it, its icon scalable and drawn at every
# hicolor size, and that the installed program's window carries the WM_CLASS the entry promises
# (so the task bar groups the window under the entry). Prints one line per failed check.
#
# Runs on a private X server: check_install.sh BUILD_DIR DATA_DIR WAIT_WINDOW under on_desktop,
# DATA_DIR holding the icon's drawings, icon.svg and icon-16.svg.
set -uo pipefail
build_dir=$1
data_dir=$2
wait_window=$3

#         program   its window's caption
programs=(Quorvel3 Quorvel)
declare -A caption=([Quorvel3]="Random Flashing..." [Quorvel]="Flashing...")
icon_sizes=(16 24 32 48 64 128 256)

stage=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -rf "$stage"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP PIPE

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display: run this under on_desktop"; exit 1; }
# The programs go to the X display this check was given, even from inside a Wayland session.
export QUORVEL_BACKEND=x11
for tool in desktop-file-validate identify convert xprop rsvg-convert; do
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

# Sets class to the WM_CLASS of the program's window once it is on screen ("" if it never comes;
# wait_window then says what the screen held instead).
window_class_of() {
  local exe=$1 window_caption=$2 window
  class=""
  "$exe" >"$stage/program.log" 2>&1 &
  program_pid=$!
  if window=$("$wait_window" --unmanaged --pid "$program_pid" "$window_caption"); then
    class=$(xprop -id "$window" WM_CLASS |
      sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p')
  else
    echo "  the program's output: $(cat "$stage/program.log")"
  fi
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

  scalable=$prefix/share/icons/hicolor/scalable/apps/$program.svg
  cmp -s "$scalable" "$data_dir/icon.svg" || fail "$scalable is missing or is not data/icon.svg"
  for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
    if [ ! -f "$icon" ]; then
      fail "$icon is missing"
      continue
    fi
    dims=$(identify -format '%m %wx%h' "$icon" 2>&1)
    [ "$dims" = "PNG ${size}x${size}" ] || fail "$icon is '$dims', expected 'PNG ${size}x${size}'"
    # Drawn at its own size from the master (at 16 px from the drawing made for it), not scaled
    # from another size: pixel for pixel what the renderer draws, transparency included.
    drawing=$data_dir/icon.svg
    [ "$size" -ne 16 ] || drawing=$data_dir/icon-16.svg
    rsvg-convert --width "$size" --height "$size" --output "$stage/drawn.png" "$drawing"
    [ "$(rgba_of "$icon")" = "$(rgba_of "$stage/drawn.png")" ] ||
      fail "$icon is not $(basename "$drawing") drawn at ${size}x${size}"
  done
  # The largest is a drawing with smooth edges: an outline drawn at 256 px fades through many
  # levels of opacity, where a picture scaled up from pixels has a few hard steps.
  icon256=$prefix/share/icons/hicolor/256x256/apps/$program.png
  if [ -f "$icon256" ]; then
    levels=$(convert "$icon256" -alpha extract -format '%k' info: 2>&1)
    [ "$levels" -ge 32 ] 2>/dev/null ||
      fail "$icon256 has $levels levels of opacity, expected smooth edges (32 or more)"
  fi

  if [ -x "$exe" ]; then
    window_class_of "$exe" "${caption[$program]}"
    [ "$class" = "$program" ] || fail "installed $program's window has WM_CLASS '$class', expected '$program'"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures install check(s) failed"
  exit 1
fi
echo "install layout OK: ${programs[*]}"
