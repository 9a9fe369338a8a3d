// The image cache from several threads at once: the window thread and the
// editor's idle thread both ask for images, and the about box removes one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iterator>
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

// The editor decodes the large skin images on threads of their own while its
// pages are built and drawn: the drawing thread meanwhile asks for the same
// images and must get each one whole, decoded once, and the cache must stay
// until the prefetch has ended even when everyone else let it go.
TEST(ImageCacheThreads, APrefetchDecodesBesideTheDrawingThread) {
    const char* const names[] = {"Knob_Meter", "Missing",  "FontHelvB11",
                                 "Not_A_Png",  "TextW4H9", ""};
    const char* const real[] = {"Knob_Meter", "FontHelvB11", "TextW4H9"};
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(AcquireImageCache());
        ImageCache* cache = GetImageCache();
        ImagePrefetch prefetch;
        prefetch.Start(names, std::size(names), 2);
        for (const char* name : real) {
            CHfcBmp* shared = cache->GetImage(name);
            ASSERT_NE(shared, nullptr) << name;
            CHfcBmp alone;
            ASSERT_TRUE(alone.LoadPNG(name)) << name;
            ASSERT_EQ(shared->m_width, alone.m_width);
            ASSERT_EQ(shared->m_height, alone.m_height);
            const auto* a = static_cast<const unsigned char*>(shared->LockBits());
            const auto* b = static_cast<const unsigned char*>(alone.LockBits());
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            for (int y = 0; y < alone.m_height; ++y)
                EXPECT_EQ(std::memcmp(a + y * shared->GetStride(), b + y * alone.GetStride(),
                                      static_cast<std::size_t>(alone.m_width) * 4),
                          0)
                    << name << " row " << y;
            shared->UnlockBits();
            alone.UnlockBits();
        }
        // The prefetch holds the cache: letting it go here keeps it alive
        // until the prefetch's threads are done.
        ReleaseImageCache();
        if (round % 2 == 0) {
            prefetch.Wait();
            EXPECT_EQ(GetImageCache(), nullptr);
        }
    }
    // The destructor waited for the rounds that did not.
    EXPECT_EQ(GetImageCache(), nullptr);
}

TEST(ImageCacheThreads, APrefetchHoldsACacheOfItsOwnForItsRun) {
    ASSERT_EQ(GetImageCache(), nullptr);
    const char* const names[] = {"Knob_Meter"};
    ImagePrefetch prefetch;
    prefetch.Start(names, 1, 2);
    prefetch.Wait();
    EXPECT_EQ(GetImageCache(), nullptr);
    // Nothing to do starts no run and makes no cache.
    prefetch.Start(names, 0, 2);
    prefetch.Start(nullptr, 1, 2);
    prefetch.Start(names, 1, 0);
    EXPECT_EQ(GetImageCache(), nullptr);
    prefetch.Wait();
}

} // namespace
