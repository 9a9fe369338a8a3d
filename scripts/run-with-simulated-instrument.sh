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
# The registry is one for the whole machine, whoever runs a server: so are
# the locks, one file per name in /dev/shm, beside the registry. A lock file
# is made as a new file of a name of its own, readable by every user, and
# then linked to the lock's name, which fails where anything is there (a
# link is never followed); it is opened for reading only (flock needs no
# more), once it is known to be the regular file of that name.
lockdir=/dev/shm
[[ -d $lockdir ]] || lockdir=/tmp
server=
for i in 0 1 2 3; do
    path=$lockdir/druve-simulated-$i.lock
    if [[ ! -e $path && ! -L $path ]] && made=$(mktemp "$lockdir/druve-simulated-XXXXXX"); then
        { chmod 644 "$made" && ln -T "$made" "$path"; } 2>/dev/null || true
        rm -f "$made"
    fi
    if [[ -f $path && ! -L $path ]] && exec {lock}<"$path"; then
        if [[ $(stat -L -c %d:%i "/proc/$$/fd/$lock") == "$(stat -c %d:%i "$path")" ]] &&
            flock -n "$lock"; then
            server=druve-simulated-$i
            break
        fi
        exec {lock}<&-
    fi
done
if [[ -z "$server" ]]; then
    echo "Four runs of this script are under way already (JACK servers druve-simulated-0 to 3);" \
        "end one of them first." >&2
    exit 1
fi
export JACK_DEFAULT_SERVER=$server
echo "JACK server for this run: $server"

sim=
program=
shown=0
log=$(mktemp)
# Ends the run: the simulated instrument first, which closes its ports and
# stops its server while every client of the server still runs, so that the
# server stops cleanly and leaves nothing behind; then the program (a client
# that died without closing keeps the server waiting for it, and the
# instrument would have to kill its server). Both run in sessions of their
# own, so that a Ctrl+C in the terminal, or a signal to this script's process
# group, reaches this script only, and the instrument hears of it once, from
# here (a second signal makes it kill its server at once). The instrument
# ends within a few seconds whatever the server does; should it not, it and
# the server it started are killed. A further signal while this runs is
# ignored: the stop is short and bounded.
stop() {
    trap '' INT TERM HUP
    if [[ -n $sim ]] && kill -0 "$sim" 2>/dev/null; then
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
    [[ -n $sim ]] && { wait "$sim" 2>/dev/null || true; }
    if [[ -n $program ]]; then
        kill -TERM "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    fi
    # What it said and was not shown yet.
    tail -n +$((shown + 1)) "$log" >&2
    rm -f "$log"
}
trap stop EXIT
# Ctrl+C, SIGTERM or a closed terminal end the run through stop; bash runs
# the trap as soon as the signal comes, also while it waits for the program.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

setsid "$build/tools/siminstrument/druve-simulated-instrument" >"$log" 2>&1 </dev/null &
sim=$!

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
setsid "$stage/bin/DRUVE Vivoza64" &
program=$!
status=0
wait "$program" || status=$?
program=
exit "$status"
