// The page layout table as a whole: the 62 layout keys with their description
// counts, every record's shape, and every kind, image and font its
// descriptions name resolving in this build. Layouts are added by the pages
// that use them; a key no page has added yet is listed in the output, not
// failed, and every key that is present must be complete.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controls/PageLayoutRecord.h"
#include "hfc/FontRegistry.h"
#include "hfc/PageLayoutTable.h"
#include "resources/Resources.h"

namespace {

struct KeyCount {
    int key;
    int count;
};

// The layout keys and their description counts, in table order.
constexpr KeyCount kKeys[] = {
    {1035, 71},  {1036, 68},  {1037, 3},   {1041, 25},  {1042, 27},  {1038, 35},  {1039, 58},
    {1043, 55},  {1044, 55},  {1045, 57},  {1046, 57},  {1047, 66},  {1056, 52},  {1057, 52},
    {1058, 52},  {1059, 52},  {1060, 43},  {1061, 94},  {1062, 94},  {1063, 42},  {1048, 50},
    {1049, 66},  {1050, 51},  {1051, 77},  {1052, 50},  {1053, 66},  {1054, 51},  {1055, 77},
    {1064, 47},  {1065, 75},  {1066, 47},  {1067, 75},  {1069, 54},  {1071, 126}, {1072, 68},
    {1073, 54},  {1075, 27},  {1078, 243}, {1079, 211}, {1080, 256}, {1081, 190}, {1082, 35},
    {1083, 35},  {1084, 207}, {1085, 60},  {1088, 126}, {1089, 68},  {1090, 54},  {1092, 29},
    {1095, 243}, {1096, 211}, {1097, 256}, {1098, 190}, {1099, 35},  {1100, 35},  {1101, 207},
    {1102, 60},  {1111, 40},  {1112, 39},  {1114, 26},  {1106, 61},  {1107, 51},
};
static_assert(sizeof kKeys / sizeof kKeys[0] == 62);

// No page loads layouts 1075 and 1092 and nothing says what they show beyond
// the arpeggio pattern switches placed on them, so they hold exactly those
// switches and fall short of their full counts.
const std::map<int, std::vector<int>> kSwitchesOnly = {
    {1075, {74753, 74754}},
    {1092, {74755, 74756}},
};

std::vector<const PageLayoutRecord*> AllRecords() {
    std::vector<const PageLayoutRecord*> all;
    for (int f = 0; f < g_pageLayoutFamilyCount; ++f) {
        const PageLayoutFamily* family = g_pageLayoutFamilies[f];
        for (int i = 0; i < family->count; ++i)
            all.push_back(&family->records[i]);
    }
    return all;
}

// Found the way the image cache finds it.
bool IsPng(const char* name) {
    return DruveResources::FindResource("PNG", name).size > 0;
}

std::string Where(const PageLayoutRecord& r, int i) {
    return "layout " + std::to_string(r.key) + " item " + std::to_string(i);
}

TEST(LayoutTable, KeysAndCounts) {
    std::map<int, int> expected;
    for (const KeyCount& k : kKeys)
        expected[k.key] = k.count;
    ASSERT_EQ(expected.size(), 62u) << "a key listed twice";

    std::map<int, const PageLayoutRecord*> present;
    for (const PageLayoutRecord* r : AllRecords()) {
        EXPECT_TRUE(present.emplace(r->key, r).second) << "layout " << r->key << " twice";
        EXPECT_EQ(expected.count(r->key), 1u) << "layout " << r->key << " is not a layout key";
    }

    std::string missing;
    for (const KeyCount& k : kKeys) {
        const auto it = present.find(k.key);
        if (it == present.end()) {
            missing += " " + std::to_string(k.key);
            continue;
        }
        const PageLayoutRecord& r = *it->second;
        const auto partial = kSwitchesOnly.find(k.key);
        if (partial == kSwitchesOnly.end()) {
            EXPECT_EQ(r.itemCount, k.count) << "layout " << k.key;
            continue;
        }
        // Exactly the pattern switches, in order.
        ASSERT_EQ(r.itemCount, static_cast<int>(partial->second.size())) << "layout " << k.key;
        EXPECT_LT(r.itemCount, k.count);
        for (int i = 0; i < r.itemCount; ++i) {
            EXPECT_STREQ(r.items[i].kind, "arpptsw") << Where(r, i);
            EXPECT_EQ(r.items[i].parameter, partial->second[i]) << Where(r, i);
        }
    }
    // Keys the pages have not added yet are reported, not failed.
    if (!missing.empty())
        std::printf("[  NOTE    ] layouts not in the table yet:%s\n", missing.c_str());

    // The table's own search finds every present record (its packed copy),
    // not a shadow.
    ASSERT_TRUE(AcquirePageLayoutTable());
    for (const auto& [key, record] : present) {
        const PageLayoutRecord* found = GetPageLayoutTable()->FindPageLayout(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->key, key);
        EXPECT_EQ(found->itemCount, record->itemCount) << key;
        EXPECT_EQ(found->w, record->w) << key;
    }
    ReleasePageLayoutTable();
}

// Single items whose caption, class code or size is easy to get wrong when a
// layout is derived from another.
TEST(LayoutTable, CaptionsClassCodesAndWidthsOfSingleItems) {
    std::map<int, const PageLayoutRecord*> byKey;
    for (const PageLayoutRecord* r : AllRecords())
        byKey[r->key] = r;
    struct Case {
        int key;
        const char* kind;
        int index; // among the layout's items of that kind
        const char* caption;
        int code, w;
    };
    const Case cases[] = {
        {1084, "text", 0, "Timbre", 1024, 80}, // the routing tab's title
        {1101, "text", 0, "Track", 1024, 80},  // the same tab in SEQ mode
        {1039, "drmpatselL", 0, "", 1026, 96}, // drum pattern selector
    };
    for (const Case& c : cases) {
        ASSERT_EQ(byKey.count(c.key), 1u) << c.key;
        const PageLayoutRecord& r = *byKey[c.key];
        int seen = 0;
        const ControlDescription* found = nullptr;
        for (int i = 0; i < r.itemCount && !found; ++i)
            if (std::string(r.items[i].kind) == c.kind && seen++ == c.index)
                found = &r.items[i];
        ASSERT_NE(found, nullptr) << c.key << " " << c.kind;
        EXPECT_STREQ(found->caption, c.caption) << c.key << " " << c.kind;
        EXPECT_EQ(found->code, c.code) << c.key << " " << c.kind;
        EXPECT_EQ(found->w, c.w) << c.key << " " << c.kind;
    }

    // The category images and arpeggio assign strips are switch-class items.
    int composites = 0;
    for (const PageLayoutRecord* r : AllRecords())
        for (int i = 0; i < r->itemCount; ++i) {
            const std::string kind = r->items[i].kind;
            if (kind != "catimage" && kind != "arpassign")
                continue;
            ++composites;
            EXPECT_EQ(r->items[i].code, 1027) << Where(*r, i) << " " << kind;
        }
    EXPECT_EQ(composites, 34);
}

TEST(LayoutTable, RecordsAndDescriptionsResolve) {
    for (const PageLayoutRecord* rp : AllRecords()) {
        const PageLayoutRecord& r = *rp;
        SCOPED_TRACE("layout " + std::to_string(r.key));
        EXPECT_STREQ(r.kind, "Layer");
        EXPECT_EQ(r.parameter, -1);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.w, 559);
        EXPECT_EQ(r.h, 230);
        ASSERT_GT(r.itemCount, 0);
        ASSERT_NE(r.items, nullptr);
        for (int i = 0; i < r.itemCount; ++i) {
            const ControlDescription& d = r.items[i];
            ASSERT_NE(d.kind, nullptr) << Where(r, i);
            const int type = d.GetTypeCode();
            EXPECT_NE(type, kDescUnknown) << Where(r, i) << " kind " << d.kind;
            EXPECT_GE(d.code, kClassTitle) << Where(r, i);
            EXPECT_LE(d.code, kClassContainerImage) << Where(r, i);
            EXPECT_EQ(d.itemCount, 0) << Where(r, i);
            EXPECT_EQ(d.items, nullptr) << Where(r, i);
            if (type == kDescText) {
                // A label's font is one of the registry's own name strings,
                // with its glyph strip and metrics compiled in.
                bool registered = false;
                for (const char* font : g_hfcFontNames)
                    registered = registered || d.name == font;
                EXPECT_TRUE(registered) << Where(r, i) << " font " << (d.name ? d.name : "(null)");
                if (d.name) {
                    EXPECT_TRUE(IsPng(d.name)) << Where(r, i) << " font strip " << d.name;
                    EXPECT_NE(DruveResources::FindFontMetrics(d.name), nullptr) << Where(r, i);
                }
            } else if (type == kDescBmp || type == kDescPush) {
                ASSERT_NE(d.name, nullptr) << Where(r, i);
                EXPECT_TRUE(IsPng(d.name)) << Where(r, i) << " image " << d.name;
            }
            if (d.code == kClassContainer || d.code == kClassContainerImage) {
                EXPECT_EQ(type, kDescBmp) << Where(r, i) << ": only images are containers";
            }
        }
    }
}

// The records the table searches are built from the packed copy of the
// source layouts: record for record, in family order, texts and numbers the
// same, and the table finds the packed ones.
TEST(LayoutTable, PackedRecordsEqualTheSourceLayouts) {
    auto sameText = [](const char* a, const char* b) {
        return a == nullptr ? b == nullptr : b != nullptr && std::string(a) == b;
    };
    const PageLayoutFamily packed = PageLayouts();
    EXPECT_EQ(PageLayouts().records, packed.records); // built once
    int n = 0;
    for (int f = 0; f < g_pageLayoutFamilyCount; ++f) {
        const PageLayoutFamily* family = g_pageLayoutFamilies[f];
        for (int i = 0; i < family->count; ++i, ++n) {
            ASSERT_LT(n, packed.count);
            const PageLayoutRecord& a = family->records[i];
            const PageLayoutRecord& b = packed.records[n];
            SCOPED_TRACE(a.key);
            EXPECT_TRUE(sameText(a.kind, b.kind));
            EXPECT_TRUE(sameText(a.caption, b.caption));
            EXPECT_TRUE(sameText(a.name, b.name));
            EXPECT_EQ(a.key, b.key);
            EXPECT_EQ(a.parameter, b.parameter);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.w, b.w);
            EXPECT_EQ(a.h, b.h);
            ASSERT_EQ(a.itemCount, b.itemCount);
            for (int k = 0; k < a.itemCount; ++k) {
                SCOPED_TRACE(k);
                const ControlDescription& x = a.items[k];
                const ControlDescription& y = b.items[k];
                EXPECT_TRUE(sameText(x.kind, y.kind));
                EXPECT_TRUE(sameText(x.caption, y.caption));
                EXPECT_TRUE(sameText(x.name, y.name));
                EXPECT_EQ(x.code, y.code);
                EXPECT_EQ(x.parameter, y.parameter);
                EXPECT_EQ(x.x, y.x);
                EXPECT_EQ(x.y, y.y);
                EXPECT_EQ(x.w, y.w);
                EXPECT_EQ(x.h, y.h);
                EXPECT_EQ(y.itemCount, 0);
                EXPECT_EQ(y.items, nullptr);
            }
        }
    }
    EXPECT_EQ(n, packed.count);
    ASSERT_TRUE(AcquirePageLayoutTable());
    for (int i = 0; i < packed.count; ++i) {
        const PageLayoutRecord* found = GetPageLayoutTable()->FindPageLayout(packed.records[i].key);
        ASSERT_NE(found, nullptr);
        EXPECT_GE(found, packed.records);
        EXPECT_LT(found, packed.records + packed.count);
    }
    ReleasePageLayoutTable();
}

} // namespace
