#!/usr/bin/env bash
# Builds the standalone program, the plug-in and the simulated instrument
# (optimised, nothing else), installs them under build/run/stage and runs the
# program against the simulated instrument on a JACK server of its own.
#
#   bash scripts/run-with-simulated-instrument.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/run
stage=$build/stage

if [[ "${1:-}" != "--no-build" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$stage" >/dev/null
    cmake --build "$build" --target druve_plugin druve_vivoza64 druve_simulated_instrument
    cmake --install "$build" --component plugin >/dev/null
    cmake --install "$build" --component host >/dev/null
fi

# A server name of our own: the simulated instrument starts its server under
# it, and the program finds the instrument there, whatever else runs.
export JACK_DEFAULT_SERVER="druve-simulated-$$"
log=$(mktemp)
"$build/tools/siminstrument/druve-simulated-instrument" >"$log" 2>&1 &
sim=$!
stop() {
    kill -INT "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
    rm -f "$log"
}
trap stop EXIT

# Ready once it names its ports (starting the server can take a while on a
# busy machine); it ends at once when it cannot start.
for _ in $(seq 1 600); do
    grep -q "answers on" "$log" && break
    if ! kill -0 "$sim" 2>/dev/null; then
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if ! grep -q "answers on" "$log"; then
    echo "The simulated instrument did not come up within a minute:" >&2
    cat "$log" >&2
    exit 1
fi
cat "$log"
"$stage/bin/DRUVE Vivoza64"
