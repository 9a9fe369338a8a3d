// Every browser type a page can request, built with the arguments its
// request gives it and opened on the host: each lists entries and draws them,
// and a selection reaches the model at once.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "BrowserTestHost.h"
#include "browsers/EffectBrowser.h"
#include "browsers/LoadProgramBrowser.h"
#include "browsers/ParamBrowserBase.h"
#include "browsers/PatternBrowsers.h"
#include "browsers/SampleBrowsers.h"
#include "model/CFavoriteSectionImpl.h"

namespace {

using druve_test::BrowserTest;

// The favorite section's id for the chosen sound. Type 1 is opened on kind 8 with it, and Value(8,
// id) reads it back from that same section.
constexpr int kFavoriteSound = W35807::CFavoriteSectionImpl::kSoundSelectorId;

// Makes two helpers public that the base keeps protected. The opener lambdas in the table call
// them through a BrowserFamilyTest reference, and code inside the class that TEST_F derives may
// not reach protected members through a reference to its base.
class BrowserFamilyTest : public BrowserTest {
public:
    using BrowserTest::OpenBrowser;
    using BrowserTest::SetValue;

protected:
    // Distinct colours along the middle of the list's first row: the
    // background alone gives one.
    std::size_t RowColours() {
        // The rectangle is in browser coordinates, so kX and kY are added below to get window
        // points.
        const HfcRect& r = browser->GetList()->GetRect();
        std::set<std::uint32_t> colours;
        // Samples 148 columns by 7 pixel lines. Rows are 14 high, so offsets 4 to 10 stay within
        // the first row.
        for (int x = r.left + 2; x < r.left + 150; ++x)
            for (int dy = 4; dy <= 10; ++dy)
                colours.insert(Win32Test::PixelAt(host.Hwnd(), kX + x, kY + r.top + dy));
        return colours.size();
    }
};

TEST_F(BrowserFamilyTest, EveryTypeListsAndDrawsItsEntries) {
    // The type only labels failures and names the screenshot. Kind and id say where the test reads
    // the chosen value back, and must match what the opener passes.
    struct Case {
        int type;
        int kind, id;
        std::function<ListBrowserFrame*(BrowserFamilyTest&)> open;
    };
    using T = BrowserFamilyTest;
    // The first argument of each OpenBrowser call picks the background and is not passed on; the
    // rest follow the synthesizer into the constructor. The two global parameter browsers take no
    // kind, so their rows give kind 6 for the read-back alone.
    const Case cases[] = {
        {0, 0, 0x900,
         [](T& t) {
             return t.OpenBrowser<LoadProgramBrowser>(false, 0, 2, 0x900, "Select Program", true,
                                                      true, false);
         }},
        {1, 8, kFavoriteSound,
         [](T& t) {
             return t.OpenBrowser<LoadCombinationBrowser>(false, 8, 0, kFavoriteSound,
                                                          "Select Combination", true, true, false);
         }},
        {2, 0, 0x900,
         [](T& t) {
             return t.OpenBrowser<LoadDrumKitProgramBrowser>(false, 0, 0x900,
                                                             "Select Drum Kit Program");
         }},
        {3, 2, 0x1000,
         [](T& t) { return t.OpenBrowser<EffectBrowser>(false, 2, 0x1000, "Select Effect"); }},
        {4, 3, 0x302,
         [](T& t) {
             return t.OpenBrowser<MultisampleBrowser>(false, 3, 0x302, "Select Multisample", false);
         }},
        {5, 9, 0x00F,
         [](T& t) {
             return t.OpenBrowser<DrumSampleBrowser>(false, 9, 0x00F, "Select DrumSample");
         }},
        {6, 9, 0x000,
         [](T& t) { return t.OpenBrowser<DrumKitBrowser>(false, 9, 0x000, "Select Drum Kit"); }},
        {7, 6, 0x6200,
         [](T& t) {
             return t.OpenBrowser<ArpeggioPatternBrowser>(false, 6, 0x6200,
                                                          "Load Arpeggio Pattern");
         }},
        {8, 0, 0x900,
         [](T& t) {
             return t.OpenBrowser<LoadProgramBrowser>(false, 0, 2, 0x900, "Select Drum Program",
                                                      true, false, true);
         }},
        {9, 2, 0x201,
         [](T& t) {
             return t.OpenBrowser<DrumPatternBrowser>(false, 2, 0x201, "Select Drum Pattern");
         }},
        {10, 0, 0x900,
         [](T& t) {
             return t.OpenBrowser<LoadDrumKitProgramBrowser>(false, 0, 0x900,
                                                             "Select Drum Kit Program");
         }},
        {11, 2, 0x502,
         [](T& t) {
             // Must come before the browser is opened, because the list is filled from the group
             // in force at that moment.
             t.SetValue(2, 0x503, 0); // instrument group ALL: every key
             return t.OpenBrowser<DrumInstSampleBrowser>(false, 2, 0x502, "Select Drum Instrument");
         }},
        {12, 3, 0x0C00,
         [](T& t) { return t.OpenBrowser<ParamBrowser>(true, 3, 0x0C00, "Select Parameter"); }},
        {12, 6, 0x6201,
         [](T& t) { return t.OpenBrowser<GlobalParamBrowser>(true, 0x6201, "Global Parameter"); }},
        {12, 6, 0x6200,
         [](T& t) {
             return t.OpenBrowser<GlobalArpParamBrowser>(true, 0x6200, "User Arpeggio Parameter");
         }},
        {13, 3, 0x1101,
         [](T& t) {
             return t.OpenBrowser<ParamBrowserForAMSSource>(true, 3, 0x1101, "Select AMS Source");
         }},
    };
    for (const Case& c : cases) {
        // Opening first closes and deletes the browser of the previous row, so b is valid only
        // until the next pass.
        ListBrowserFrame* b = c.open(*this);
        ASSERT_NE(b, nullptr) << c.type;
        ASSERT_GT(Count(), 0) << c.type;
        host.Tick();
        // Text over the background needs more than two colours, so a blank row fails here even
        // when the list has entries.
        EXPECT_GT(RowColours(), 2u) << c.type;
        EXPECT_FALSE(host.Screenshot("druve_browser_type_" + std::to_string(c.type)).empty());
        // The entry under the first row is written into the parameter.
        ClickEntry(b->GetList()->GetFirstLine());
        // This is the entry's item data, not its row. With -1 there is no choice to compare. Value
        // also gives -1 for a section it cannot find, so the guard keeps two failures from
        // matching.
        const int chosen = Selected();
        if (chosen != -1) {
            EXPECT_EQ(Value(c.kind, c.id), chosen) << c.type;
        }
        Key(VK_ESCAPE);
        // Escape only ends the modal state. The object lives until the next open or TearDown, so
        // it can still be asked.
        EXPECT_FALSE(b->IsModal()) << c.type;
        EXPECT_FALSE(Browsing()) << c.type;
    }
}

} // namespace
