#!/usr/bin/env bash
# Checks that plot.plt draws the data files of a real calculation where there is no
# display: runs parvelo (the worked design at 7.1 MHz, by both methods) in a fresh
# folder with a stand-in clear and gnuplot, then the real gnuplot on plot.plt there
# without DISPLAY or WAYLAND_DISPLAY; parvelo.png must be a PNG image of some size.
#   tools/check-plot.sh [path/to/parvelo]     (default: build/app/parvelo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath -- "${1:-$root/build/app/parvelo}")"
[ -x "$exe" ] || { echo "check-plot: no program at $exe" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "check-plot: gnuplot is not installed" >&2; exit 1; }
gnuplot_exe="$(command -v gnuplot)"

work="$(mktemp -d "${TMPDIR:-/tmp}/parvelo-plot.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# the stand-ins note their calls and print nothing; the real gnuplot runs afterwards
cp "$root/tests/e2e/bin/clear" "$root/tests/e2e/bin/gnuplot" "$work/bin/"
cp "$root/plot.plt" "$work/"

check() {
  local name="$1" answers="$2"
  local folder="$work/$name"
  mkdir "$folder"
  cp "$work/plot.plt" "$folder/"
  (cd "$folder" && printf '%s' "$answers" | PATH="$work/bin:$PATH" timeout 60 "$exe" >/dev/null)
  for f in data1 data2 data3; do
    [ -s "$folder/$f" ] || { echo "check-plot: $name: parvelo wrote no $f" >&2; exit 1; }
  done
  grep -qx 'gnuplot -p plot.plt' "$folder/commands.log" ||
    { echo "check-plot: $name: parvelo did not run gnuplot -p plot.plt" >&2; exit 1; }
  if ! (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$gnuplot_exe" -p plot.plt \
          >"$folder/gnuplot.out" 2>&1); then
    echo "check-plot: $name: gnuplot failed on plot.plt:" >&2
    cat "$folder/gnuplot.out" >&2
    exit 1
  fi
  if [ -s "$folder/gnuplot.out" ]; then
    echo "check-plot: $name: gnuplot complained:" >&2
    cat "$folder/gnuplot.out" >&2
    exit 1
  fi
  local png="$folder/parvelo.png"
  [ -s "$png" ] || { echo "check-plot: $name: no parvelo.png" >&2; exit 1; }
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    { echo "check-plot: $name: parvelo.png is not a PNG image" >&2; exit 1; }
  local size
  size=$(wc -c < "$png")
  [ "$size" -gt 10000 ] || { echo "check-plot: $name: parvelo.png has only $size bytes" >&2; exit 1; }
  echo "check-plot: $name: parvelo.png, $size bytes"
}

check method1 $'1\n1\n7.1\n10\n10\n200\n200\n3000\n50\n100\n5\n'
check method2 $'2\n7.1\n10\n200\n200\n3000\n50\n100\n5\n'
echo "check-plot: plot.plt draws the data files without a display"
