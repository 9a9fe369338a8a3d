# Sourced by the fuzz steps in scripts/ci.d/. fuzz_run NAME COMMAND... runs one
# libFuzzer target (COMMAND must pass -print_final_stats=1), shows its output
# as it comes, and then prints one line saying how many inputs the target ran
# and at what rate, taken from libFuzzer's final stats. Returns the target's
# own status.
fuzz_run() {
  local name=$1
  shift
  local log status=0 runs rate
  log=$(mktemp)
  "$@" 2>&1 | tee "$log" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  rm -f "$log"
  echo "fuzz $name: ${runs:-no} inputs run, ${rate:-unknown} per second"
  return "$status"
}
