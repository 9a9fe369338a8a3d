#!/usr/bin/env bash
# Sets up a bare Debian 12 machine, builds everything and runs every test:
#   1. the whole project with AddressSanitizer and UndefinedBehaviorSanitizer;
#   2. the threaded tests again under ThreadSanitizer;
#   3. a short libFuzzer run of every loader of outside data.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librtmidi-dev libjack-jackd2-dev jackd2
  libx11-dev libcairo2-dev libpng-dev zlib1g-dev
  liblhasa-dev jlha-utils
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

# A few seconds of fuzzing per loader target, with ASan and UBSan, from seed
# corpora that the build makes with the system's own writers.
FUZZ_SECONDS=${FUZZ_SECONDS:-5}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRUVE_FUZZ=ON -DDRUVE_TESTS=OFF
cmake --build build/fuzz -j "$JOBS" --target datafiles_fuzzers
rm -rf build/fuzz/seeds/datafiles
build/fuzz/datafiles/datafiles_fuzz_seeds build/fuzz/seeds/datafiles
build/fuzz/datafiles/datafiles_pcg_fuzz_seeds build/fuzz/seeds/datafiles/pcg
for target in lzh_decompress:lzh load_data_file:load chunk_reader:chunk import_pcg:pcg; do
  name=${target%%:*}
  seeds=build/fuzz/seeds/datafiles/${target##*:}
  corpus=build/fuzz/corpus/datafiles_$name
  mkdir -p "$corpus"
  build/fuzz/datafiles/fuzz_$name -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
    -print_final_stats=1 "$corpus" "$seeds"
done

# The MIDI link's receive side on arbitrary input from the instrument, cut
# into input buffers anywhere, from a seed corpus of the messages it sends.
cmake --build build/fuzz -j "$JOBS" --target midi_fuzzers
rm -rf build/fuzz/seeds/midi
build/fuzz/midi/midi_fuzz_seeds build/fuzz/seeds/midi
mkdir -p build/fuzz/corpus/midi_receive
build/fuzz/midi/fuzz_midi_receive -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
  -print_final_stats=1 build/fuzz/corpus/midi_receive build/fuzz/seeds/midi
