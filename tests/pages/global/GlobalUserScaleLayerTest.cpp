// The User Scale page: the scale list and the octave keyboard rebinding the
// twelve fields, the eleventh octave's missing notes, typed values stored and
// sent with the dump button, and the page menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlobalEditPageFixture.h"
#include "base/CHfcUiLock.h"
#include "controls/QJControlContainer.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/ISection.h"
#include "pages/global/GlobalUserScaleLayer.h"

namespace {

using global_page_test::GlobalEditPageTest;
using global_page_test::P;

// ---- User Scale ---------------------------------------------------------------------------

TEST_F(GlobalEditPageTest, ScaleListRebindsTheOctaveFields) {
    auto* page = OpenPage<GlobalUserScaleLayer>();
    ASSERT_NE(page, nullptr);
    CHfcControl* list = page->FindControl(GlobalUserScaleLayer::kScaleListId, 0);
    ASSERT_NE(list, nullptr);
    // The maximum is one past the last scale that can be chosen: the values run from 0 to 15, as
    // the typed 99 below shows.
    EXPECT_EQ(list->GetMax(), 16); // the item count
    // A field keeps its control id whichever scale is shown, and only the parameter it is bound to
    // moves. With scale 0 the two ids are equal.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(BoundId(page, page->FindControl(P(0x81000000u) + i, 0)), P(0x81000000u) + i);
    EXPECT_EQ(Text(page->FindControl(0x110000, 0)), "C(Key)");

    // Each scale takes twelve consecutive parameters, so scale 3 starts at 3 * 12 = 36, which is
    // the 0x24 in the ids expected below.
    Value(page, list, 3);
    EXPECT_EQ(list->GetValue(), 3);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(BoundId(page, page->FindControl(P(0x81000000u) + i, 0)), P(0x81000024u) + i);

    // A typed number picks the scale, limited to the list's range.
    struct Typed {
        const char* text;
        int scale;
    };
    for (const Typed& t : {Typed{"7", 7}, Typed{"99", 15}, Typed{"-4", 0}, Typed{"x", 0}}) {
        Commit(page, list, t.text);
        EXPECT_EQ(list->GetValue(), t.scale) << t.text;
        EXPECT_EQ(BoundId(page, page->FindControl(P(0x81000000u), 0)),
                  P(0x81000000u) + 12 * t.scale)
            << t.text;
    }

    // The whole list is compared, so the order of the commands and the places of the -1 entries
    // count too.
    EXPECT_EQ(MenuIds(page), (std::vector<int>{1062, 1063, -1, 1008, 1009, -1, 1010, 1011, -1, 1012,
                                               1013, 1044, 1045}));
}

// Eleven octaves of twelve fields give 132 places, but notes end at 127. The last octave starts at
// note 120, so its fields 0 to 7 have a note and fields 8 to 11 have none.
TEST_F(GlobalEditPageTest, EleventhOctaveShowsItsEightNotesOnly) {
    auto* page = OpenPage<GlobalUserScaleLayer>();
    ASSERT_NE(page, nullptr);
    CHfcControl* selector = page->FindControl(GlobalUserScaleLayer::kOctaveSelectorId, 0);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetRect().left, 119);
    EXPECT_EQ(selector->GetRect().top, 358);
    ASSERT_NE(page->GetAllNotesKeyContainer(), nullptr);
    // Captions count octaves from -1, so selector value 0 reads "C-1" and value 10 reads "C9".
    EXPECT_EQ(Text(page->FindControl(0x120000, 0)), "C-1");

    Value(page, selector, 10);
    EXPECT_EQ(page->GetAllNotesKeyContainer()->background, page->GetOctave10Image());
    // Two null images would also compare equal, so the comparison above only means something once
    // this holds.
    ASSERT_NE(page->GetOctave10Image(), nullptr);
    const char* last[8] = {"C9", "C#9", "D9", "D#9", "E9", "F9", "F#9", "G9"};
    for (int i = 0; i < 12; ++i) {
        CHfcControl* caption = page->FindControl(0x120000 + i, 0);
        CHfcControl* field = page->FindControl(P(0x81000100u) + i, 0);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(caption->IsVisible(), i < 8) << i;
        EXPECT_EQ(field->IsVisible(), i < 8) << i;
        if (i < 8) {
            EXPECT_EQ(Text(caption), last[i]);
            // Octave 10 starts at 10 * 12 = 120, or 0x78, above the first note's id 0x81000100.
            EXPECT_EQ(BoundId(page, field), P(0x81000178u) + i);
        }
    }
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_global_user_scale_octave10").empty());

    // A hidden field takes no typed value, and the notes past 127 hold none.
    CHfcControl* hidden = page->FindControl(P(0x8100010Au), 0);
    // This is field 10 of the octave: 120 + 10 gives note 130, whose id would be 0x81000182.
    Commit(page, hidden, "12");
    EXPECT_EQ(page->GetParamValue(6, P(0x81000182u)), 0);
    // The call may refuse the value or accept it without keeping it; only an accepted 12 that
    // reads back fails.
    EXPECT_FALSE(page->SetParamValue(6, P(0x81000182u), 12) &&
                 page->GetParamValue(6, P(0x81000182u)) == 12);

    // Going back one octave must undo the hiding as well as rebind: 9 * 12 = 108, or 0x6C.
    Value(page, selector, 9);
    EXPECT_EQ(page->GetAllNotesKeyContainer()->background, page->GetOctaveScaleImage());
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(page->FindControl(0x120000 + i, 0)->IsVisible()) << i;
        EXPECT_TRUE(page->FindControl(P(0x81000100u) + i, 0)->IsVisible()) << i;
        EXPECT_EQ(BoundId(page, page->FindControl(P(0x81000100u) + i, 0)), P(0x8100016Cu) + i);
    }
    EXPECT_EQ(Text(page->FindControl(0x120000, 0)), "C8");
    EXPECT_EQ(Text(page->FindControl(0x120000 + 11, 0)), "B8");
}

TEST_F(GlobalEditPageTest, TypedScaleValueIsStoredAndDumped) {
    auto* page = OpenPage<GlobalUserScaleLayer>();
    ASSERT_NE(page, nullptr);
    CHfcControl* list = page->FindControl(GlobalUserScaleLayer::kScaleListId, 0);
    Value(page, list, 2);
    Commit(page, page->FindControl(P(0x81000004u), 0), "-37");
    // The edit was made on field 4 while scale 2 was shown, so it belongs at 2 * 12 + 4 = 28, with
    // its sign kept.
    EXPECT_EQ(page->GetParamValue(6, P(0x81000000u) + 24 + 4), -37);
    Value(page, page->FindControl(GlobalUserScaleLayer::kOctaveSelectorId, 0), 5);
    Commit(page, page->FindControl(P(0x81000101u), 0), "25");
    // Octave 5, field 1: 5 * 12 + 1 = 61.
    EXPECT_EQ(page->GetParamValue(6, P(0x81000100u) + 61), 25);
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_global_user_scale").empty());
    // The dump comes last, when the typed note value is already stored.
    DumpAndCompare(page, P(0x81000100u));
}

} // namespace
