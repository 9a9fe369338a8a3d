#!/usr/bin/env bash
# CI step: fuzz: remote synthesizer receive
# The remote synthesizer's handling of everything the instrument sends, fed
# through the link's receive side, from the link's own seed corpus.
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
fuzz_build remote_fuzzers || { fuzz_not_run remote_receive; exit 1; }
rm -rf "$BUILD_FUZZ/seeds/remote"
"$BUILD_FUZZ/midi/midi_fuzz_seeds" "$BUILD_FUZZ/seeds/remote"
mkdir -p "$BUILD_FUZZ/corpus/remote_receive"
fuzz_run remote_receive "$BUILD_FUZZ/remote/fuzz_remote_receive" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
  -rss_limit_mb=4096 -print_final_stats=1 "$BUILD_FUZZ/corpus/remote_receive" \
  "$BUILD_FUZZ/seeds/remote"
