#!/usr/bin/env bash
# Scans the plug-in with Ardour's VST 2 scanner and checks the cache entry it
# writes (the scanner exits 0 even when the plug-in fails, so the cache is
# what counts). Usage:
#   ardour-scan.sh <plug-in .so>
# Exit status: 0 passed, 1 failed, 2 Ardour is not installed.
set -uo pipefail
plugin=$1
scanner=$(ls /usr/lib/ardour*/ardour-vst-scanner 2>/dev/null | head -1)
if [ -z "$scanner" ]; then
  echo "HOST MISSING: ardour-vst-scanner (package ardour) is not installed"
  exit 2
fi
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
trap 'rm -rf "$work"' EXIT
HOME=$work XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
  LD_LIBRARY_PATH=$(dirname "$scanner") timeout 60 env -u DISPLAY "$scanner" -f "$plugin" \
  >"$work/out" 2>&1
rc=$?
sed 's/^/  /' "$work/out"
if [ $rc -ne 0 ]; then
  echo "FAILED: the scanner exited with $rc (124: it did not finish)"
  exit 1
fi
cache=$(find "$work/cache" -name '*.v2i' 2>/dev/null | head -1)
if [ -z "$cache" ]; then
  echo "FAILED: the scanner wrote no cache entry"
  exit 1
fi
entry=$(grep '<VST2Info' "$cache")
echo "  $entry"
failed=0
for expected in 'name="DRUVE Plug-In Editor"' 'creator="PELK"' 'id="1346654806"' \
                'n_inputs="0"' 'n_outputs="2"' 'n_midi_inputs="1"' 'is_instrument="1"' \
                'has_editor="1"'; do
  if ! echo "$entry" | grep -qF "$expected"; then
    echo "FAILED: the cache entry lacks $expected"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "PASSED: Ardour VST 2 scan"
exit $failed
