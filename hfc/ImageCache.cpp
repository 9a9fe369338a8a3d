#include "hfc/ImageCache.h"

#include <mutex>

#include "gdiplus/GdiPlusFlat.h"
#include "hfc/CHfcBmp.h"

namespace {

std::mutex g_cacheMutex; // guards the three below
ImageCache* g_cache = nullptr;
int g_cacheCount = 0;
std::uintptr_t g_gdiplusToken = 0;

} // namespace

ImageCache::ImageCache() = default;

ImageCache::~ImageCache() {
    for (auto& entry : m_images)
        delete entry.second;
}

CHfcBmp* ImageCache::GetImage(const char* name) {
    if (!name || !*name)
        return nullptr;
    CHfcScopedLock lock(&m_lock);
    const auto it = m_images.find(name);
    if (it != m_images.end())
        return it->second;
    auto* bmp = new CHfcBmp;
    if (!bmp->LoadPNG(name)) {
        delete bmp;
        return nullptr;
    }
    m_images.emplace(name, bmp);
    return bmp;
}

void ImageCache::Remove(const char* name) {
    if (!name)
        return;
    CHfcScopedLock lock(&m_lock);
    const auto it = m_images.find(name);
    if (it == m_images.end())
        return;
    delete it->second;
    m_images.erase(it);
}

bool AcquireImageCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (!g_cache) {
        g_cache = new ImageCache;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr);
    }
    ++g_cacheCount;
    return g_cache != nullptr;
}

void ReleaseImageCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (g_cacheCount <= 0)
        return;
    if (--g_cacheCount > 0)
        return;
    delete g_cache;
    g_cache = nullptr;
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
}

ImageCache* GetImageCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    return g_cache;
}
