#pragma once
// The resources compiled into the libraries: the PNG skin images and font
// strips, and the glyph metrics of the bitmap fonts drawn into those strips.
#include <cstddef>

namespace DruveResources {

struct Blob {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

// A compiled-in resource of the given type ("PNG") by name, comparing both
// without regard to case. An empty blob when there is none. Thread-safe: the
// table is constant data.
Blob FindResource(const char* type, const char* name);

// Glyph metrics of one bitmap font; its glyph strip is the PNG resource of the
// same name (128 cells stacked vertically, each cellWidth x cellHeight).
struct FontMetrics {
  const char* name;
  int cellWidth;
  int cellHeight;
  int textHeight;
  int glyphWidths[128];
  int advanceWidths[128];
};

// The metrics of a font by its exact (case-sensitive) name, or null.
const FontMetrics* FindFontMetrics(const char* name);
int FontMetricsCount();
const FontMetrics* FontMetricsAt(int index);

}  // namespace DruveResources
