#!/usr/bin/env bash
# Tests scripts/install-deps.sh with stand-ins for id, dpkg-query, apt-get and
# sudo on PATH, so that the branches that only run on a bare machine (as root,
# as a user with sudo, with neither) are exercised on every CI run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/../../scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A PATH holding only the stand-ins and the few real tools the script uses.
make_bin() {
  local bin=$1 with_sudo=$2
  mkdir -p "$bin"
  for tool in bash dirname tr grep env cat; do
    ln -sf "$(command -v "$tool")" "$bin/$tool"
  done
  cat >"$bin/id" <<'STUB'
#!/bin/bash
[ "$1" = "-u" ] && echo "$FAKE_UID"
STUB
  cat >"$bin/dpkg-query" <<'STUB'
#!/bin/bash
pkg="${!#}"
if grep -qx "$pkg" "$FAKE_INSTALLED"; then printf 'install ok installed'; else exit 1; fi
STUB
  cat >"$bin/dpkg" <<'STUB'
#!/bin/bash
case "$1" in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) cat "$FAKE_FOREIGN" ;;
  *) echo "dpkg uid=$FAKE_UID_SEEN $*" >>"$FAKE_LOG" ;;
esac
STUB
  cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get uid=$FAKE_UID_SEEN frontend=${DEBIAN_FRONTEND:-unset} $*" >>"$FAKE_LOG"
STUB
  if [ "$with_sudo" = yes ]; then
    cat >"$bin/sudo" <<'STUB'
#!/bin/bash
echo "sudo $*" >>"$FAKE_LOG"
FAKE_UID_SEEN=0 exec "$@"
STUB
  fi
  chmod +x "$bin"/*
}

# run <name> <uid> <with sudo> <installed packages> <expected exit> <expected log>
#     [<further list lines> <dpkg's foreign architectures>]
run() {
  local name=$1 uid=$2 with_sudo=$3 installed=$4 want_rc=$5 want_log=$6
  local extra=${7-} foreign=${8-}
  local dir="$work/$name"
  mkdir -p "$dir/lists"
  printf '# a comment\npkg-a\n  pkg-b  # trailing comment\n\n' >"$dir/lists/one.txt"
  printf 'pkg-c' >"$dir/lists/two.txt"   # no final newline
  [ -n "$extra" ] && printf '%s\n' $extra >"$dir/lists/three.txt"
  printf '%s\n' $foreign >"$dir/foreign"
  printf '%s\n' $installed >"$dir/installed"
  : >"$dir/log"
  make_bin "$dir/bin" "$with_sudo"
  local rc=0
  env -i PATH="$dir/bin" FAKE_UID="$uid" FAKE_UID_SEEN="$uid" FAKE_LOG="$dir/log" \
    FAKE_FOREIGN="$dir/foreign" FAKE_INSTALLED="$dir/installed" DRUVE_PACKAGE_LISTS="$dir/lists" \
    "$(command -v bash)" "$script" >"$dir/out" 2>&1 || rc=$?
  local log
  log=$(cat "$dir/log")
  if [ "$rc" != "$want_rc" ] || [ "$log" != "$want_log" ]; then
    echo "FAIL $name: exit $rc (want $want_rc)"
    echo "  log:  $log"
    echo "  want: $want_log"
    sed 's/^/  out: /' "$dir/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

run root-missing 0 no "pkg-b" 0 \
"apt-get uid=0 frontend=noninteractive update
apt-get uid=0 frontend=noninteractive install -y --no-install-recommends pkg-a pkg-c"

run user-with-sudo-missing 1000 yes "pkg-a pkg-c" 0 \
"sudo env DEBIAN_FRONTEND=noninteractive apt-get update
apt-get uid=0 frontend=noninteractive update
sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends pkg-b
apt-get uid=0 frontend=noninteractive install -y --no-install-recommends pkg-b"

run nothing-missing 1000 no "pkg-a pkg-b pkg-c" 0 ""

# Packages of another architecture: it is added to dpkg once, before the
# update, and only when dpkg does not have it yet.
run root-new-architecture 0 no "pkg-a pkg-b pkg-c" 0 \
"dpkg uid=0 --add-architecture i386
apt-get uid=0 frontend=noninteractive update
apt-get uid=0 frontend=noninteractive install -y --no-install-recommends pkg-d:i386 pkg-e:i386 pkg-f:all" \
"pkg-d:i386 pkg-e:i386 pkg-f:all" ""

run user-with-sudo-new-architecture 1000 yes "pkg-a pkg-b pkg-c" 0 \
"sudo dpkg --add-architecture i386
dpkg uid=0 --add-architecture i386
sudo env DEBIAN_FRONTEND=noninteractive apt-get update
apt-get uid=0 frontend=noninteractive update
sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends pkg-d:i386
apt-get uid=0 frontend=noninteractive install -y --no-install-recommends pkg-d:i386" \
"pkg-d:i386" ""

run known-architecture 0 no "pkg-a pkg-b pkg-c pkg-e:i386" 0 \
"apt-get uid=0 frontend=noninteractive update
apt-get uid=0 frontend=noninteractive install -y --no-install-recommends pkg-d:i386 pkg-g:amd64" \
"pkg-d:i386 pkg-e:i386 pkg-g:amd64" "armhf i386"

run user-without-sudo 1000 no "" 1 ""
if ! grep -q "run this script as root, or install sudo" "$work/user-without-sudo/out"; then
  echo "FAIL user-without-sudo: no clear message"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "install-deps test: $failures failure(s)"
  exit 1
fi
echo "install-deps test: all cases pass"
