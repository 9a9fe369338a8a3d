# Sourced by the fuzz steps in scripts/ci.d/.
source "$ROOT/scripts/ci-lib.sh"

# fuzz_build TARGET...: configures the shared clang fuzz tree when it is not
# yet, and builds the targets the step runs.
fuzz_build() {
  if [ ! -f "$BUILD_FUZZ/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDRUVE_FUZZ=ON -DDRUVE_TESTS=OFF -DDRUVE_SMALL_DEBUG=ON || return 1
  fi
  cmake --build "$BUILD_FUZZ" -j "$JOBS" --target "$@"
}

# fuzz_not_run NAME...: records targets that could not run (their build failed).
fuzz_not_run() {
  local name
  for name in "$@"; do
    ci_record "fuzz $name" "not run" 0 "its build failed"
  done
}

# fuzz_run NAME COMMAND... runs one libFuzzer target (COMMAND must pass
# -print_final_stats=1), shows its output as it comes, then prints and records
# one line saying how many inputs the target ran and at what rate, taken from
# libFuzzer's final stats. Returns the target's own status.
fuzz_run() {
  local name=$1 start=$SECONDS
  shift
  local log status=0 runs rate
  log=$(mktemp)
  "$@" 2>&1 | tee "$log" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  rm -f "$log"
  echo "fuzz $name: ${runs:-no} inputs run, ${rate:-unknown} per second"
  ci_record "fuzz $name" "$([ "$status" -eq 0 ] && echo pass || echo FAIL)" "$((SECONDS - start))" \
    "${runs:-no} inputs, ${rate:-unknown}/s"
  return "$status"
}
