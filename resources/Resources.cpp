#include "resources/Resources.h"

#include <cstring>
#include <strings.h>

#include "resources/ResourceTable.h"

namespace DruveResources {

Blob FindResource(const char* type, const char* name) {
  if (!type || !name) return {};
  for (std::size_t i = 0; i < kResourceCount; ++i) {
    const ResourceEntry& e = kResources[i];
    if (strcasecmp(e.type, type) == 0 && strcasecmp(e.name, name) == 0) return {e.data, e.size};
  }
  return {};
}

const FontMetrics* FindFontMetrics(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < FontMetricsCount(); ++i) {
    if (std::strcmp(kFontMetrics[i].name, name) == 0) return &kFontMetrics[i];
  }
  return nullptr;
}

int FontMetricsCount() { return static_cast<int>(kFontMetricsCount); }

const FontMetrics* FontMetricsAt(int index) {
  if (index < 0 || index >= FontMetricsCount()) return nullptr;
  return &kFontMetrics[index];
}

}  // namespace DruveResources
