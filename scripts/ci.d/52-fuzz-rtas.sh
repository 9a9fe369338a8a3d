#!/usr/bin/env bash
# CI step: fuzz: RTAS MIDI parser
# A few seconds of fuzzing of the RTAS adaptor's MIDI byte-stream parser, from
# its small committed seed corpus.
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
fuzz_build rtas_fuzzers || { fuzz_not_run rtas_midi_parse; exit 1; }
mkdir -p "$BUILD_FUZZ/corpus/rtas_midi_parse"
fuzz_run rtas_midi_parse "$BUILD_FUZZ/rtas/fuzz_rtas_midi_parse" -max_total_time="$FUZZ_SECONDS" -max_len=4096 \
  -print_final_stats=1 "$BUILD_FUZZ/corpus/rtas_midi_parse" "$ROOT/rtas/fuzz/seeds"
