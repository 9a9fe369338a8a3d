// The image cache from several threads at once: the window thread and the
// editor's idle thread both ask for images, and the about box removes one.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"

namespace {

TEST(ImageCacheThreads, ConcurrentLookupsShareOneDecode) {
    ASSERT_TRUE(AcquireImageCache());
    ImageCache* cache = GetImageCache();
    std::atomic<bool> go{false};
    std::vector<CHfcBmp*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < 200; ++i) {
                CHfcBmp* bmp = cache->GetImage("Knob_Meter");
                if (i == 0)
                    seen[t] = bmp;
                // The pixels are decoded by whichever thread asks first, once.
                if (!bmp || !bmp->GetGpBitmap())
                    ADD_FAILURE();
                if (cache->GetImage("Missing") != nullptr)
                    ADD_FAILURE();
                if (GetImageCache() != cache)
                    ADD_FAILURE();
            }
        });
    }
    go = true;
    for (auto& th : threads)
        th.join();
    ASSERT_NE(seen[0], nullptr);
    for (CHfcBmp* bmp : seen)
        EXPECT_EQ(bmp, seen[0]);
    ReleaseImageCache();
}

TEST(ImageCacheThreads, RemoveWhileOthersLookUp) {
    ASSERT_TRUE(AcquireImageCache());
    ImageCache* cache = GetImageCache();
    std::atomic<bool> stop{false};
    std::thread remover([&] {
        for (int i = 0; i < 300; ++i)
            cache->Remove("Image_About");
        stop = true;
    });
    std::thread reader([&] {
        while (!stop) {
            // Another name: its bitmap is never removed, so reading it is safe.
            CHfcBmp* bmp = cache->GetImage("KNOB_METER");
            if (!bmp || bmp->m_width != 3)
                ADD_FAILURE();
            cache->GetImage("Image_About");
        }
    });
    remover.join();
    reader.join();
    ReleaseImageCache();
}

TEST(ImageCacheThreads, AcquireAndReleaseFromTwoThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                if (!AcquireImageCache())
                    ADD_FAILURE();
                if (!GetImageCache())
                    ADD_FAILURE();
                ReleaseImageCache();
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(GetImageCache(), nullptr);
}

} // namespace
