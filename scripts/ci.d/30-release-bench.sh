#!/usr/bin/env bash
# CI step: release build and benchmarks
# An optimised clang build of every target, tests and benchmarks included, so
# that a Release build with -Werror is known to build with the second compiler
# too; then each benchmark runs once, briefly, as a smoke run (no figure is
# judged here: the numbers are for a person reading them on a quiet machine).
# The plug-in built here is the one the host checks install later.
set -euo pipefail
cd "$ROOT"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRUVE_BENCH=ON
cmake --build "$BUILD_RELEASE" -j "$JOBS"

status=0
while IFS= read -r bench; do
  echo "--- ${bench#"$BUILD_RELEASE"/}"
  if ! timeout 300 "$bench" --benchmark_min_time=0.01; then
    echo "FAILED: ${bench#"$BUILD_RELEASE"/}"
    status=1
  fi
done < <(find "$BUILD_RELEASE/tools/bench" -type f -name 'bench_*' -perm -u+x | sort)
exit $status
