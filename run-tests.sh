#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the Linux build in Release: unit tests, end-to-end sessions of the real program,
#     the soak and the plot check (CTest); the engine benchmark is built, not timed;
#  2. the three Windows deliverables, cross-built and run under Wine against Linux;
#  3. a second build with AddressSanitizer and UndefinedBehaviorSanitizer, all tests;
#  4. a short fuzz run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh libgtest-dev libbenchmark-dev g++-mingw-w64-x86-64 wine wine64 clang libclang-rt-14-dev

# Build and test jobs: CMAKE_BUILD_PARALLEL_LEVEL when it is set, else one per
# processor; the scripts below take the same.
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"

echo "== Linux build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPARVELO_TESTS=ON -DPARVELO_BENCHMARKS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Windows deliverables under Wine"
tools/ci-windows.sh build

echo "== Sanitizer build and tests"
tools/ci-sanitize.sh build-asan

echo "== Fuzzing"
tools/ci-fuzz.sh 60 build-fuzz
echo "== All tests passed"
