// The effect, multisample, drum sample and drum instrument browsers: the
// category tables and their runs, the category dropdowns with their greyed
// entries, the effect slots' masks, and the drum instrument's group switch
// (sent at once, put back by Cancel after the preview was undone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrowserTestHost.h"
#include "browsers/BrowserCategoryTables.h"
#include "browsers/EffectBrowser.h"
#include "browsers/SampleBrowsers.h"
#include "controls/QJDropdownList.h"
#include "model/EffectTypeMasks.h"
#include "model/NoteNames.h"

namespace {

using druve_test::BrowserTest;

// Kinds handed to OpenBrowser, Set and Value. kDrumKit is the one for which Set takes the section
// from the synth directly instead of searching by id.
constexpr int kProgramPlay = 2, kProgramEdit = 3, kDrumKit = 9;
constexpr int kIFX2Type = 0x0A01, kMFX1Type = 0x1000, kMFX2Type = 0x1001;
constexpr int kMultisample = 0x0302, kMultisampleBank = 0x0301;
constexpr int kDrumSample = 0x000F, kDrumSampleBank = 0x000E;     // key 0, sample 1
constexpr int kInstrumentKey = 0x0502, kInstrumentGroup = 0x0503; // instrument 0 (Kick)

// The last argument of CategoryTotal is the bank. A total is also the first value past the table:
// with 135 effects, 134 still has a category and 135 gives -1.
TEST(BrowserCategoryTables, SumsAndRuns) {
    EXPECT_EQ(CategoryTotal(EffectCategories.data(), kEffectCategoryCount, 0), 135);
    EXPECT_EQ(CategoryTotal(MultisampleCategories.data(), kMultisampleCategoryCount, 0), 421);
    EXPECT_EQ(CategoryTotal(MultisampleCategories.data(), kMultisampleCategoryCount, 1), 6);
    EXPECT_EQ(CategoryTotal(DrumSampleCategories.data(), kDrumSampleCategoryCount, 0), 890);
    EXPECT_EQ(CategoryTotal(DrumSampleCategories.data(), kDrumSampleCategoryCount, 1), 49);

    struct Case {
        const BrowserCategory* table;
        int count, bank, value, category;
    };
    const BrowserCategory* fx = EffectCategories.data();
    const BrowserCategory* ds = DrumSampleCategories.data();
    const BrowserCategory* ms = MultisampleCategories.data();
    // The rows sit on both sides of a run's edge. In bank 1 of the drum samples value 6 is in
    // category 0 and 7 already in category 2, because category 1 has no samples there; a category
    // without values in a bank is skipped.
    const Case cases[] = {
        {fx, 12, 0, 87, 7},   {fx, 12, 0, 88, 8},   {fx, 12, 0, 104, 8},  {fx, 12, 0, 105, 9},
        {fx, 12, 0, 134, 11}, {fx, 12, 0, 135, -1}, {ds, 15, 0, 39, 0},   {ds, 15, 0, 40, 1},
        {ds, 15, 1, 6, 0},    {ds, 15, 1, 7, 2},    {ds, 15, 0, 889, 14}, {ds, 15, 0, 890, -1},
        {ds, 15, 1, 49, -1},  {ms, 16, 1, 4, 4},    {ms, 16, 1, 5, 6},    {ms, 16, 0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryOfValue(c.table, c.count, c.bank, c.value), c.category)
            << c.table[0].name << " bank " << c.bank << " value " << c.value;
    EXPECT_STREQ(EffectCategories[8].name, "Delay");
    EXPECT_STREQ(DrumSampleCategories[1].name, "BD Dance");
    EXPECT_STREQ(DrumSampleCategories[2].name, "SD Normal");
    EXPECT_EQ(CategoryStart(fx, 12, 0, 8), 88);
}

class SampleBrowserTest : public BrowserTest {
protected:
    // Puts a parameter into its starting state before a browser is opened. The inner block gives
    // up the UI lock before ClearSent, which drops the recorded messages so that SentChange sees
    // only what the test does afterwards.
    void Set(int kind, int id, int value) {
        {
            CHfcUiLock ui;
            W35807::ISection* section = nullptr;
            if (kind == kDrumKit)
                section = host.Synth()->GetDrumKitSection();
            else
                host.Synth()->GetSoundSection(kind)->FindSubSection(id, &section);
            // The pointer starts as null, so a lookup that finds nothing stops here. The assertion
            // leaves only this helper; the calling test runs on with its parameter unset.
            ASSERT_NE(section, nullptr);
            section->SetValue(id, value);
        }
        host.ClearSent();
    }
    // Hands the value to the browser without going through the popup. The lock ends with the inner
    // block, then one Tick runs the idle step, so Ids and Count are read after it.
    void Choose(QJDropdownList* dropdown, int value) {
        ASSERT_NE(dropdown, nullptr);
        {
            CHfcUiLock ui;
            browser->OnControlValueChanged(dropdown, value);
        }
        host.Tick();
    }
    // The item data holds the parameter value of each entry. The values come in list order, so
    // comparing with a whole vector checks the order as well as the content.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (int i = 0; i < Count(); ++i)
            ids.push_back(browser->GetList()->GetItem(i)->itemData);
        return ids;
    }
    // Id and value have to match in the same message; two messages that each match one of them do
    // not count.
    bool SentChange(int id, int value) {
        for (const auto& c : host.Sent())
            if (c.id == id && c.value == value)
                return true;
        return false;
    }
};

TEST_F(SampleBrowserTest, EffectCategoriesAndTheSlotMasks) {
    struct Case {
        int id, category;
        std::vector<int> ids; // empty: computed from the slot's mask
    };
    std::vector<int> delay, doubleSize;
    for (int v = 88; v <= 104; ++v)
        delay.push_back(v);
    for (int v = 121; v <= 134; ++v)
        doubleSize.push_back(v);
    // Categories are table indexes, with -1 for ALL. The same two categories are tried on two
    // slots whose masks take opposite sides: one allows Delay and no Double Size, the other the
    // reverse.
    const Case cases[] = {
        {kMFX2Type, 8, delay},       // Delay: 88 to 104
        {kMFX2Type, 11, {}},         // types from 121 lie beyond the slot's 120
        {kMFX1Type, 8, {}},          // the slot's mask takes no delay
        {kMFX1Type, 11, doubleSize}, // Double Size
        {kIFX2Type, -1, {}},         // ALL: only what the mask allows
    };
    for (const Case& c : cases) {
        auto* b = OpenBrowser<EffectBrowser>(false, kProgramPlay, c.id, "Select Effect");
        ASSERT_NE(b, nullptr);
        QJDropdownList* d = b->GetCategoryDropdown();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetId(), 4);
        EXPECT_EQ(d->GetItemCount(), 13);
        std::vector<int> expected = c.ids;
        // Only ALL is computed from the mask. For a named category an empty list stays empty and
        // means that the browser must show no entry, as for kMFX2Type with category 11.
        if (c.category == -1) {
            const std::uint8_t* mask = FindParamBlockMask(kProgramPlay, c.id);
            ASSERT_NE(mask, nullptr);
            for (int v = 0; v <= 134; ++v)
                if (mask[v] == 1)
                    expected.push_back(v);
            // If the mask allowed all 135 types, a browser that ignored it would pass too, so the
            // slot must leave some out.
            ASSERT_LT(expected.size(), 135u); // the slot excludes some types
        }
        Choose(d, c.category);
        EXPECT_EQ(Ids(), expected) << c.id << " " << c.category;
        if (c.id == kMFX2Type && c.category == 8) {
            // The text as the converter gives it, ":" included.
            EXPECT_NE(Text(0).find(':'), std::string::npos);
            EXPECT_FALSE(host.Screenshot("druve_effect_browser").empty());
        }
    }
}

TEST_F(SampleBrowserTest, EffectSlotEndingAt120) {
    auto* b = OpenBrowser<EffectBrowser>(false, kProgramPlay, 0x0A04, "Select Effect");
    ASSERT_NE(b, nullptr);
    // Without an entry the loop below would check nothing and pass.
    ASSERT_GT(Count(), 0);
    for (int id : Ids())
        EXPECT_LE(id, 120);
}

// The category popups as the user sees them, chosen through the real box.
TEST_F(SampleBrowserTest, CategoryPopupsOfferWhatTheParameterCanTake) {
    std::vector<Win32Test::MenuItemView> shown;
    UINT answer = 0;
    // The hook stands in for the menu and reads answer when it is called, so each assignment below
    // decides the next popup. An answer of 0 chooses nothing; others count the items from 1.
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
        shown = items;
        return answer;
    });
    // The point is 10 right and 5 down from the box's corner. Click and Tick both come before
    // shown is read.
    auto openPopup = [&](QJDropdownList* d) {
        ASSERT_NE(d, nullptr);
        const HfcRect& r = d->GetRect();
        Click(r.left + 10, r.top + 5);
        host.Tick();
    };

    // A slot whose types end below 120 is not offered "Double Size".
    auto* fx = OpenBrowser<EffectBrowser>(false, kProgramPlay, 0x0A1E, "Select Effect");
    ASSERT_NE(fx, nullptr);
    openPopup(fx->GetCategoryDropdown());
    // ALL and eleven categories: the full 13 items less "Double Size", which is left out here
    // rather than greyed.
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown.back().label, "Mono - Mono (Delay)");
    fx = OpenBrowser<EffectBrowser>(false, kProgramPlay, kMFX1Type, "Select Effect");
    ASSERT_NE(fx, nullptr);
    // ALL is item 1 with value -1, so the value is the answer less 2: 13 gives category 11, whose
    // first type is 121.
    answer = 13; // "Double Size"
    openPopup(fx->GetCategoryDropdown());
    ASSERT_EQ(shown.size(), 13u);
    EXPECT_EQ(shown.back().label, "Double Size");
    EXPECT_EQ(fx->GetCategoryDropdown()->GetValue(), 11);
    ASSERT_GT(Count(), 0);
    EXPECT_EQ(Ids().front(), 121);

    // Stereo multisamples: only ALL, Keyboard, Brass and String can be chosen.
    Set(kProgramEdit, kMultisampleBank, 1);
    auto* ms = OpenBrowser<MultisampleBrowser>(false, kProgramEdit, kMultisample,
                                               "Select Multisample", false);
    ASSERT_NE(ms, nullptr);
    // A real menu would not return a greyed item. The hook does, so the dropdown itself has to
    // refuse it and stay on -1.
    answer = 3; // "Organ", greyed: nothing is chosen
    openPopup(ms->GetCategoryDropdown());
    ASSERT_EQ(shown.size(), 17u);
    // Category c is at index c + 1 because ALL comes first: indexes 1, 5 and 7 are categories 0, 4
    // and 6.
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].grayed, !(i == 0 || i == 1 || i == 5 || i == 7)) << i;
    EXPECT_EQ(ms->GetCategoryDropdown()->GetValue(), -1);
    answer = 6; // "Brass"
    openPopup(ms->GetCategoryDropdown());
    EXPECT_EQ(ms->GetCategoryDropdown()->GetValue(), 4);
    // In bank 1 category 4 holds just value 4; value 5 already belongs to category 6.
    EXPECT_EQ(Ids(), std::vector<int>{4});
    Win32Test::SetMenuHook(nullptr);
}

TEST_F(SampleBrowserTest, MultisampleCategoriesByBank) {
    Set(kProgramEdit, kMultisampleBank, 0);
    auto* b = OpenBrowser<MultisampleBrowser>(false, kProgramEdit, kMultisample,
                                              "Select Multisample", false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetSampleBank(), 0);
    ASSERT_NE(b->GetCategoryDropdown(), nullptr);
    EXPECT_EQ(b->GetCategoryDropdown()->GetItemCount(), 17);
    // Flag 0 belongs to ALL and flag c + 1 to category c, which makes 17 flags for 16 categories.
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(b->GetEnableFlags()[i], 1) << i;
    EXPECT_EQ(Count(), 421);
    Choose(b->GetCategoryDropdown(), 10); // Synth Wave: 209 to 265
    const std::vector<int> ids = Ids();
    // 265 - 209 + 1 = 57, both ends included.
    ASSERT_EQ(ids.size(), 57u);
    EXPECT_EQ(ids.front(), 209);
    EXPECT_EQ(ids.back(), 265);
    // The value text with its first ":" as two blanks.
    EXPECT_EQ(Text(0).substr(0, 6), "0209  ");

    // The bank is changed first and the browser opened anew, so that its flags are those of bank
    // 1.
    Set(kProgramEdit, kMultisampleBank, 1);
    b = OpenBrowser<MultisampleBrowser>(false, kProgramEdit, kMultisample, "Select Multisample",
                                        false);
    ASSERT_NE(b, nullptr);
    const std::uint8_t expected[17] = {1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(b->GetEnableFlags()[i], expected[i]) << i; // ALL, Keyboard, Brass, String
}

TEST_F(SampleBrowserTest, DrumKitMultisampleBrowserKeepsAnEmptyFilterRow) {
    Set(kProgramEdit, kMultisampleBank, 0);
    auto* b =
        OpenBrowser<MultisampleBrowser>(false, kProgramEdit, kMultisample, "Select Drumkit", true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetCategoryDropdown(), nullptr);
    // 4 is the id the category dropdown has in the effect browser, so this shows that no such
    // control was made at all.
    EXPECT_EQ(b->FindControl(4, 0), nullptr);
    EXPECT_TRUE(b->HasFilterRow());
    EXPECT_EQ(b->GetList()->GetRect().top, 51);
    EXPECT_EQ(Count(), 421);
}

TEST_F(SampleBrowserTest, DrumSampleCategories) {
    Set(kDrumKit, kDrumSampleBank, 0);
    auto* b = OpenBrowser<DrumSampleBrowser>(false, kDrumKit, kDrumSample, "Select DrumSample");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBrowseType(), 3);
    ASSERT_NE(b->GetCategoryDropdown(), nullptr);
    EXPECT_EQ(b->GetCategoryDropdown()->GetItemCount(), 16);
    EXPECT_EQ(Count(), 890);
    Choose(b->GetCategoryDropdown(), 1); // BD Dance: 40 to 142
    const std::vector<int> ids = Ids();
    // 142 - 40 + 1 = 103 samples.
    ASSERT_EQ(ids.size(), 103u);
    EXPECT_EQ(ids.front(), 40);
    // Going back to ALL must bring back the full list, not filter what the last category left.
    Choose(b->GetCategoryDropdown(), -1);
    EXPECT_EQ(Count(), 890);
    EXPECT_FALSE(host.Screenshot("druve_drum_sample_browser").empty());
}

TEST(DrumInstrumentIndex, FromKindAndId) {
    struct Case {
        int kind, id, instrument;
    };
    // Each instrument takes two ids, its key and then its group, counted from a base that depends
    // on the kind. For kind 4 the base is 1794, so 22 further on is instrument 11; for kind 3,
    // 1286 - 1282 = 4 gives instrument 2.
    const Case cases[] = {{0, 2050, 0},       {1, 2052, 1}, {2, 1282, 0}, {3, 1286, 2},
                          {4, 1794 + 22, 11}, {6, 2050, 0}, {8, 1300, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DrumInstSampleBrowser::InstrumentIndex(c.kind, c.id), c.instrument)
            << c.kind << " " << c.id;
}

TEST_F(SampleBrowserTest, DrumInstrumentGroupIsSentAtOnceAndRestoredByCancel) {
    // The value 1 is what Cancel has to put back, so it must differ from the 0 chosen later.
    Set(kProgramPlay, kInstrumentGroup, 1);
    auto* b = OpenBrowser<DrumInstSampleBrowser>(false, kProgramPlay, kInstrumentKey,
                                                 "Select Drum Instrument");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetInstrument(), 0);
    EXPECT_EQ(b->GetOpeningGroupValue(), 1);
    QJDropdownList* group = b->GetGroupDropdown();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetId(), kInstrumentGroup);
    EXPECT_EQ(group->GetValue(), 1);
    std::string shown;
    group->GetShownText(shown);
    EXPECT_EQ(shown, "Kick"); // the group switch's own text
    const int filtered = Count();
    // The list must start out shortened, or the count of 128 after "ALL" would prove nothing.
    EXPECT_LT(filtered, 128);

    // "ALL": every key at once, and the switch reaches the instrument at once.
    {
        // Choose is not used here because it would run a Tick, and the list has to be full without
        // one.
        CHfcUiLock ui;
        b->OnControlValueChanged(group, 0);
    }
    EXPECT_EQ(Count(), 128);
    const std::string prefix = "060 (" + GetNoteName(60) + ") ";
    EXPECT_EQ(Text(60).substr(0, prefix.size()), prefix);
    EXPECT_EQ(Value(kProgramPlay, kInstrumentGroup), 0);
    // The parameter already holds 0 before this; the message to the instrument is looked for only
    // after the pump.
    host.Pump();
    EXPECT_TRUE(SentChange(kInstrumentGroup, 0));

    ClickEntry(2); // a preview, then Cancel
    EXPECT_TRUE(Browsing());
    // Drops the messages of the switch and the preview, so a group value of 1 found afterwards was
    // sent by Cancel.
    host.ClearSent();
    Key(VK_ESCAPE);
    EXPECT_FALSE(Browsing());
    EXPECT_EQ(Value(kProgramPlay, kInstrumentGroup), 1);
    EXPECT_TRUE(SentChange(kInstrumentGroup, 1));
}

} // namespace
