#!/usr/bin/env bash
# The MIDI link's receive side on arbitrary input from the instrument, cut
# into input buffers anywhere, from a seed corpus of the messages it sends.
set -euo pipefail
cd "$ROOT"
cmake --build "$BUILD_FUZZ" -j "$JOBS" --target midi_fuzzers
rm -rf "$BUILD_FUZZ/seeds/midi"
"$BUILD_FUZZ/midi/midi_fuzz_seeds" "$BUILD_FUZZ/seeds/midi"
mkdir -p "$BUILD_FUZZ/corpus/midi_receive"
"$BUILD_FUZZ/midi/fuzz_midi_receive" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
  -print_final_stats=1 "$BUILD_FUZZ/corpus/midi_receive" "$BUILD_FUZZ/seeds/midi"
