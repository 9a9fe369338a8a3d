#pragma once
// The drawing styles of the skin images: one flat look for every kind of
// image the manifest names.
#include "Canvas.h"
#include "Manifest.h"

namespace resgen {

// Draws every frame of the entry into the canvas (frame width x frames stacked
// vertically). False for an unknown style.
bool DrawEntry(Canvas& canvas, const ManifestEntry& entry);

} // namespace resgen
