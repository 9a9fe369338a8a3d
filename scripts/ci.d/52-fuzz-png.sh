#!/usr/bin/env bash
# CI step: fuzz: PNG decoder
# The toolkit's PNG decoder on arbitrary bytes, from a seed corpus of small
# images of every colour type and depth that the build writes with libpng.
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
fuzz_build hfc_fuzzers || { fuzz_not_run load_png; exit 1; }
rm -rf "$BUILD_FUZZ/seeds/png"
"$BUILD_FUZZ/hfc/hfc_fuzz_seeds" "$BUILD_FUZZ/seeds/png"
mkdir -p "$BUILD_FUZZ/corpus/png"
fuzz_run load_png "$BUILD_FUZZ/hfc/fuzz_load_png" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
  -print_final_stats=1 "$BUILD_FUZZ/corpus/png" "$BUILD_FUZZ/seeds/png"
