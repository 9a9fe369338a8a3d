#!/usr/bin/env bash
# Sets up a bare Debian 12 machine, builds everything and runs every test:
#   1. the whole project with AddressSanitizer and UndefinedBehaviorSanitizer;
#   2. the threaded tests again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librtmidi-dev libjack-jackd2-dev jackd2
  libx11-dev libcairo2-dev libpng-dev zlib1g-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO -E apt-get install -y --no-install-recommends "${missing[@]}"
fi

JOBS=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUVE_SANITIZE=ON
cmake --build build/asan -j "$JOBS"
ctest --test-dir build/asan --output-on-failure -j "$JOBS"

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRUVE_TSAN=ON
cmake --build build/tsan -j "$JOBS" --target threaded_tests
ctest --test-dir build/tsan --output-on-failure -j "$JOBS" -L threaded
