// Two or more threads binding tables, accessors and converters at once must
// end up with one shared object per key.
#include "model/AccessorCache.h"
#include "model/CSectionImplBaseT.h"
#include "model/ParamInfo.h"
#include "model/ParamTableCache.h"
#include "model/StringConverterCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

ParamInfo NumberRow(std::int32_t id, std::uint16_t msb, const char* spec) {
    return ParamInfo{" ", nullptr, id, kParamNumber, kAccessorUBF16L, 0, 0, msb, 0, 0, 100, 0, 0,
                     spec, nullptr, nullptr, nullptr};
}

// Runs body(i) on kThreads threads released together.
template <class Body> void RunTogether(Body body) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            while (ready.load() < kThreads)
                std::this_thread::yield();
            body(i);
        });
    }
    for (std::thread& t : threads)
        t.join();
}

TEST(ModelCachesThreaded, SameDescriptorGivesOneTable) {
    // Rows whose accessors and converters no other test has made, so that the
    // threads race to create them too.
    static std::vector<ParamInfo> rows;
    static std::vector<std::string> specs;
    for (int i = 0; i < 200; ++i)
        specs.push_back("%.0f,v*" + std::to_string(i + 1000));
    for (int i = 0; i < 200; ++i)
        rows.push_back(NumberRow(i, static_cast<std::uint16_t>(i % 16), specs[i].c_str()));
    static const ParamTableDesc desc = {rows.data(), rows.size()};

    for (int round = 0; round < 4; ++round) {
        const std::uint8_t variant = static_cast<std::uint8_t>(200 + round);
        ParamTable* seen[kThreads] = {};
        RunTogether([&](int i) { seen[i] = ParamTableCache::Get(&desc, variant); });
        for (int i = 1; i < kThreads; ++i)
            EXPECT_EQ(seen[0], seen[i]);
        ASSERT_NE(nullptr, seen[0]);
        for (const ParamInfo& row : seen[0]->rows) {
            EXPECT_NE(nullptr, row.accessor);
            EXPECT_NE(nullptr, row.converter);
        }
    }
}

TEST(ModelCachesThreaded, AccessorsAndConvertersAreSharedAcrossThreads) {
    AccessorCache accessors;
    StringConverterCache converters;
    IAccessor* accessorSeen[kThreads][16] = {};
    IStringConverter* converterSeen[kThreads][16] = {};
    RunTogether([&](int t) {
        for (int k = 0; k < 16; ++k) {
            accessorSeen[t][k] = CreateAccessor(accessors, 0, kParamSwitch, kAccessorUBF8, 0,
                                                static_cast<std::uint16_t>(k), "Off\nOn");
            const std::string spec = std::to_string(k) + "\tOff\n%.0f,v";
            converterSeen[t][k] =
                CreateStringConverter(converters, 0, kParamNumber, 0, 127, spec.c_str());
        }
    });
    for (int t = 1; t < kThreads; ++t) {
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(accessorSeen[0][k], accessorSeen[t][k]);
            EXPECT_EQ(converterSeen[0][k], converterSeen[t][k]);
        }
    }
    EXPECT_EQ(16u, accessors.Size());
    EXPECT_EQ(16u, converters.Size());
}

// A section's table is bound when a row is first asked for, not when the
// section is bound: nothing is built before, and threads that ask at once get
// the one table of the cache.
TEST(ModelCachesThreaded, LazyTableIsBuiltOnFirstUseOnce) {
    static std::vector<ParamInfo> rows;
    static std::vector<std::string> specs;
    for (int i = 0; i < 50; ++i)
        specs.push_back("%.0f,v*" + std::to_string(i + 3000));
    for (int i = 0; i < 50; ++i)
        rows.push_back(NumberRow(i, 7, specs[i].c_str()));
    static const ParamTableDesc desc = {rows.data(), rows.size()};

    ParamTableCache& cache = ParamTableCache::Instance();
    const std::size_t before = cache.Size();
    const LazyParamTable lazy(&desc, 9);
    const LazyParamTable copy = lazy;
    EXPECT_EQ(before, cache.Size()) << "made before it was used";
    EXPECT_TRUE(lazy == copy);
    EXPECT_FALSE(lazy == LazyParamTable(&desc, 10));
    EXPECT_EQ(nullptr, LazyParamTable().get());

    const ParamTable* seen[kThreads] = {};
    RunTogether([&](int i) { seen[i] = i % 2 ? lazy.get() : copy.get(); });
    ASSERT_NE(nullptr, seen[0]);
    for (int i = 1; i < kThreads; ++i)
        EXPECT_EQ(seen[0], seen[i]);
    EXPECT_EQ(seen[0], ParamTableCache::Get(&desc, 9));
    EXPECT_EQ(50u, lazy->Count());
    EXPECT_EQ(before + 1, cache.Size());
}

} // namespace
