#!/usr/bin/env bash
# Second build of everything (engine, app, every test, the soak) with
# AddressSanitizer and UndefinedBehaviorSanitizer, then every CTest test in it,
# the end-to-end sessions of the real program included. Any sanitizer report
# fails the test that triggered it.
#
#   tools/ci-sanitize.sh [build folder]          (default build-asan)
#
# The compiler is clang++ unless SANITIZE_CXX names another (g++ works too).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-asan}"
cxx="${SANITIZE_CXX:-clang++}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

CXX="$cxx" cmake -S "${PARVELO_SOURCE_DIR:-.}" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitizers -g" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# Every report ends the process with a failure status; leaks are reported too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --timeout 900
