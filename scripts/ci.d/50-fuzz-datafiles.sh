#!/usr/bin/env bash
# CI step: fuzz: data files
# A few seconds of fuzzing per data-file loader, with ASan and UBSan, from seed
# corpora that the build makes with the system's own writers. Every target
# runs on one kept image with the loads' scratch memory reused, at thousands
# of inputs per second; each says how many it ran. PCG files seed both load
# targets too.
set -euo pipefail
cd "$ROOT"
source scripts/fuzz-run.sh
targets=(lzh_decompress load_data_file load_in_place chunk_reader import_pcg)
fuzz_build datafiles_fuzzers || { fuzz_not_run "${targets[@]}"; exit 1; }
rm -rf "$BUILD_FUZZ/seeds/datafiles"
"$BUILD_FUZZ/datafiles/datafiles_fuzz_seeds" "$BUILD_FUZZ/seeds/datafiles"
"$BUILD_FUZZ/datafiles/datafiles_pcg_fuzz_seeds" "$BUILD_FUZZ/seeds/datafiles/pcg"
status=0
for target in lzh_decompress:lzh load_data_file:load load_in_place:load chunk_reader:chunk \
  import_pcg:pcg; do
  name=${target%%:*}
  seeds=$BUILD_FUZZ/seeds/datafiles/${target##*:}
  extra=()
  case $name in load_*) extra=("$BUILD_FUZZ/seeds/datafiles/pcg") ;; esac
  corpus=$BUILD_FUZZ/corpus/datafiles_$name
  mkdir -p "$corpus"
  fuzz_run "$name" "$BUILD_FUZZ/datafiles/fuzz_$name" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
    -print_final_stats=1 "$corpus" "$seeds" "${extra[@]}" || status=1
done
exit $status
