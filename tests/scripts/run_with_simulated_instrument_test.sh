#!/usr/bin/env bash
# Tests scripts/run-with-simulated-instrument.sh --no-build against a built
# tree: the script runs from a copy of the source layout whose build/run
# holds the given simulated instrument and standalone program, each run on an
# Xvfb of its own. A run is stopped as a terminal's Ctrl+C stops it (SIGINT to
# its process group), by SIGTERM to its process group and by SIGTERM to the
# script alone; each time the program, the simulated instrument and the JACK
# server must end and the server must leave nothing: no file of its name in
# /dev/shm, no entry of its name or of its process in JACK's registry, none of
# its shared segments, no System V segment it made. Two runs under way at
# once, with runtime folders of their own, take different server names.
#
#   run_with_simulated_instrument_test.sh SIMULATED_INSTRUMENT PROGRAM
#
# Every wait is bounded only to end a run that never gets there.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sim_binary=$1
program_binary=$2
for tool in jackd jack_lsp Xvfb setsid flock strings; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 0
    fi
done

work=$(mktemp -d)
failures=0
displays=()
runs=()
declare -A display pid_of
cleanup() {
    local pid
    for pid in "${runs[@]}"; do
        kill -TERM "$pid" 2>/dev/null
    done
    for pid in "${runs[@]}"; do
        wait_gone "$pid" 30 || kill -KILL -- -"$pid" 2>/dev/null
    done
    for pid in "${displays[@]}"; do
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# wait_gone PID SECONDS: true once the process is gone (or a zombie no one
# waits for), false when it is still there after SECONDS.
wait_gone() {
    local pid=$1 i
    for ((i = 0; i < $2 * 20; i++)); do
        local state
        state=$(ps -o stat= -p "$pid" 2>/dev/null) || return 0
        [[ $state == Z* ]] && return 0
        sleep 0.05
    done
    return 1
}

# The source layout with the binaries under test in build/run.
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/run/tools/siminstrument" "$tree/build/run/stage/bin"
cp "$here/../../scripts/run-with-simulated-instrument.sh" "$tree/scripts/"
ln -s "$sim_binary" "$tree/build/run/tools/siminstrument/druve-simulated-instrument"
ln -s "$program_binary" "$tree/build/run/stage/bin/DRUVE Vivoza64"

# start_display NAME: an Xvfb of its own; display[NAME] is its number.
start_display() {
    local file=$work/display-$1 i
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$file" >/dev/null 2>&1 &
    displays+=($!)
    for ((i = 0; i < 600; i++)); do
        [[ -s $file ]] && grep -q '^[0-9][0-9]*$' "$file" && break
        sleep 0.05
    done
    display[$1]=$(head -1 "$file")
}

# start_run NAME DISPLAY_NUMBER: the script in a session and process group
# of its own, as a terminal starts it (SIGINT and SIGQUIT not ignored), with
# a runtime and a configuration folder of its own.
start_run() {
    local name=$1 number=$2
    mkdir -p "$work/$name/run" "$work/$name/config"
    chmod 700 "$work/$name/run"
    DISPLAY=:$number XDG_RUNTIME_DIR=$work/$name/run XDG_CONFIG_HOME=$work/$name/config \
        LSAN_OPTIONS=detect_leaks=0 \
        setsid env --default-signal=INT,QUIT bash "$tree/scripts/run-with-simulated-instrument.sh" \
        --no-build >"$work/$name/out" 2>&1 </dev/null &
    # Not a process group leader here, setsid runs the script in its place.
    pid_of[$name]=$!
    runs+=($!)
}

# server_of NAME: the JACK server name the run took, once it says it.
server_of() {
    local i
    for ((i = 0; i < 600; i++)); do
        local said
        said=$(sed -n 's/^JACK server for this run: //p' "$work/$1/out")
        [[ -n $said ]] && {
            echo "$said"
            return
        }
        sleep 0.05
    done
}

# wait_connected SERVER: true once the program's ports are connected to the
# simulated instrument's on that server.
wait_connected() {
    local i
    for ((i = 0; i < 600; i++)); do
        timeout -k 2 10 jack_lsp -s "$1" -c 2>/dev/null |
            grep -A1 -x "PELK Simulated Tx:out" | grep -q "DRUVE Editor" && return 0
        sleep 0.2
    done
    return 1
}

registry=/dev/shm/jack-shm-registry

# word OFFSET: the 32-bit number at OFFSET in JACK's registry.
word() {
    od -A n -t d4 -j "$1" -N 4 "$registry" | tr -d ' '
}

# The registry lists servers by name and shared segments by the process that
# made them: its header's length and an entry's length are in the header.
registry_names_server() {
    [[ -f $registry ]] || return 1
    head -c "$(word 16)" "$registry" | tr '\0' '\n' | grep -aq ":$1:\$"
}
registry_allocations_of() {
    [[ -f $registry ]] || return 0
    local header entry
    header=$(word 16)
    entry=$(word 20)
    od -A n -v -t d4 -j "$header" "$registry" | tr -s ' ' '\n' | sed '/^$/d' |
        awk -v per=$((entry / 4)) -v pid="$1" '(NR - 1) % per == 1 && $1 == pid' | wc -l
}

# segment_left FILE PID: true when the shared segment FILE that the server
# PID had is still there, made by no live process. JACK names a segment
# after its place in the registry, and another server may take the place as
# soon as it is free: a segment that is there is watched a while for one
# that another server is making or removing.
segment_left() {
    local id=${1#/dev/shm} i
    for ((i = 0; i < 100; i++)); do
        [[ -e $1 ]] || return 1
        local offset owner
        offset=$(strings -a -t d "$registry" | awk -v id="$id" '$2 == id { print $1; exit }')
        if [[ -n $offset ]]; then
            # An entry is [index, pad][allocator][size][id].
            owner=$(word $((offset - 8)))
            [[ $owner != "$2" && $owner != 0 ]] && kill -0 "$owner" 2>/dev/null && return 1
        fi
        sleep 0.05
    done
    return 0
}

# check_run NAME SIGNAL TARGET: stops the run with SIGNAL sent to its process
# group (TARGET group) or to the script alone (TARGET script), then checks
# that everything ended and that its server left nothing.
check_run() {
    local name=$1 signal=$2 target=$3
    local before=$failures
    local pid=${pid_of[$name]}
    local server
    server=$(server_of "$name")
    if [[ -z $server ]] || ! wait_connected "$server"; then
        fail "$name: the program did not connect to the simulated instrument; the run said:"
        cat "$work/$name/out"
        return
    fi
    local children sim jackd
    children=$(pgrep -P "$pid" | tr '\n' ' ')
    sim=$(pgrep -P "$pid" -f druve-simulated-instrument | head -1)
    jackd=$(pgrep -P "$sim" -x jackd | head -1)
    if [[ -z $jackd ]]; then
        fail "$name: no JACK server of the simulated instrument's found"
        return
    fi
    local segments
    segments=$(grep -o '/dev/shm/jack-[0-9]*-[0-9]*' "/proc/$jackd/maps" | sort -u)
    [[ -n $segments ]] || fail "$name: the server's shared segments were not found"

    if [[ $target == group ]]; then
        kill -"$signal" -- -"$pid"
    else
        kill -"$signal" "$pid"
    fi
    local process
    for process in $pid $children $jackd; do
        wait_gone "$process" 60 || fail "$name: process $process ($(ps -o args= -p "$process")) is still there after SIG$signal to the $target"
    done

    local left=(/dev/shm/*_"${server}"_*)
    [[ -e ${left[0]} ]] && fail "$name: files of $server are left in /dev/shm:" "${left[@]}"
    registry_names_server "$server" && fail "$name: JACK's registry still lists $server"
    [[ $(registry_allocations_of "$jackd") == 0 ]] ||
        fail "$name: JACK's registry still lists segments of the server's process $jackd"
    local segment
    for segment in $segments; do
        segment_left "$segment" "$jackd" && fail "$name: the server's shared segment $segment is left"
    done
    if command -v ipcs >/dev/null; then
        ipcs -m -p | awk -v pid="$jackd" '$3 == pid' | grep -q . &&
            fail "$name: a System V segment the server made is left"
    fi
    ((failures == before)) &&
        echo "$name: SIG$signal to the $target: the run ended and $server left nothing"
}

start_display a
start_display b
start_display c

# Two runs at once, each with a runtime folder of its own, take two names
# (the second starts once the first is connected, which spares a busy
# machine two connections at once).
start_run first "${display[a]}"
first=$(server_of first)
[[ -n $first ]] && wait_connected "$first"
start_run second "${display[b]}"
second=$(server_of second)
if [[ -z $first || -z $second || $first == "$second" ]]; then
    fail "two runs at once took the names '$first' and '$second'"
fi
check_run first INT group
check_run second TERM group

start_run third "${display[c]}"
check_run third TERM script

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
