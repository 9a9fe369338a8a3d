// The arpeggio assignment, arpeggio pattern and category image binders on a
// page without a synthesizer (the proxies stay unbound; the tests set their
// values), and the AMS source availability lookup.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlCatImage.h"
#include "model/CArpPatSectionImpl.h"
#include "model/SoundReferences.h"
#include "pageframework/AMSSourceMask.h"
#include "pageframework/ArpAssignBinder.h"
#include "pageframework/ArpPatternSwitchBinder.h"
#include "pageframework/CategoryImageBinder.h"
#include "pageframework/QJSynthLayer.h"

namespace {

// Exercises the binders by hand: a test puts a control and its binder on the page, sets a value on
// a proxy control, calls OnParamChanged and reads back what the target control now holds. A proxy
// is found by its parameter id and a sub id, and a binder is expected to refuse a control with
// another sub id or a parameter id it does not serve. The lookup test at the end uses no page and
// checks a table.
class CompositeBinderTest : public ::testing::Test {
protected:
    // Unbinding comes first, while the controls still exist. Members of a derived fixture are
    // already destroyed when this body runs, so teardown here must not reach into them.
    ~CompositeBinderTest() override {
        page.UnbindAllControls();
        page.RemoveAllControls(true);
    }
    CHfcControl* Proxy(int id, int sub, int value) {
        CHfcControl* proxy = page.FindControl(id, sub);
        EXPECT_NE(proxy, nullptr) << id << " " << sub;
        if (proxy) {
            // As a forced refresh gives it the parameter's range.
            proxy->SetMin(-5000);
            proxy->SetMax(5000);
            proxy->SetValue(value);
        }
        return proxy;
    }
    // Gives the page's children as pairs of id and tag, the tag being the sub id. The bound
    // control is a child too, so it is passed as except; null leaves nothing out. In a set, two
    // proxies with the same pair would show as one.
    std::set<std::pair<int, int>> ProxyKeys(CHfcControl* except) {
        std::vector<CHfcControl*> children;
        page.GetControls(children);
        std::set<std::pair<int, int>> keys;
        for (CHfcControl* c : children)
            if (c != except)
                keys.insert({c->GetId(), c->GetTag()});
        return keys;
    }
    QJSynthLayer page{nullptr};
};

TEST_F(CompositeBinderTest, ArpAssignStepsFollowTheirProxies) {
    auto* strip = new CQWCtrlArpAssign();
    QWCtrlArpAssignParam p{};
    ASSERT_TRUE(strip->Setup(&p, 76032, 0));
    page.AddControl(strip, false);
    std::vector<int> ids;
    for (int k = 0; k < 17; ++k) // a seventeenth entry is never read
        ids.push_back(0x909 + 256 * k);
    auto* binder = new ArpAssignBinder(&page, strip, ids);
    page.AddArpAssignBinder(binder);

    std::set<std::pair<int, int>> expected;
    // Step k has parameter 0x909 + 256 * k and sub id 100 + k, so k = 15 gives 0x1809 and 115. A
    // proxy for the seventeenth id, 0x1909, would break the equality.
    for (int k = 0; k < 16; ++k)
        expected.insert({0x909 + 256 * k, 100 + k});
    EXPECT_EQ(ProxyKeys(strip), expected);

    // 0xB09 is 0x909 + 2 * 256, so with sub id 102 this is step 2, the one read back below.
    EXPECT_TRUE(binder->OnParamChanged(Proxy(0xB09, 102, 1), 0xB09));
    ArpAssignStep step{};
    ASSERT_TRUE(strip->GetStep(&step, 2));
    EXPECT_EQ(step.value, 1);
    CHfcControl plain;
    plain.Create(0, 0, 5, 5, 0xB09);
    EXPECT_FALSE(binder->OnParamChanged(&plain, 0xB09)); // sub id 0
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0xB09, 102, 2), 0x1234));
    // Steps beyond the list, and another control's records, write nothing.
    ArpAssignStep far{20, 1};
    EXPECT_FALSE(binder->OnGraphChanged(strip, &far));
    EXPECT_FALSE(binder->OnGraphChanged(&plain, &step));
}

TEST_F(CompositeBinderTest, ArpAssignListStopsAfterItsFirstGap) {
    auto* binder = new ArpAssignBinder(&page, nullptr, {0x909, -1, 0xA09});
    page.AddArpAssignBinder(binder);
    // The -1 is kept as the last entry but gets no proxy, and 0xA09 after it is dropped.
    EXPECT_EQ(binder->Steps(), (std::vector<int>{0x909, -1}));
    EXPECT_EQ(ProxyKeys(nullptr), (std::set<std::pair<int, int>>{{0x909, 100}}));
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0x909, 100, 1), 0x909)); // no strip
}

// A pattern section over a memory image whose user pattern u is filled with
// the byte u + 1.
class ArpPatternSwitchTest : public CompositeBinderTest {
protected:
    // The image gets its full size before Init takes its data pointer; resizing it later could
    // leave the section with a dangling one. The fill byte wraps at 256, so pattern 255 holds 0
    // and pattern 1027 holds 1028 & 0xFF = 4.
    void SetUp() override {
        image.resize(CArpPatSectionImpl::kUserCount * CArpPatSectionImpl::kRecordSize);
        for (int u = 0; u < CArpPatSectionImpl::kUserCount; ++u)
            std::memset(&image[u * CArpPatSectionImpl::kRecordSize], (u + 1) & 0xFF,
                        CArpPatSectionImpl::kRecordSize);
        section.Init(nullptr, image.data(), nullptr);
        picture = new CQWCtrlArpPat();
        QWCtrlArpPatParam p{};
        ASSERT_TRUE(picture->Setup(&p, 74752, 0));
        page.AddControl(picture, false);
    }
    std::vector<std::uint8_t> image;
    CArpPatSectionImpl section;
    CQWCtrlArpPat* picture = nullptr;
};

TEST_F(ArpPatternSwitchTest, UserPatternsAreCopiedFromTheSection) {
    auto* binder = new ArpPatternSwitchBinder(&page, picture, 0x700, &section);
    page.AddArpPatternBinder(binder);
    EXPECT_EQ(ProxyKeys(picture), (std::set<std::pair<int, int>>{{0x700, 990}}));
    struct Case {
        int value;
        int byte; // every data byte afterwards
    };
    // From 5 up, a value means user pattern value - 5, filled with that index + 1: 7 gives pattern
    // 2 and byte 3, 1032 gives pattern 1027 and byte 4. The rows for 3 and 1033 follow rows with
    // other bytes, so they also show that old data is cleared.
    const Case cases[] = {
        {7, 3},    // user pattern 2
        {3, 0},    // a preset: no data
        {5, 1},    // user pattern 0
        {1032, 1028 & 0xFF}, // the last user pattern
        {1033, 0}, // beyond the section: nothing read
        {-4, 0},
    };
    for (const Case& c : cases) {
        // Reset in each round, so the check below sees the flag set by this change and not by an
        // earlier one.
        page.SetDirty(false);
        EXPECT_TRUE(binder->OnParamChanged(Proxy(0x700, 990, c.value), 0x700)) << c.value;
        const ArpPatGraphRecord* shown = picture->GetPattern();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->number, c.value);
        int differing = 0;
        for (std::uint8_t b : shown->bytes)
            differing += b != c.byte;
        EXPECT_EQ(differing, 0) << c.value;
        EXPECT_TRUE(page.IsDirty());
    }
    CHfcControl plain;
    plain.Create(0, 0, 5, 5, 0x700);
    EXPECT_FALSE(binder->OnParamChanged(&plain, 0x700));
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0x700, 990, 7), 0x300));
}

TEST_F(ArpPatternSwitchTest, NoSectionCopiesNothing) {
    // No synthesizer on the page, none given: the number alone is shown.
    auto* binder = new ArpPatternSwitchBinder(&page, picture, 0x700);
    page.AddArpPatternBinder(binder);
    EXPECT_TRUE(binder->OnParamChanged(Proxy(0x700, 990, 7), 0x700));
    EXPECT_EQ(picture->GetPattern()->number, 7);
    EXPECT_EQ(picture->GetPattern()->bytes[0], 0);
    // No proxy for a page without a pattern parameter.
    auto* none = new ArpPatternSwitchBinder(&page, picture, -1);
    page.AddArpPatternBinder(none);
    EXPECT_EQ(ProxyKeys(picture).size(), 1u);
}

TEST_F(CompositeBinderTest, CategoryImageValuesByListAndSectionKind) {
    auto* image = new CQWCtrlCatImage();
    QWCatImageParam p{};
    ASSERT_TRUE(image->Setup(&p, 75535, 0));
    page.AddControl(image, false);
    auto* binder = new CategoryImageBinder(&page, image, nullptr, 0x1800, 11);
    page.AddCategoryImageBinder(binder);
    // Five parameters feed the image, each through a proxy with sub id 990. The sixth value, at
    // position 0, is the category derived from the program number and has no proxy.
    EXPECT_EQ(ProxyKeys(image), (std::set<std::pair<int, int>>{
                                    {0x1800, 990}, {0x1809, 990}, {0x1803, 990}, {0x1821, 990},
                                    {11, 990}}));
    auto values = [&] {
        std::vector<std::int32_t> v(6);
        image->GetData(v.data());
        return v;
    };
    struct Case {
        int kind, id, value;
        int at, shown;
    };
    // Each row sets one parameter under a section kind and names the position it must change.
    // Parameter 0x1803 depends on the kind: 3 shows as 2 under kind 4 but stays 3 under kind 0, so
    // the kind must be set before the change is passed on.
    const Case cases[] = {
        {4, 0x1809, 5, 2, 5},  {4, 0x1803, 1, 3, 1}, {4, 0x1803, 3, 3, 2},
        {0, 0x1803, 3, 3, 3},  {4, 0x1821, 9, 4, 9}, {4, 11, 1, 5, 1},
        {4, 0x1800, 130, 1, 130},
    };
    for (const Case& c : cases) {
        page.SetSectionKind(c.kind);
        page.SetDirty(false);
        EXPECT_TRUE(binder->OnParamChanged(Proxy(c.id, 990, c.value), c.id)) << c.id;
        EXPECT_EQ(values()[c.at], c.shown) << c.id << " " << c.value;
        EXPECT_TRUE(page.IsDirty());
    }
    // Program 130 is bank 1 number 2 in program mode; with no synthesizer
    // its category is unknown, as is that of an index that names no program.
    std::int32_t bank = -1, number = -1;
    ASSERT_TRUE(IndexToBankAndNumber(130, &bank, &number, 2));
    EXPECT_EQ(bank, 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(values()[0], -1);
    // Position 0 already holds -1, so it is overwritten with 7 first; the -1 found afterwards must
    // come from this change. The index 2048 still shows unchanged at position 1.
    std::int32_t preset[6] = {7, 7, 7, 7, 7, 7};
    image->SetData(preset, false);
    EXPECT_TRUE(binder->OnParamChanged(Proxy(0x1800, 990, 16 * 128), 0x1800));
    EXPECT_EQ(values()[0], -1);
    EXPECT_EQ(values()[1], 16 * 128);

    CHfcControl plain;
    plain.Create(0, 0, 5, 5, 0x1809);
    EXPECT_FALSE(binder->OnParamChanged(&plain, 0x1809));
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0x1809, 990, 1), 0x1810));
}

TEST(AMSSourceMaskTest, Lookups) {
    auto selectable = [](const AMSSourceMaskEntry* e) {
        std::vector<int> out;
        for (int i = 0; i < kAMSSourceCount; ++i)
            if (e->flags[i] == 1)
                out.push_back(i);
        return out;
    };
    auto range = [](std::vector<std::pair<int, int>> ranges) {
        std::vector<int> out;
        // Both ends are included: {0, 1}, {3, 46} gives 0, 1 and 3 to 46, leaving out 2.
        for (auto [a, b] : ranges)
            for (int i = a; i <= b; ++i)
                out.push_back(i);
        return out;
    };
    struct Case {
        int kind, id;
        std::vector<int> selectable; // empty: no entry
    };
    // The lookup goes by section kind and parameter id together: 0x1101 has an entry under kind 3
    // but none under kind 2.
    const Case cases[] = {
        {3, 0x1101, range({{0, 1}, {3, 46}})},
        {3, 0x2101, range({{0, 1}, {3, 46}})},
        {2, 0x1101, {}},
        {3, 0x208, range({{0, 0}, {13, 50}})},
        {3, 0x1205, {}},
        {3, 0x1603, range({{0, 2}, {4, 5}, {8, 8}, {14, 46}})},
        {3, 0x1607, range({{0, 2}, {8, 46}})},
        {3, 0x2114, range({{0, 1}, {3, 46}})},
        {3, 0x1704, range({{0, 7}, {9, 46}})},
        {3, 0x118, range({{0, 46}})},
        {3, 0x1118, {}},
    };
    for (const Case& c : cases) {
        const AMSSourceMaskEntry* e = FindAMSSourceMask(c.kind, c.id);
        if (c.selectable.empty()) {
            EXPECT_EQ(e, nullptr) << c.kind << " " << std::hex << c.id;
            continue;
        }
        ASSERT_NE(e, nullptr) << std::hex << c.id;
        EXPECT_EQ(e->sectionKind, 3);
        EXPECT_EQ(e->paramId, c.id);
        EXPECT_EQ(selectable(e), c.selectable) << std::hex << c.id;
    }
    std::set<int> ids;
    std::set<const std::uint8_t*> sets;
    // Entries share flag arrays, and the set compares addresses: 104 parameter ids are served by
    // 13 arrays. Two arrays with equal contents would count twice.
    for (const AMSSourceMaskEntry& e : AMSSourceMaskTable) {
        ids.insert(e.paramId);
        sets.insert(e.flags);
        EXPECT_EQ(e.sectionKind, 3);
        // Only set 4 makes positions 47 to 50 selectable.
        if (e.paramId != 0x208) {
            EXPECT_EQ(e.flags[47] + e.flags[48] + e.flags[49] + e.flags[50], 0) << e.paramId;
        }
    }
    EXPECT_EQ(ids.size(), 104u);
    EXPECT_EQ(sets.size(), 13u);
}

} // namespace
