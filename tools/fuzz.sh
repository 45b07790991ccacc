#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each one in turn, starting
# from its seed corpus in tests/fuzz/corpus/<target>/.
#
#   tools/fuzz.sh SECONDS [RUNS]    each target for SECONDS (and at most RUNS inputs)
#
# New inputs the fuzzer finds go to build/fuzz/corpus/<target>/, never into the repository;
# a crash leaves its input in build/fuzz/findings/ and ends with a non-zero status. Without
# clang the targets are skipped with a message and the status is 0.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [RUNS]}
runs=${2:--1}
jobs=${JOBS:-4}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; skipping the fuzz targets (the clang and libclang-rt-14-dev packages provide them)"
  exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

mkdir -p build/fuzz/findings
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work=build/fuzz/corpus/$target
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s"
  build/fuzz/tests/fuzz/"$target" "$work" "$seeds" -max_total_time="$seconds" -runs="$runs" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$target"- \
    2>&1 | grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)|ERROR|SUMMARY|Test unit written" || true
  if ls build/fuzz/findings/"$target"-* >/dev/null 2>&1; then
    echo "fuzz: $target found a failing input in build/fuzz/findings/" >&2
    exit 1
  fi
done
