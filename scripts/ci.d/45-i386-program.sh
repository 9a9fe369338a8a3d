#!/usr/bin/env bash
# CI step: 32-bit plug-in and program
# The 32-bit x86 build (cmake/i386-linux-gnu.cmake): the plug-in library and the
# standalone program "DRUVE Editor" only, Release, no tests tree, installed
# with `cmake --install` beside where the 64-bit ones go (the table packers that
# run during the build are built for this machine). Then one smoke check on an
# X server of its own (Xvfb): the 32-bit program starts, loads the 32-bit
# plug-in from its installed path and shows its editor, and the window
# manager's close ends it with exit status 0. A machine whose kernel cannot run
# 32-bit programs builds and installs them, and the smoke check is recorded as
# not run.
set -euo pipefail
cd "$ROOT"
source scripts/ci-lib.sh
build=$ROOT/build/i386
prefix=$ROOT/build/i386-install
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRUVE_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i386-linux-gnu.cmake" -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build "$build" -j "$JOBS" --target druve_plugin druve_vivoza64
rm -rf "$prefix"
cmake --install "$build" --component plugin
cmake --install "$build" --component host
plugin="$prefix/lib32/vst/DRUVE Plug-In Editor.so"
program="$prefix/bin/DRUVE Editor"
# The system MIDI back end, which both load on first use.
backend="$prefix/lib32/druve/libdruve-system-midi.so"
for f in "$plugin" "$program" "$backend"; do
  if [ ! -f "$f" ]; then
    echo "FAILED: cmake --install did not put $f in place"
    exit 1
  fi
  # Byte 5 of an ELF file is its class: 1 for 32-bit.
  if [ "$(od -An -tu1 -j4 -N1 "$f" | tr -d ' ')" != 1 ]; then
    echo "FAILED: $f is not a 32-bit ELF file"
    exit 1
  fi
done

work=$(mktemp -d)
xvfb=""; app=""
# Whether this machine runs 32-bit x86 programs at all (a kernel without
# 32-bit support answers "Exec format error" to every one of them).
printf 'int main(void) { return 0; }\n' >"$work/probe.c"
cc -m32 -o "$work/probe32" "$work/probe.c"
if ! "$work/probe32" 2>"$work/probe.log"; then
  echo "NOT RUN: this machine cannot run 32-bit programs ($(tr -d '\n' <"$work/probe.log" | sed 's/.*: //')); the 32-bit plug-in and program were built and installed, their smoke run is skipped"
  ci_record "32-bit smoke run" "not run" 0 "this machine cannot run 32-bit programs"
  rm -rf "$work"
  exit 0
fi
# A 32-bit JACK client leaves JACK's metadata database in a 32-bit library's
# format, which the 64-bit clients of later steps (the real hosts) cannot
# open: one the step made goes with it.
jack_dbs=()
for dir in /dev/shm /tmp; do
  db="$dir/jack_db-$(id -u)"
  [ -e "$db" ] || jack_dbs+=("$db")
done
cleanup() {
  [ -n "$app" ] && kill -9 "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work" "${jack_dbs[@]}"
}
trap cleanup EXIT
cc -O1 -o "$work/program-window" "$ROOT/scripts/hosts/program-window.c" -lX11
mkdir -p "$work/run" "$work/config"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
if [ ! -s "$work/display" ]; then
  echo "FAILED: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"
# Settings, locks and JACK server of its own: nothing of the machine's is found.
JACK_DEFAULT_SERVER=druve-i386-smoke-$$ \
XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config HOME=$work "$program" \
  >"$work/program.log" 2>&1 &
app=$!
status=0
"$work/program-window" 60 || status=1
if [ $status -eq 0 ]; then
  rc=124
  for _ in $(seq 300); do
    if ! kill -0 "$app" 2>/dev/null; then
      rc=0
      wait "$app" || rc=$?
      break
    fi
    sleep 0.1
  done
  app_done=$rc
  [ "$app_done" -ne 124 ] && app=""
  if [ "$app_done" -ne 0 ]; then
    echo "FAILED: the 32-bit program did not end cleanly after its close (status $app_done; 124: still running)"
    status=1
  fi
fi
if [ $status -ne 0 ]; then
  cat "$work/program.log"
  ci_record "32-bit smoke run" FAIL 0
  exit 1
fi
ci_record "32-bit smoke run" pass 0
echo "the 32-bit program loaded the 32-bit plug-in, showed its editor and closed cleanly"
