#!/usr/bin/env bash
# CI step: fuzz: RTAS state chunk
# A few seconds of fuzzing of the RTAS adaptor's state chunk reader, from its
# small committed seed corpus (a bank, an empty record, a record whose size
# word lies, one shorter than its header).
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
fuzz_build fuzz_rtas_state_chunk || { fuzz_not_run rtas_state_chunk; exit 1; }
mkdir -p "$BUILD_FUZZ/corpus/rtas_state_chunk"
fuzz_run rtas_state_chunk "$BUILD_FUZZ/rtas/fuzz_rtas_state_chunk" -max_total_time="$FUZZ_SECONDS" -max_len=8192 \
  -print_final_stats=1 "$BUILD_FUZZ/corpus/rtas_state_chunk" "$ROOT/rtas/fuzz/seeds_chunk"
