#!/usr/bin/env bash
# CI step: fuzz: MIDI receive
# The MIDI link's receive side on arbitrary input from the instrument, cut
# into input buffers anywhere, from a seed corpus of the messages it sends.
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
fuzz_build midi_fuzzers || { fuzz_not_run midi_receive; exit 1; }
rm -rf "$BUILD_FUZZ/seeds/midi"
"$BUILD_FUZZ/midi/midi_fuzz_seeds" "$BUILD_FUZZ/seeds/midi"
mkdir -p "$BUILD_FUZZ/corpus/midi_receive"
fuzz_run midi_receive "$BUILD_FUZZ/midi/fuzz_midi_receive" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
  -print_final_stats=1 "$BUILD_FUZZ/corpus/midi_receive" "$BUILD_FUZZ/seeds/midi"
