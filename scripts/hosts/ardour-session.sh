#!/usr/bin/env bash
# Runs the plug-in in a headless Ardour session (ardour7-lua) on Ardour's dummy
# audio back end, beside a JACK server with the dummy driver for the plug-in's
# own MIDI clients: MIDI track, audio blocks, MIDI in, parameters and state
# saved with the session and back after reopening it, the whole state saved
# again after reopening identical to the state saved before. Usage:
#   ardour-session.sh <plug-in .so>
# Exit status: 0 passed, 1 failed, 2 a host program is missing.
set -uo pipefail
plugin=$1
lua_tool=$(command -v ardour7-lua || true)
jackd_bin=$(command -v jackd || true)
if [ -z "$lua_tool" ] || [ -z "$jackd_bin" ]; then
  echo "HOST MISSING: ardour7-lua (package ardour) or jackd (package jackd2) is not installed"
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server="druve-ardour-$$"
export XDG_RUNTIME_DIR=$work HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export JACK_DEFAULT_SERVER=$server LXVST_PATH=$(dirname "$plugin")
mkdir -p "$HOME"
# A long client time-out: a busy CI machine must not make the server drop the
# plug-in's clients while Ardour loads the session.
"$jackd_bin" --no-realtime -t 10000 -n "$server" -d dummy -r 44100 -p 512 >"$work/jackd.log" 2>&1 &
jack_pid=$!
cleanup() {
  kill "$jack_pid" 2>/dev/null
  wait "$jack_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if command -v jack_wait >/dev/null 2>&1; then
  timeout 20 jack_wait -w -s "$server" >/dev/null 2>&1 || true
else
  sleep 2
fi
if ! kill -0 "$jack_pid" 2>/dev/null; then
  echo "FAILED: the JACK server with the dummy driver did not start"
  cat "$work/jackd.log"
  exit 1
fi
# Ardour finds VST 2 plug-ins through its scanner's cache.
scanner=$(ls /usr/lib/ardour*/ardour-vst-scanner 2>/dev/null | head -1)
if [ -z "$scanner" ]; then
  echo "HOST MISSING: ardour-vst-scanner (package ardour) is not installed"
  exit 2
fi
LD_LIBRARY_PATH=$(dirname "$scanner") timeout 60 env -u DISPLAY "$scanner" -q -f "$plugin" >/dev/null 2>&1

status=0
for stage in create reopen; do
  out=$(DRUVE_SESSION_DIR=$work/session DRUVE_SESSION_STAGE=$stage \
        timeout 180 env -u DISPLAY "$lua_tool" "$here/ardour-session.lua" 2>&1)
  rc=$?
  echo "$out" | grep -E "RESULT|processed|parameter|Error" | sed "s/^/  [$stage] /"
  if [ $rc -ne 0 ] || ! echo "$out" | grep -q "RESULT ok"; then
    echo "FAILED: the $stage stage (exit $rc)"
    echo "$out" | tail -20
    echo "JACK server log:"
    tail -40 "$work/jackd.log"
    status=1
    break
  fi
done
# The plug-in's whole state: the chunk saved with the session must be the one
# the reopened session saves again, byte for byte (the current sound, the
# mode, the knobs and every sound with it), and the program the host noted
# beside it the same.
chunk_of() {
  grep -o '<chunk[^>]*>[^<]*</chunk>' "$1" | head -1
}
if [ $status -eq 0 ]; then
  saved=$(chunk_of "$work/session/druve.ardour")
  again=$(chunk_of "$work/session/reopened.ardour" 2>/dev/null)
  if [ -z "$saved" ] || [ -z "$again" ]; then
    echo "FAILED: the session holds no chunk of the plug-in (saved: ${#saved} characters, after reopening: ${#again})"
    status=1
  else
    echo "$saved" | sed -e 's/<chunk[^>]*>//' -e 's/<\/chunk>//' | base64 -d >"$work/saved.chunk"
    echo "$again" | sed -e 's/<chunk[^>]*>//' -e 's/<\/chunk>//' | base64 -d >"$work/again.chunk"
    size=$(stat -c %s "$work/saved.chunk")
    echo "chunk: $size bytes saved with the session; noted ${saved%%>*}>, after reopening ${again%%>*}>"
    if ! cmp -s "$work/saved.chunk" "$work/again.chunk"; then
      echo "FAILED: the state saved after reopening differs from the state saved before ($(stat -c %s "$work/again.chunk") bytes); first differing bytes (offset: before -> after):"
      # cmp counts from 1 and gives the bytes in octal.
      cmp -l "$work/saved.chunk" "$work/again.chunk" 2>&1 | head -8 |
        while read -r at before after; do
          case $at in
            [0-9]*) printf '  %d: %02x -> %02x\n' $((at - 1)) $((8#$before)) $((8#$after)) ;;
            *) echo "  $at $before $after" ;;
          esac
        done
      status=1
    elif [ "${saved%%>*}" != "${again%%>*}" ]; then
      echo "FAILED: the host noted another program after reopening"
      status=1
    fi
  fi
fi
if [ $status -eq 0 ]; then
  echo "PASSED: Ardour headless session"
fi
exit $status
