#!/usr/bin/env bash
# CI step: fuzz: remote synthesizer load
# Data files and chunks loaded into the remote synthesizer, from the data
# files' own seed corpora (files and chunks of every type, cut to the length
# limit, which also exercises damaged files). Each input copies the whole
# memory image into kept scratch memory; the step says how many inputs it ran.
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
fuzz_build remote_fuzzers || { fuzz_not_run remote_load; exit 1; }
rm -rf "$BUILD_FUZZ/seeds/remote_load"
"$BUILD_FUZZ/datafiles/datafiles_fuzz_seeds" "$BUILD_FUZZ/seeds/remote_load"
mkdir -p "$BUILD_FUZZ/corpus/remote_load"
fuzz_run remote_load "$BUILD_FUZZ/remote/fuzz_remote_load" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
  -rss_limit_mb=4096 -print_final_stats=1 "$BUILD_FUZZ/corpus/remote_load" \
  "$BUILD_FUZZ/seeds/remote_load/load" "$BUILD_FUZZ/seeds/remote_load/chunk"
