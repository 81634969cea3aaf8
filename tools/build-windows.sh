#!/usr/bin/env bash
# Cross-builds the three Windows deliverables with MinGW-w64 into build-win:
#   build-win/app/parvelo-cp866.exe, parvelo-win1251.exe, parvelo-utf8.exe
# Needs the Debian package g++-mingw-w64-x86-64 (and cmake); wine64 to try them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-win}"
cmake -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DPARVELO_TESTS=OFF
cmake --build "$build" --target parvelo-cp866 parvelo-win1251 parvelo-utf8 -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ls -l "$build"/app/parvelo-*.exe
