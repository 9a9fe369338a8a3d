#!/usr/bin/env bash
# CI step: skipped test cases (a list)
# Lists every test case that skipped itself in the test runs above (a back end
# this machine lacks, no display), with the reason it gave, so that what CI did
# not exercise is in its log. ctest counts a test program as passed when some of
# its cases skipped; the cases are named here.
set -euo pipefail
for build in "$BUILD_ASAN" "$BUILD_TSAN"; do
  log=$build/Testing/Temporary/LastTest.log
  [ -f "$log" ] || continue
  skipped=$(awk '
    / Skipped$/ { getline reason; next }
    /^\[  SKIPPED \] [A-Za-z_0-9]+\.[A-Za-z_0-9\/]+ \(/ { print "  " $4 ": " reason; reason = "" }
  ' "$log" | sort -u)
  if [ -n "$skipped" ]; then
    echo "Test cases skipped in ${build#"$ROOT"/}:"
    echo "$skipped"
  else
    echo "No test case skipped in ${build#"$ROOT"/}."
  fi
done
