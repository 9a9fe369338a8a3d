#include "hfc/FontRegistry.h"

#include <cstring>
#include <mutex>

#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"
#include "resources/Resources.h"

namespace {

// Cell and text heights of each font, in the order of the names.
constexpr int kCellHeights[kHfcFontCount] = {10, 10, 10, 11, 11, 12, 12, 12, 6, 9};
constexpr int kTextHeights[kHfcFontCount] = {10, 8, 10, 9, 9, 9, 12, 10, 6, 9};

// The font records live for the whole process.
HfcFont g_fontRecords[kHfcFontCount];

std::mutex g_registryMutex; // guards the two below
FontRegistry* g_registry = nullptr;
int g_registryCount = 0;

void FillRecord(int index) {
    HfcFont& font = g_fontRecords[index];
    const char* name = g_hfcFontNames[index];
    ImageCache* cache = GetImageCache();
    font.glyphStrip = cache ? cache->GetImage(name) : nullptr;
    font.cellHeight = font.glyphStrip && font.glyphStrip->m_height >= 128
                          ? font.glyphStrip->m_height / 128
                          : kCellHeights[index];
    font.textHeight = kTextHeights[index];
    if (const DruveResources::FontMetrics* m = DruveResources::FindFontMetrics(name)) {
        std::memcpy(font.glyphWidths, m->glyphWidths, sizeof font.glyphWidths);
        std::memcpy(font.advanceWidths, m->advanceWidths, sizeof font.advanceWidths);
    } else {
        std::memset(font.glyphWidths, 0, sizeof font.glyphWidths);
        std::memset(font.advanceWidths, 0, sizeof font.advanceWidths);
    }
}

} // namespace

FontRegistry::FontRegistry() {
    for (int i = 0; i < kHfcFontCount; ++i)
        m_fonts.emplace(g_hfcFontNames[i], i);
}

const HfcFont* FontRegistry::FindFont(const char* name) const {
    if (!name)
        return nullptr;
    const auto it = m_fonts.find(name);
    if (it == m_fonts.end())
        return nullptr;
    // A font's record is filled (its strip decoded) when it is first asked
    // for, not when the registry is made: a plug-in that never opens its
    // editor decodes no font.
    const int index = it->second;
    std::lock_guard<std::mutex> lock(m_fillLock);
    if (!m_filled[index]) {
        FillRecord(index);
        m_filled[index] = true;
    }
    return &g_fontRecords[index];
}

bool AcquireFontRegistry() {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    if (!g_registry)
        g_registry = new FontRegistry;
    ++g_registryCount;
    return g_registry != nullptr;
}

void ReleaseFontRegistry() {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    if (g_registryCount <= 0)
        return;
    if (--g_registryCount > 0)
        return;
    delete g_registry;
    g_registry = nullptr;
}

FontRegistry* GetFontRegistry() {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    return g_registry;
}
