#!/usr/bin/env bash
# CI step: resources reproduced
# The committed skin images, font strips and their tables are what the
# resource generator draws: regenerate them into a temporary folder and
# compare byte for byte.
set -euo pipefail
cd "$ROOT"
cmake --build "$BUILD_ASAN" -j "$JOBS" --target resgen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$BUILD_ASAN/tools/resgen/resgen" tools/resgen/manifest.txt "$out"
status=0
for f in ResourceTable.cpp ResourceData.S.in KeyboardLayout.cpp; do
  cmp "$out/$f" "resources/$f" || status=1
done
diff -r "$out/png" resources/png || status=1
if [ "$status" -ne 0 ]; then
  echo "resources: the committed files differ from what tools/resgen draws;" \
       "rebuild the regenerate_resources target and commit the result" >&2
  exit 1
fi
echo "resources: $(ls resources/png | wc -l) images reproduced byte for byte"
