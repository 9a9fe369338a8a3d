// How the control factory fetches its skins and fonts: from the process-wide
// image cache and font registry, null when either is not there or has no
// such name.
#pragma once

#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"

namespace ControlFactory {

inline CHfcBmp* FactoryImage(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache && name ? cache->GetImage(name) : nullptr;
}

inline const HfcFont* FactoryFont(const char* name) {
    FontRegistry* registry = GetFontRegistry();
    return registry && name ? registry->FindFont(name) : nullptr;
}

} // namespace ControlFactory
