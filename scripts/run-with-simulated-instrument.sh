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
# Perl opens the lock (below); checked before a build that takes minutes.
if ! command -v perl >/dev/null; then
    echo "This script needs perl to take its lock; install perl-base." >&2
    exit 1
fi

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
# the locks, one file per name in /dev/shm, beside the registry (the tests
# point DRUVE_TEST_LOCK_DIR at a folder of their own). A lock file is made as
# a new file of a name of its own, readable by every user, and then linked to
# the lock's name, which fails where anything is there (a link is never
# followed); it is opened for reading only (flock needs no more).
lockdir=${DRUVE_TEST_LOCK_DIR:-/dev/shm}
[[ -d $lockdir ]] || lockdir=/tmp

# open_lock PATH: opens the file at PATH for reading as descriptor $lock when
# it is a regular file; false, with $lock empty, when anything else is there.
# Whoever owns a name may put anything at it at any moment: the file is
# opened without following a link and without waiting (a FIFO would hold the
# open for good), and its kind is checked on the open descriptor, not on the
# name. Bash opens names only by following links and waiting, so perl (part
# of every Debian system) opens it and keeps it open while this shell opens
# the same file through /proc, where no name is looked up again.
open_lock() {
    lock=
    local reply opener fd=
    exec {reply}< <(exec perl -MFcntl -e '
        my $file;
        sysopen($file, $ARGV[0], O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY) && -f $file
            or exit 1;
        $| = 1;
        print fileno($file), "\n";
        sleep 60;' -- "$1" 2>/dev/null)
    opener=$!
    read -r fd <&"$reply" || true
    exec {reply}<&-
    if [[ $fd =~ ^[0-9]+$ ]]; then
        exec {lock}<"/proc/$opener/fd/$fd" || lock=
        kill "$opener" 2>/dev/null || true
    fi
    wait "$opener" 2>/dev/null || true
    [[ -n $lock ]]
}

server=
unusable=()
for i in 0 1 2 3; do
    path=$lockdir/druve-simulated-$i.lock
    if [[ ! -e $path && ! -L $path ]] && made=$(mktemp "$lockdir/druve-simulated-XXXXXX"); then
        { chmod 644 "$made" && ln -T "$made" "$path"; } 2>/dev/null || true
        rm -f "$made"
    fi
    if open_lock "$path"; then
        # Still the file of that name (not one that has just replaced it).
        if [[ $(stat -L -c %d:%i "/proc/$$/fd/$lock") == "$(stat -c %d:%i "$path" 2>/dev/null)" ]] &&
            flock -n "$lock"; then
            server=druve-simulated-$i
            break
        fi
        exec {lock}<&-
    elif [[ -e $path || -L $path ]]; then
        # Not ours to change: the next name is tried, and what is there stays.
        kind=$(stat -c %F "$path" 2>/dev/null || echo "something that cannot be read")
        echo "$path cannot serve as this script's lock (what is there: $kind); it is left" \
            "as it is." >&2
        unusable+=("$path")
    fi
done
if [[ -z "$server" ]]; then
    if ((${#unusable[@]} > 0)); then
        echo "No JACK server name is free: ${unusable[*]} cannot serve as locks (see above;" \
            "remove what is there if it is yours), and runs of this script under way hold" \
            "the others." >&2
    else
        echo "Four runs of this script are under way already (JACK servers druve-simulated-0 to 3);" \
            "end one of them first." >&2
    fi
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
