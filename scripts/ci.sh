#!/usr/bin/env bash
# Sets up a bare Debian 12 machine, builds everything and runs every test:
#   0. the install step's own test, then the packages (scripts/install-deps.sh);
#   1. the whole project with AddressSanitizer and UndefinedBehaviorSanitizer;
#   2. the threaded tests again under ThreadSanitizer, built with clang;
#   3. the further steps in scripts/ci.d/ in name order: an optimised clang
#      build of every target with a brief run of each benchmark, short
#      libFuzzer runs of every loader of outside data, host and window checks.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash tests/scripts/install_deps_test.sh
bash scripts/install-deps.sh

JOBS=$(nproc)
export ROOT JOBS
# A CI machine's free disk varies: the trees keep only compressed line tables
# as debug information, and each tree's objects and test programs go once its
# tests have run (their logs stay).
df -h "$ROOT" | tail -1
prune_tree() {
  find "$1" -type f \( -name '*.o' -o -name '*_test' \) -delete
  df -h "$ROOT" | tail -1
}
export FUZZ_SECONDS=${FUZZ_SECONDS:-5}
export BUILD_ASAN=$ROOT/build/asan BUILD_TSAN=$ROOT/build/tsan BUILD_FUZZ=$ROOT/build/fuzz
export BUILD_RELEASE=$ROOT/build/release

cmake -S . -B "$BUILD_ASAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUVE_SANITIZE=ON \
  -DDRUVE_SMALL_DEBUG=ON
cmake --build "$BUILD_ASAN" -j "$JOBS"
ctest --test-dir "$BUILD_ASAN" --output-on-failure -j "$JOBS"
prune_tree "$BUILD_ASAN"

CC=clang CXX=clang++ cmake -S . -B "$BUILD_TSAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUVE_TSAN=ON \
  -DDRUVE_SMALL_DEBUG=ON
cmake --build "$BUILD_TSAN" -j "$JOBS" --target threaded_tests
ctest --test-dir "$BUILD_TSAN" --output-on-failure -j "$JOBS" -L threaded
prune_tree "$BUILD_TSAN"

# The fuzz targets share one clang tree; each step builds the targets it runs.
CC=clang CXX=clang++ cmake -S . -B "$BUILD_FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRUVE_FUZZ=ON -DDRUVE_TESTS=OFF -DDRUVE_SMALL_DEBUG=ON

for step in scripts/ci.d/*.sh; do
  [ -e "$step" ] || continue
  echo "=== $step"
  bash "$step"
done
df -h "$ROOT" | tail -1
