#!/usr/bin/env bash
# Tests druve_private_servers, which runs the tests that start JACK servers:
# - the program runs with a /dev/shm of its own, empty, in IPC and mount
#   namespaces of its own; what it makes there never shows outside, and what
#   is outside never shows to it; its exit status comes back;
# - under a lock (DRUVE_SERVERS_LOCK, as where no namespace can be made), two
#   programs started at once never run at the same time, and every process
#   the program starts holds the lock too.
# Where no namespace can be made here, the first part is skipped, saying so.
#
#   private_servers_test.sh DRUVE_PRIVATE_SERVERS
set -uo pipefail
runner=$1
work=$(mktemp -d)
marker=/dev/shm/druve-private-servers-test-$$
cleanup() {
    rm -rf "$work"
    rm -f "$marker" "$marker-inside"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

: >"$marker"
"$runner" sh -c "
    [ -z \"\$(ls -A /dev/shm)\" ] || echo 'not empty:' /dev/shm/*
    : >$marker-inside
    readlink /proc/self/ns/mnt /proc/self/ns/ipc
    exit 7" >"$work/inside" 2>"$work/said"
status=$?
if grep -q "machine-wide lock" "$work/said"; then
    echo "no namespace can be made here, the lock is used:"
    cat "$work/said"
else
    ((status == 7)) || fail "the exit status came back as $status; it said: $(cat "$work/said")"
    grep -q "not empty" "$work/inside" && fail "the program's /dev/shm is not empty: $(cat "$work/inside")"
    [[ -e $marker-inside ]] && fail "a file made in the program's /dev/shm shows outside"
    for ns in mnt ipc; do
        grep -qxF "$(readlink /proc/self/ns/$ns)" "$work/inside" &&
            fail "the program shares the $ns namespace"
    done
fi

# Under a lock: each run marks that it is inside from a process it starts
# and leaves running when it ends itself, and fails when it finds another run
# inside. Once every run has ended, the lock is free once their processes are
# gone.
lock=$work/lock
for i in 1 2 3; do
    DRUVE_SERVERS_LOCK=$lock "$runner" sh -c "
        sh -c 'mkdir $work/inside-now 2>/dev/null || echo overlap; sleep 0.5; rmdir $work/inside-now' &
        " >"$work/locked-$i" 2>&1 &
done
wait
timeout 60 flock "$lock" true || fail "the lock was not free after a minute"
grep -h overlap "$work"/locked-* && fail "two programs ran under the lock at once"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
