// Two or more threads binding tables, accessors and converters at once must
// end up with one shared object per key.
#include "model/AccessorCache.h"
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

} // namespace
