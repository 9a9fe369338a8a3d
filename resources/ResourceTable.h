#pragma once
// The generated tables behind Resources.h (written by the resource generator).
#include <cstddef>

#include "resources/Resources.h"

namespace DruveResources {

struct ResourceEntry {
  const char* type;
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

extern const ResourceEntry kResources[];
extern const std::size_t kResourceCount;
extern const FontMetrics kFontMetrics[];
extern const std::size_t kFontMetricsCount;

}  // namespace DruveResources
