#!/usr/bin/env bash
# Installs the Debian packages the project needs (the union of the lists in
# scripts/packages/*.txt) when any is missing. Works as root and as a user with
# sudo; DEBIAN_FRONTEND=noninteractive reaches apt-get either way, so packages
# that would ask set-up questions (jackd2's real-time priority) take their
# defaults. A package named with an architecture (libx11-dev:i386) brings its
# architecture into dpkg's foreign architectures first, so that apt-get update
# fetches its package lists.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists_dir="${DRUVE_PACKAGE_LISTS:-$here/packages}"

packages=()
for list in "$lists_dir"/*.txt; do
  [ -e "$list" ] || continue
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line%%#*}"
    line="$(echo "$line" | tr -d '[:space:]')"
    [ -n "$line" ] && packages+=("$line")
  done <"$list"
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is installed"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"

# Runs apt-get as root, directly or through sudo, with the environment it needs.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: run this script as root, or install sudo, to install them" >&2
    exit 1
  fi
  as_root=(sudo)
fi

# Architectures of the missing packages that dpkg does not yet install.
new_archs=()
for p in "${missing[@]}"; do
  case "$p" in
    *:*) arch="${p##*:}" ;;
    *) continue ;;
  esac
  [ "$arch" = all ] && continue
  known=" $(dpkg --print-architecture) $(dpkg --print-foreign-architectures | tr '\n' ' ') ${new_archs[*]-} "
  case "$known" in
    *" $arch "*) ;;
    *) new_archs+=("$arch") ;;
  esac
done
for arch in "${new_archs[@]-}"; do
  [ -n "$arch" ] || continue
  echo "install-deps: adding the $arch architecture"
  "${as_root[@]}" dpkg --add-architecture "$arch"
done
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
