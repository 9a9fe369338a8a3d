// The process-wide image cache: decodes each skin image once and hands the
// same bitmap to every user. It owns the bitmaps; users never delete them and
// may keep them while the cache and the entry exist. Names are keys exactly as
// spelled (case matters), while the resources behind them are found without
// regard to case, so two spellings give two copies of one image.
//
// Thread-safe: the window thread and the editor's idle thread both ask for
// images; the map is guarded by the cache's lock, so that a name gets one
// bitmap, and the bitmap decodes its pixels once.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/CHfcCriticalSection.h"

class CHfcBmp;

class ImageCache {
public:
    // The bitmap of that name; null for an empty name, a missing image or one
    // whose header is not a PNG's (nothing is entered, so a later call tries
    // again). Its size is known at once; its pixels are decoded when first
    // used, so that the images of pages never shown cost no decoding.
    CHfcBmp* GetImage(const char* name);
    // The size of the named image without decoding it: the held bitmap's, or
    // the one its PNG header states. False for a missing image.
    bool GetImageSize(const char* name, int* width, int* height);
    // Deletes the named bitmap and its entry; nothing when it is not held.
    void Remove(const char* name);

    ImageCache();
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

private:
    CHfcCriticalSection m_lock;
    std::map<std::string, CHfcBmp*> m_images;
};

// Reference-counted access to the one cache. The first acquisition creates it
// and starts the drawing layer; the last release deletes every bitmap and
// stops it. Acquire answers whether the cache exists.
bool AcquireImageCache();
void ReleaseImageCache();
ImageCache* GetImageCache();

// Decodes named images of the cache on threads of its own, so that a picture
// drawn for the first time finds them ready instead of decoding them one
// after another on the drawing thread. A name that is missing or not a PNG is
// passed over. The run holds a reference to the cache (making it when there
// is none) until it ends; Wait (and the destructor) joins its threads.
class ImagePrefetch {
public:
    ImagePrefetch() = default;
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Starts decoding the names, in their order, on up to `threads` threads.
    // A run still going is waited for first; no names or no threads start
    // nothing.
    void Start(const char* const* names, std::size_t count, int threads);
    void Wait();

private:
    void Run();

    std::vector<std::string> m_names;
    std::atomic<std::size_t> m_next{0};
    std::vector<std::thread> m_threads;
};
