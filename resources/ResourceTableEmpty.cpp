// Placeholder tables until the resource generator writes the real ones.
#include "resources/ResourceTable.h"

namespace DruveResources {

const ResourceEntry kResources[1] = {{"", "", nullptr, 0}};
const std::size_t kResourceCount = 0;
const FontMetrics kFontMetrics[1] = {};
const std::size_t kFontMetricsCount = 0;

}  // namespace DruveResources
