#!/usr/bin/env bash
# CI step: real hosts
# The plug-in library in real hosts: the plain (uninstrumented) optimised build
# of the release step, installed with `cmake --install`, then qtractor's plug-in
# scanner, Ardour's VST 2 scanner and a headless Ardour session. A missing host
# fails the step.
set -euo pipefail
cd "$ROOT"
source scripts/ci-lib.sh
build=$BUILD_RELEASE
prefix=$ROOT/build/hosts-install
cmake --build "$build" -j "$JOBS" --target druve_plugin
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" --component plugin
plugin="$prefix/lib/vst/DRUVE Plug-In Editor.so"
if [ ! -f "$plugin" ]; then
  echo "FAILED: cmake --install did not put the plug-in under lib/vst/"
  exit 1
fi
if [ ! -f "$prefix/lib/druve/libdruve-system-midi.so" ]; then
  echo "FAILED: cmake --install did not put the system MIDI back end under lib/druve/"
  exit 1
fi
exports=$(nm -D --defined-only "$plugin" | awk '{print $3}' | sort -u | tr '\n' ' ')
if [ "$exports" != "main " ]; then
  echo "FAILED: the plug-in exports more than main: $exports"
  exit 1
fi
status=0
for check in qtractor-scan ardour-scan ardour-session; do
  echo "--- $check"
  start=$SECONDS
  rc=0
  bash "$ROOT/scripts/hosts/$check.sh" "$plugin" || rc=$?
  case $rc in
    0) ci_record "$check" pass $((SECONDS - start)) ;;
    2) ci_record "$check" FAIL $((SECONDS - start)) "the host is not installed"; status=1 ;;
    *) ci_record "$check" FAIL $((SECONDS - start)); status=1 ;;
  esac
done
exit $status
