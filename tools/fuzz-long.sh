#!/usr/bin/env bash
# The longer fuzzing run: both fuzz targets for a longer time each, with several
# workers, on a corpus that grows across runs in the build folder (seeded from the
# committed fuzz/corpus). A crash, sanitizer report or broken invariant fails the
# run and leaves the input in build-fuzz/artifacts/ (clear it once mended); replay
# it with
#   build-fuzz/fuzz/<target> build-fuzz/artifacts/crash-...
#
#   tools/fuzz-long.sh [minutes per target] [workers]     (defaults: 30, nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
workers="${2:-$(nproc)}"
build=build-fuzz

tools/build-fuzz.sh "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/artifacts"
for target in fuzz_chislo fuzz_dialogue; do
  corpus="$build/corpus-long/$target"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$target"/* "$corpus"/
  dict=()
  [ "$target" = fuzz_dialogue ] && dict=(-dict="$PWD/fuzz/dialogue.dict")
  echo "== $target: $minutes min, $workers workers"
  rm -f "$build"/fuzz-*.log
  # -jobs: independent workers sharing the corpus folder, each with its own log
  (cd "$build" && "./fuzz/$target" "corpus-long/$target" "${dict[@]}" -jobs="$workers" -workers="$workers" \
    -max_total_time=$((minutes * 60)) -max_len=512 -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="artifacts/" -print_final_stats=1 >/dev/null 2>&1) || true
  cat "$build"/fuzz-*.log > "$build/$target-long.log"
  grep -hE "stat::number_of_executed_units|Done [0-9]+ runs" "$build"/fuzz-*.log || true
  if grep -qE "FAULT|ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY:" \
       "$build/$target-long.log" || ls "$build"/artifacts/ 2>/dev/null | grep -q .; then
    echo "== $target FAILED (log $build/$target-long.log, inputs in $build/artifacts/)"
    exit 1
  fi
done
