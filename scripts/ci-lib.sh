# Sourced by scripts/ci.sh and its steps in scripts/ci.d/: the step runner and
# the summary. CI_SUMMARY names the file that collects one line per step and
# sub-step, NAME|RESULT|SECONDS|NOTE; a step script run by hand records
# nothing.

# An exit status of a step that means it could not run on this machine.
CI_NOT_RUN=77

# free_disk WHEN: one line saying how much disk is free, and when.
free_disk() {
  echo "free disk $1: $(df -h --output=avail "${ROOT:-.}" | tail -1 | tr -d ' ') available"
}

# ci_record NAME RESULT SECONDS [NOTE]: adds one line for a sub-step (a fuzz
# target, a host check) of the step that runs; it follows the step's line.
ci_record() {
  [ -n "${CI_SUBSTEPS:-}" ] || return 0
  printf '  %s|%s|%s|%s\n' "$1" "$2" "$3" "${4:-}" >>"$CI_SUBSTEPS"
}

# run_ctest BUILD_DIR CTEST_ARGS...: runs a tree's tests. When some fail, each
# failed test gets a sub-step line, and the end of its output with its first
# failures is kept in CI_FAILURES, which is printed just before the summary (a
# long run's log may be read only from its end).
run_ctest() {
  local dir=$1 status=0 num name
  shift
  rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
  ctest --test-dir "$dir" --output-on-failure "$@" || status=$?
  [ $status -ne 0 ] || return 0
  while IFS=: read -r num name; do
    [ -n "$name" ] || continue
    ci_record "test $name" FAIL 0 "in ${dir#"${ROOT:-}"/}"
    [ -n "${CI_FAILURES:-}" ] || continue
    local out
    out=$(awk -v t="$name" '
        $0 ~ "^[0-9]+/[0-9]+ Test: " && $3 == t { on = 1; next }
        on && /^<end of output>$/ { on = 0 }
        on { print }' "$dir/Testing/Temporary/LastTest.log")
    {
      echo "--- the end of ${dir#"${ROOT:-}"/}: $name"
      printf '%s\n' "$out" | tail -n 20
      # The first failures themselves, which a long test prints far from
      # its end: an assertion's lines, or a sanitizer's report heading.
      echo "--- the first failures of ${dir#"${ROOT:-}"/}: $name"
      printf '%s\n' "$out" | grep -E -A 7 ': Failure$|WARNING: ThreadSanitizer|ERROR: AddressSanitizer|runtime error:' |
        head -n 30 || true
    } >>"$CI_FAILURES"
  done <"$dir/Testing/Temporary/LastTestsFailed.log"
  return $status
}

# run_step NAME COMMAND...: prints a heading, runs the command with errexit in
# a subshell (so that a failure ends the step, not the run) and records how
# it ended, then the sub-steps it recorded.
run_step() {
  local name=$1 start=$SECONDS status result note=""
  shift
  echo
  echo "======================================================================"
  echo "=== $name"
  echo "======================================================================"
  CI_SUBSTEPS=$(mktemp)
  export CI_SUBSTEPS
  (set -e; "$@")
  status=$?
  case $status in
    0) result=pass ;;
    "$CI_NOT_RUN") result="not run" ;;
    *) result=FAIL; note="exit status $status" ;;
  esac
  echo "=== $name: $result ($((SECONDS - start)) s)"
  if [ -n "${CI_SUMMARY:-}" ]; then
    printf '%s|%s|%s|%s\n' "$name" "$result" "$((SECONDS - start))" "$note" >>"$CI_SUMMARY"
    cat "$CI_SUBSTEPS" >>"$CI_SUMMARY"
  fi
  rm -f "$CI_SUBSTEPS"
  unset CI_SUBSTEPS
  return 0
}

# print_summary: the ends of the failed tests' outputs, then the table of every
# step; answers 1 when any failed.
print_summary() {
  if [ -s "${CI_FAILURES:-}" ]; then
    echo
    echo "======================================================================"
    echo "=== The failed tests, each with the end of its output and its first failures"
    echo "======================================================================"
    cat "$CI_FAILURES"
  fi
  echo
  echo "======================================================================"
  echo "=== Summary"
  echo "======================================================================"
  local failed=0 name result seconds note
  while IFS='|' read -r name result seconds note; do
    printf '%-46s %-8s %6s s  %s\n' "$name" "$result" "$seconds" "$note"
    [ "$result" = FAIL ] && failed=1
  done <"$CI_SUMMARY"
  if [ $failed -ne 0 ]; then
    echo "=== some steps FAILED"
    exit 1
  fi
  echo "=== every step passed (or could not run here, as listed)"
}
