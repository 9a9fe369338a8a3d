/*
 * Keeps PNG bitmaps by name in one counted, process-wide cache and can decode them ahead on worker
 * threads. One mutex guards the cache pointer, its count and the GDI+ token; each cache's own lock
 * guards its map. A prefetch run takes its own reference, lets its threads share out the names
 * through an atomic counter, and gives the reference back after joining them.
 */
#include "hfc/ImageCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "gdiplus/GdiPlusFlat.h"
#include "hfc/CHfcBmp.h"
#include "resources/Resources.h"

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
    // Held across the load as well, so two threads asking for the same new name cannot both create
    // a bitmap.
    CHfcScopedLock lock(&m_lock);
    const auto it = m_images.find(name);
    if (it != m_images.end())
        return it->second;
    auto* bmp = new CHfcBmp;
    if (!bmp->LoadPNGDeferred(name)) {
        delete bmp;
        return nullptr;
    }
    m_images.emplace(name, bmp);
    return bmp;
}

bool ImageCache::GetImageSize(const char* name, int* width, int* height) {
    *width = *height = 0;
    if (!name || !*name)
        return false;
    {
        CHfcScopedLock lock(&m_lock);
        const auto it = m_images.find(name);
        if (it != m_images.end()) {
            *width = it->second->Width();
            *height = it->second->Height();
            return true;
        }
    }
    // A PNG file opens with its 8-byte signature and then the IHDR chunk:
    // length, "IHDR", width and height as big-endian 32-bit numbers.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const DruveResources::Blob blob = DruveResources::FindResource("PNG", name);
    const unsigned char* p = blob.data;
    // The size test must come first: 24 bytes cover the signature, the chunk's length and type,
    // and the width and height read below.
    if (!p || blob.size < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* b) {
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    };
    const std::uint32_t w = be32(p + 16), h = be32(p + 20);
    // Anything above 0x7FFFFFFF would not fit the int results.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

void ImageCache::Remove(const char* name) {
    if (!name)
        return;
    CHfcScopedLock lock(&m_lock);
    const auto it = m_images.find(name);
    if (it == m_images.end())
        return;
    // Pointers handed out earlier for this name dangle from here on, so their users must be done
    // with them.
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
    // The bitmaps go before GDI+ shuts down, because GDI+ objects must not be released after it.
    delete g_cache;
    g_cache = nullptr;
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
}

// Adds no reference: the pointer holds only as long as some acquisition is still outstanding.
ImageCache* GetImageCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    return g_cache;
}

// ---- prefetch ---------------------------------------------------------------

ImagePrefetch::~ImagePrefetch() {
    Wait();
}

void ImagePrefetch::Start(const char* const* names, std::size_t count, int threads) {
    // The old threads read m_names without a lock, so they must have ended before the list is
    // rebuilt. Start and Wait themselves must not run at the same time.
    Wait();
    if (!names || count == 0 || threads <= 0 || !AcquireImageCache())
        return;
    m_names.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (names[i] && *names[i])
            m_names.emplace_back(names[i]);
    m_next.store(0);
    const std::size_t wanted =
        std::min<std::size_t>(static_cast<std::size_t>(threads), m_names.size());
    try {
        for (std::size_t i = 0; i < wanted; ++i)
            m_threads.emplace_back([this] { Run(); });
    } catch (...) {
        // Fewer threads than asked for: the ones made do all the work, and
        // without any the images decode when drawn, as they would anyway.
    }
    // Wait returns early when there are no threads and would never give this reference back.
    if (m_threads.empty())
        ReleaseImageCache();
}

void ImagePrefetch::Run() {
    ImageCache* cache = GetImageCache();
    for (;;) {
        // Each index goes to exactly one thread. With three names and two threads, the indices 0
        // to 2 are worked on, and each thread ends on drawing 3 or more.
        const std::size_t i = m_next.fetch_add(1);
        if (i >= m_names.size() || !cache)
            return;
        if (CHfcBmp* bmp = cache->GetImage(m_names[i].c_str()))
            bmp->GetGpBitmap(); // decodes the pixels, once
    }
}

void ImagePrefetch::Wait() {
    if (m_threads.empty())
        return;
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    // Only after the joins, since the threads use the cache. If this was the last reference, the
    // decoded bitmaps go with it, so whoever wants them must hold a reference too.
    ReleaseImageCache();
}
