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
# Test programs spend much of their time waiting for their own threads,
# servers and simulated instrument (on two cores, two at a time kept the
# cores less than half busy): CTest runs twice as many at once as there are
# cores.
TEST_JOBS=$((JOBS * 2))
export ROOT JOBS TEST_JOBS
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

# Every tree compiles through ccache, whose cache lies outside the clone
# (ccache's own folder under ~/.cache unless CCACHE_DIR names another): paths
# under the clone enter the hash relative to it and the build folder not at
# all, so a fresh clone in another folder reuses what an earlier build of the
# same sources compiled on this machine. One commit's trees take about 0.3 GB
# of the cache.
# Each tree is configured afresh by its step, so the launcher reaches it
# through CMake's environment variables.
use_ccache() {
  if ! command -v ccache >/dev/null 2>&1; then
    echo "ccache is not installed: every compile runs"
    return 0
  fi
  export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  ccache --print-stats >"$ROOT/build/ccache-start.txt"
}

# ccache_report: how many of this run's compiles the cache answered (counted
# from the cache's own totals, so a run beside another one counts both).
ccache_report() {
  [ -f "$ROOT/build/ccache-start.txt" ] || return 0
  ccache --print-stats | awk -F'\t' '
    NR == FNR { start[$1] = $2; next }
    { now[$1] = $2 }
    END {
      hit = now["direct_cache_hit"] + now["preprocessed_cache_hit"] \
        - start["direct_cache_hit"] - start["preprocessed_cache_hit"]
      miss = now["cache_miss"] - start["cache_miss"]
      printf "ccache: %d of %d compiles came from the cache\n", hit, hit + miss
    }' "$ROOT/build/ccache-start.txt" -
}

step_asan() {
  cmake -S . -B "$BUILD_ASAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUVE_SANITIZE=ON \
    -DDRUVE_SMALL_DEBUG=ON
  cmake --build "$BUILD_ASAN" -j "$JOBS"
  free_disk "after the ASan+UBSan build"
  local status=0
  run_ctest "$BUILD_ASAN" -j "$TEST_JOBS" || status=$?
  prune_tree "$BUILD_ASAN"
  return $status
}

step_tsan() {
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_TSAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRUVE_TSAN=ON -DDRUVE_SMALL_DEBUG=ON
  cmake --build "$BUILD_TSAN" -j "$JOBS" --target threaded_tests
  free_disk "after the TSan build"
  local status=0
  run_ctest "$BUILD_TSAN" -j "$TEST_JOBS" -L threaded || status=$?
  prune_tree "$BUILD_TSAN"
  return $status
}

free_disk "at the start"
run_step "install" step_install
use_ccache
run_step "ASan+UBSan build and tests" step_asan
run_step "TSan build and threaded tests" step_tsan
for script in scripts/ci.d/*.sh; do
  [ -e "$script" ] || continue
  # Each step names itself on a "# CI step:" line.
  name=$(sed -n 's/^# CI step: *//p' "$script" | head -1)
  run_step "${name:-$script}" bash "$script"
done
free_disk "at the end"
ccache_report
print_summary
