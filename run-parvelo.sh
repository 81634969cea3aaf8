#!/usr/bin/env bash
# Installs what the program needs and is missing (compiler, CMake, make, gnuplot),
# builds parvelo in Release as build/app/parvelo, showing its progress, and starts it
# in the working folder run/, where the data files and rezultat.txt are written.
# run/ gets a copy of plot.plt when it has none; a run/plot.plt that is there already
# (one you changed, say) is kept.
#
# A build folder that is there already keeps its settings: a build/ that the test
# script configured with the tests stays so, and only the program is rebuilt. The
# number of build jobs is CMAKE_BUILD_PARALLEL_LEVEL when it is set, else one per
# processor. Notes of this script are printed again after the program has ended,
# since its first screen clear wipes what was shown before it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ -f build/CMakeCache.txt ]; then
  echo "== Using the build settings of build/"
  cmake -S . -B build >/dev/null
else
  echo "== Configuring the build in build/"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPARVELO_TESTS=OFF >/dev/null
fi
echo "== Building build/app/parvelo with $jobs jobs (the first build takes about a minute)"
cmake --build build -j"$jobs" --target parvelo
mkdir -p run
notes=()
if [ ! -e run/plot.plt ]; then
  cp plot.plt run/plot.plt
  notes+=("== run/plot.plt is a copy of plot.plt")
elif ! cmp -s plot.plt run/plot.plt; then
  notes+=("== run/plot.plt differs from plot.plt and is kept as it is")
fi
for note in "${notes[@]}"; do echo "$note"; done
echo "== Starting build/app/parvelo in run/"
cd run
status=0
../build/app/parvelo || status=$?
for note in "${notes[@]}"; do echo "$note"; done
echo "== parvelo ended with exit status $status; its files are in run/"
exit "$status"
