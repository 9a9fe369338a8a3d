#!/usr/bin/env bash
# Scans the plug-in with qtractor's plug-in scanner, as qtractor does when it
# meets a new VST 2 library, and checks the line it prints: the plug-in's
# name, 0 audio inputs, 2 outputs, MIDI in and out, 8 parameters and the
# editor. Usage:
#   qtractor-scan.sh <plug-in .so>
# Exit status: 0 passed, 1 failed, 2 qtractor is not installed.
set -uo pipefail
plugin=$1
scanner=""
if command -v dpkg >/dev/null 2>&1; then
  scanner=$(dpkg -L qtractor 2>/dev/null | grep '/qtractor_plugin_scan$' | head -1)
fi
if [ -z "$scanner" ] || [ ! -x "$scanner" ]; then
  echo "HOST MISSING: qtractor_plugin_scan (package qtractor) is not installed"
  exit 2
fi
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
trap 'rm -rf "$work"' EXIT
# The scanner reads "VST:<path>" lines and prints one line per plug-in:
# VST|name|audio in:out|MIDI in:out|parameters in:out|flags|path|index|id
line=$(echo "VST:$plugin" | HOME=$work timeout 60 env -u DISPLAY "$scanner" 2>"$work/err")
rc=$?
echo "  $line"
if [ $rc -ne 0 ]; then
  echo "FAILED: the scanner exited with $rc (124: it did not finish)"
  cat "$work/err"
  exit 1
fi
IFS='|' read -r kind name audio midi params flags path index id <<<"$line"
failed=0
check() {
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1 is '$2', expected '$3'"
    failed=1
  fi
}
check "the kind" "$kind" "VST"
check "the name" "$name" "DRUVE Plug-In Editor"
check "audio inputs:outputs" "$audio" "0:2"
check "MIDI inputs:outputs" "$midi" "1:1"
check "parameters" "${params%%:*}" "8"
check "the unique id" "$id" "0x50445256"
# The record claims an editor: qtractor's GUI flag.
case ",$flags," in
*,GUI,*) ;;
*)
  echo "FAILED: the flags '$flags' lack GUI (the plug-in's editor)"
  failed=1
  ;;
esac
[ $failed -eq 0 ] && echo "PASSED: qtractor plug-in scan"
exit $failed
