#!/usr/bin/env bash
# Builds the fuzz targets fuzz_chislo and fuzz_dialogue with clang: libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer on the program's own code.
#
#   tools/build-fuzz.sh [build folder]          (default build-fuzz)
#
# Needs clang and libclang-rt-dev (libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-fuzz}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "${PARVELO_SOURCE_DIR:-.}" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPARVELO_TESTS=OFF -DPARVELO_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target fuzz_chislo fuzz_dialogue -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
