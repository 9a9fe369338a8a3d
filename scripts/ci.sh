#!/usr/bin/env bash
# Sets up a bare Debian 12 machine, builds everything and runs every test, in
# steps that each print a heading:
#   install      the install step's own test, then the packages
#                (scripts/install-deps.sh);
#   ASan+UBSan   the whole project with AddressSanitizer and
#                UndefinedBehaviorSanitizer, every test;
#   TSan         the threaded tests again under ThreadSanitizer, built with clang;
#   then the steps in scripts/ci.d/ in name order: the list of skipped test
#   cases, an optimised clang build of every target with a brief run of each
#   benchmark, the committed resources, the 32-bit program, short libFuzzer
#   runs of every loader of outside data (one line per target), the real hosts.
# Every step runs even when an earlier one failed. The run ends with a summary
# of every step (pass, FAIL or not run, and its time) and exits non-zero when
# any step failed.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc)
export ROOT JOBS
mkdir -p "$ROOT/build"
# Each step and each sub-step (a fuzz target, a host check) adds one line here:
# NAME|RESULT|SECONDS|NOTE, RESULT being pass, FAIL or not run.
export CI_SUMMARY=$ROOT/build/ci-summary.txt CI_FAILURES=$ROOT/build/ci-failures.txt
: >"$CI_SUMMARY"
: >"$CI_FAILURES"
source scripts/ci-lib.sh

export FUZZ_SECONDS=${FUZZ_SECONDS:-5}
export BUILD_ASAN=$ROOT/build/asan BUILD_TSAN=$ROOT/build/tsan BUILD_FUZZ=$ROOT/build/fuzz
export BUILD_RELEASE=$ROOT/build/release

# A CI machine's free disk varies: the trees keep only compressed line tables
# as debug information, and each tree's objects and test programs go once its
# tests have run (their logs stay).
prune_tree() {
  find "$1" -type f \( -name '*.o' -o -name '*_test' \) -delete
  free_disk "after removing the objects and test programs of ${1#"$ROOT"/}"
}

step_install() {
  bash tests/scripts/install_deps_test.sh
  bash scripts/install-deps.sh
}

step_asan() {
  cmake -S . -B "$BUILD_ASAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUVE_SANITIZE=ON \
    -DDRUVE_SMALL_DEBUG=ON
  cmake --build "$BUILD_ASAN" -j "$JOBS"
  free_disk "after the ASan+UBSan build"
  local status=0
  run_ctest "$BUILD_ASAN" -j "$JOBS" || status=$?
  prune_tree "$BUILD_ASAN"
  return $status
}

step_tsan() {
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_TSAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRUVE_TSAN=ON -DDRUVE_SMALL_DEBUG=ON
  cmake --build "$BUILD_TSAN" -j "$JOBS" --target threaded_tests
  free_disk "after the TSan build"
  local status=0
  run_ctest "$BUILD_TSAN" -j "$JOBS" -L threaded || status=$?
  prune_tree "$BUILD_TSAN"
  return $status
}

free_disk "at the start"
run_step "install" step_install
run_step "ASan+UBSan build and tests" step_asan
run_step "TSan build and threaded tests" step_tsan
for script in scripts/ci.d/*.sh; do
  [ -e "$script" ] || continue
  # Each step names itself on a "# CI step:" line.
  name=$(sed -n 's/^# CI step: *//p' "$script" | head -1)
  run_step "${name:-$script}" bash "$script"
done
free_disk "at the end"
print_summary
