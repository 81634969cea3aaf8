#!/usr/bin/env bash
# Installs what is missing, builds parvelo in Release and starts it in the working
# folder run/, which holds plot.plt; the data files and rezultat.txt are written there.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target parvelo >/dev/null
mkdir -p run
cp plot.plt run/plot.plt
cd run
exec ../build/app/parvelo
