#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and runs each for a bounded time on a copy of its committed corpus.
# Any crash, sanitizer report or broken invariant fails the run; the input that
# caused it is left in the build folder (crash-*, leak-*, timeout-*).
#
#   tools/ci-fuzz.sh [seconds per target] [build folder]
#
# Defaults: 60 seconds, build-fuzz. Needs clang and libclang-rt-dev (libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build-fuzz}"

tools/build-fuzz.sh "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in fuzz_chislo fuzz_dialogue; do
  corpus="$(mktemp -d)"
  cp fuzz/corpus/"$target"/* "$corpus"/
  dict=()
  [ "$target" = fuzz_dialogue ] && dict=(-dict="$PWD/fuzz/dialogue.dict")
  echo "== $target: ${seconds}s"
  if ! (cd "$build" && ./fuzz/"$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -seed=1 \
        -max_len=512 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        2>&1 | tee "$target.log" | grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units|FAULT|ERROR|SUMMARY|Test unit written"); then
    :
  fi
  if grep -qE "FAULT|ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY:" \
       "$build/$target.log" || ! grep -q "stat::number_of_executed_units" "$build/$target.log"; then
    echo "== $target FAILED (log: $build/$target.log)"
    status=1
  fi
  rm -rf "$corpus"
done
exit $status
