#!/usr/bin/env bash
# A few seconds of fuzzing per data-file loader, with ASan and UBSan, from seed
# corpora that the build makes with the system's own writers. The whole load
# (load_data_file) copies the image for every input and runs a few hundred
# inputs per second; the readers below the copy (load_in_place, chunk_reader,
# import_pcg) run thousands. PCG files seed both load targets too.
set -euo pipefail
cd "$ROOT"
cmake --build "$BUILD_FUZZ" -j "$JOBS" --target datafiles_fuzzers
rm -rf "$BUILD_FUZZ/seeds/datafiles"
"$BUILD_FUZZ/datafiles/datafiles_fuzz_seeds" "$BUILD_FUZZ/seeds/datafiles"
"$BUILD_FUZZ/datafiles/datafiles_pcg_fuzz_seeds" "$BUILD_FUZZ/seeds/datafiles/pcg"
for target in lzh_decompress:lzh load_data_file:load load_in_place:load chunk_reader:chunk \
  import_pcg:pcg; do
  name=${target%%:*}
  seeds=$BUILD_FUZZ/seeds/datafiles/${target##*:}
  extra=()
  case $name in load_*) extra=("$BUILD_FUZZ/seeds/datafiles/pcg") ;; esac
  corpus=$BUILD_FUZZ/corpus/datafiles_$name
  mkdir -p "$corpus"
  "$BUILD_FUZZ/datafiles/fuzz_$name" -max_total_time="$FUZZ_SECONDS" -max_len=65536 \
    -print_final_stats=1 "$corpus" "$seeds" "${extra[@]}"
done
