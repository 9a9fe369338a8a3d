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

# A server name of our own, out of four: the simulated instrument starts its
# server under it and the program finds the instrument there, whatever else
# runs. JACK keeps at most 8 servers in a registry for the whole machine and
# frees the entry of a server that did not stop cleanly only when a server of
# the same name starts again; reusing four names keeps our entries at four.
# A name is ours while we hold its lock (the programs we start inherit it).
lockdir=${XDG_RUNTIME_DIR:-/tmp}
server=
for i in 0 1 2 3; do
    exec {lock}>>"$lockdir/druve-simulated-$(id -u)-$i.lock"
    if flock -n "$lock"; then
        server=druve-simulated-$i
        break
    fi
    exec {lock}>&-
done
if [[ -z "$server" ]]; then
    echo "Four runs of this script are under way already (JACK servers druve-simulated-0 to 3);" \
        "end one of them first." >&2
    exit 1
fi
export JACK_DEFAULT_SERVER=$server
echo "JACK server for this run: $server"

log=$(mktemp)
"$build/tools/siminstrument/druve-simulated-instrument" >"$log" 2>&1 &
sim=$!
# Ends the simulated instrument, which stops its server. It ends within a few
# seconds whatever the server does; should it not, it and the server it
# started are killed.
stop() {
    if kill -0 "$sim" 2>/dev/null; then
        kill -INT "$sim" 2>/dev/null || true
        for _ in $(seq 1 80); do
            kill -0 "$sim" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$sim" 2>/dev/null; then
            servers=$(pgrep -P "$sim" -x jackd || true)
            kill -KILL "$sim" $servers 2>/dev/null || true
        fi
    fi
    wait "$sim" 2>/dev/null || true
    # What it said and was not shown yet.
    tail -n +$((shown + 1)) "$log" >&2
    rm -f "$log"
}
shown=0
trap stop EXIT

# Ready once it names its ports (starting the server can take a while on a
# busy machine); it ends at once when it cannot start.
for _ in $(seq 1 600); do
    grep -q "answers on" "$log" && break
    if ! kill -0 "$sim" 2>/dev/null; then
        exit 1 # stop shows what it said
    fi
    sleep 0.1
done
if ! grep -q "answers on" "$log"; then
    echo "The simulated instrument did not come up within a minute:" >&2
    exit 1
fi
cat "$log"
shown=$(wc -l <"$log")
"$stage/bin/DRUVE Vivoza64"
