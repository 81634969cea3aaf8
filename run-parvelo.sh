#!/usr/bin/env bash
# Installs what the program needs and is missing (compiler, CMake, make, gnuplot),
# builds parvelo in Release as build/app/parvelo, showing its progress, and starts it
# in the working folder run/, where the data files and rezultat.txt are written.
# run/ gets a copy of plot.plt when it has none; a run/plot.plt that is there already
# (one you changed, say) is kept.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
echo "== Configuring the build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPARVELO_TESTS=OFF >/dev/null
echo "== Building build/app/parvelo (the first build takes about a minute)"
cmake --build build -j"$(nproc)" --target parvelo
mkdir -p run
if [ ! -e run/plot.plt ]; then
  cp plot.plt run/plot.plt
elif ! cmp -s plot.plt run/plot.plt; then
  echo "== run/plot.plt differs from plot.plt and is kept as it is"
fi
echo "== Starting build/app/parvelo in run/"
cd run
exec ../build/app/parvelo
