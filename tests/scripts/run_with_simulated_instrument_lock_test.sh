#!/usr/bin/env bash
# Tests how scripts/run-with-simulated-instrument.sh takes its JACK server
# name when something other than a lock file is at a lock's name: a FIFO, a
# directory, a link to a file, a link to nothing, and a name that turns from
# a file into a FIFO and back all the time while the script looks at it. The
# script must take the next name, or end with a message saying why when no
# name is left, never wait for good, and leave what it found as it was.
#
# The locks are in a folder of the test's own (DRUVE_TEST_LOCK_DIR), so that
# runs of the script elsewhere on the machine are not disturbed, and the
# simulated instrument is a stand-in that ends at once: the script stops
# there, once it has named the server it took.
#
#   run_with_simulated_instrument_lock_test.sh
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for tool in perl flock setsid timeout mkfifo stat; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed"
        exit 0
    fi
done

work=$(mktemp -d)
flipper=
cleanup() {
    [[ -n $flipper ]] && kill "$flipper" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/run/tools/siminstrument"
cp "$here/../../scripts/run-with-simulated-instrument.sh" "$tree/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$tree/build/run/tools/siminstrument/druve-simulated-instrument"
chmod +x "$tree/build/run/tools/siminstrument/druve-simulated-instrument"

# run LOCKDIR OUT: runs the script with its locks in LOCKDIR, its output in
# OUT; false when it had not ended after a minute (it is then ended).
run() {
    DRUVE_TEST_LOCK_DIR=$1 timeout -k 10 60 \
        bash "$tree/scripts/run-with-simulated-instrument.sh" --no-build >"$2" 2>&1 </dev/null
    local status=$?
    ((status != 124 && status != 137))
}

# took OUT: the server name the run took, if it said one.
took() {
    sed -n 's/^JACK server for this run: //p' "$1"
}

# state PATH: what is at PATH, as precisely as it can be told apart from
# anything put there in its place: kind, device and inode, size, mode, owner,
# and where a link points.
state() {
    stat -c '%F, inode %d:%i, size %s, mode %a, owner %u' "$1" 2>/dev/null || echo "nothing"
    [[ -L $1 ]] && readlink "$1"
}

# The cases: what is put at the first name, and what the script must take.
# Each runs in a lock folder of its own.
make_fifo() { mkfifo "$1"; }
make_directory() {
    mkdir "$1"
    echo kept >"$1/inside"
}
make_link() {
    echo "not a lock" >"$work/target"
    ln -s "$work/target" "$1"
}
make_dangling_link() { ln -s "$work/created-through-the-link" "$1"; }
for kind in fifo directory link dangling_link; do
    before=$failures
    dir=$(mktemp -d "$work/locks-XXXXXX")
    first=$dir/druve-simulated-0.lock
    "make_$kind" "$first"
    found=$(state "$first")
    target_before=$(state "$work/target")
    if ! run "$dir" "$dir.out"; then
        fail "$kind at the first name: the script had not ended after a minute"
        continue
    fi
    [[ $(took "$dir.out") == druve-simulated-1 ]] ||
        fail "$kind at the first name: the script did not take the next name; it said:" \
            "$(cat "$dir.out")"
    grep -q "druve-simulated-0.lock cannot serve" "$dir.out" ||
        fail "$kind at the first name: the script did not say why it passed it over"
    [[ $(state "$first") == "$found" ]] || fail "$kind at the first name: it was changed"
    [[ $(state "$work/target") == "$target_before" ]] ||
        fail "$kind at the first name: the file it points to was changed"
    [[ -e $work/created-through-the-link ]] && fail "$kind: a file was made through the link"
    [[ $kind != directory || $(cat "$first/inside") == kept ]] ||
        fail "directory at the first name: what it held was changed"
    # Nothing else is left beside the lock the run took.
    left=$(cd "$dir" && ls -A | grep -vx -e druve-simulated-0.lock -e druve-simulated-1.lock)
    [[ -z $left ]] || fail "$kind at the first name: the script left" $left
    ((failures == before)) && echo "$kind at the first name: the next name was taken, and it stayed"
done

# Every name unusable: the script ends at once and says why, taking none.
before=$failures
dir=$(mktemp -d "$work/locks-XXXXXX")
make_fifo "$dir/druve-simulated-0.lock"
make_directory "$dir/druve-simulated-1.lock"
make_link "$dir/druve-simulated-2.lock"
make_fifo "$dir/druve-simulated-3.lock"
if ! run "$dir" "$dir.out"; then
    fail "no usable name: the script had not ended after a minute"
else
    [[ -z $(took "$dir.out") ]] || fail "no usable name: the script took $(took "$dir.out")"
    grep -q "No JACK server name is free" "$dir.out" ||
        fail "no usable name: the script did not say why it ended; it said: $(cat "$dir.out")"
fi
((failures == before)) && echo "no usable name: the script ended saying why"

# A name that turns from a lock file into a FIFO and back without a pause,
# each put there whole (a link made beside it, then renamed over it): whatever
# the script finds when it opens the name, it never waits on the FIFO. The
# two files are left as they were.
before=$failures
dir=$(mktemp -d "$work/locks-XXXXXX")
: >"$work/file"
mkfifo "$work/fifo"
file_before=$(state "$work/file")
fifo_before=$(state "$work/fifo")
perl -e '
    my ($file, $fifo, $name) = @ARGV;
    for (;;) {
        for my $what ($file, $fifo) {
            link($what, "$name.new") and rename("$name.new", $name);
        }
    }' "$work/file" "$work/fifo" "$dir/druve-simulated-0.lock" &
flipper=$!
for round in $(seq 1 20); do
    if ! run "$dir" "$dir.out"; then
        fail "a name that turns into a FIFO: run $round had not ended after a minute"
        break
    fi
    case $(took "$dir.out") in
    druve-simulated-0 | druve-simulated-1) ;;
    *) fail "a name that turns into a FIFO: run $round took no name; it said: $(cat "$dir.out")" ;;
    esac
done
kill "$flipper"
wait "$flipper" 2>/dev/null
flipper=
[[ $(state "$work/file") == "$file_before" ]] || fail "a name that turns into a FIFO: the file was changed"
[[ $(state "$work/fifo") == "$fifo_before" ]] || fail "a name that turns into a FIFO: the FIFO was changed"
((failures == before)) && echo "a name that turns into a FIFO: no run waited on it"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
