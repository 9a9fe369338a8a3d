// The Category Name page: which name parameters the fields show as the mode
// and the selected category change, the titles, typed names cut to 24
// characters, stored and sent with the dump button, and the page menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlobalEditPageFixture.h"
#include "base/CHfcUiLock.h"
#include "controls/QJControlContainer.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "model/ISection.h"
#include "pages/global/GlobalCategoryNameLayer.h"

namespace {

using global_page_test::GlobalEditPageTest;
using global_page_test::P;

// ---- Category Name ----------------------------------------------------------------------

TEST_F(GlobalEditPageTest, CategoryModeAndClicksRebindTheFields) {
    auto* page = OpenPage<GlobalCategoryNameLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionKind(), 6);
    EXPECT_EQ(page->GetMainCategoryTitle(), "Main Category of [Program]    ");
    EXPECT_EQ(page->GetMainCategoryTitle().size(), 30u);
    for (int m = 0; m < 12; ++m) {
        ASSERT_NE(page->GetMainField(m), nullptr);
        EXPECT_EQ(BoundId(page, page->GetMainField(m)), P(0x90000000u) + m);
        EXPECT_EQ(page->GetMainField(m)->GetEngine().GetAlignment(), 0);
    }
    CHfcControl* mode = page->FindControl(GlobalCategoryNameLayer::kModeId, 0);
    ASSERT_NE(mode, nullptr);
    // The built-in names are given to the main fields when the page is built.
    EXPECT_EQ(page->GetInitialMainName(3), "BELL");
    EXPECT_EQ(Text(page->GetMainField(3)).substr(0, 4), "BELL");

    // A click on main field 3 shows its sub-categories.
    Clicked(page, page->GetMainField(3));
    EXPECT_EQ(page->GetSelectedCategory(), 3);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(BoundId(page, page->GetSubField(s)), P(0x90000038u) + s);
    EXPECT_EQ(Text(page->GetSubTitleLabel()).rfind("Sub Category of [03: ", 0), 0u)
        << Text(page->GetSubTitleLabel());

    // Sub fields, the Mode dropdown and labels change no binding.
    Clicked(page, page->GetSubField(2));
    Clicked(page, mode);
    Clicked(page, page->GetMainTitleLabel());
    EXPECT_EQ(page->GetSelectedCategory(), 3);
    EXPECT_EQ(BoundId(page, page->GetSubField(0)), P(0x90000038u));

    // Combination: all twenty fields and both titles follow.
    Value(page, mode, 1);
    EXPECT_EQ(page->GetParamValue(6, GlobalCategoryNameLayer::kModeId), 1);
    EXPECT_EQ(page->GetSelectedCategory(), 0);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(BoundId(page, page->GetMainField(m)), P(0x90000100u) + m);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(BoundId(page, page->GetSubField(s)), P(0x90000120u) + s);
    EXPECT_EQ(Text(page->GetMainTitleLabel()), "Main Category of [Combination]");
    EXPECT_EQ(Text(page->GetSubTitleLabel()).rfind("Sub Category of [00: ", 0), 0u);

    // The same Mode again goes back to category 0.
    Clicked(page, page->GetMainField(5));
    EXPECT_EQ(BoundId(page, page->GetSubField(0)), P(0x90000120u) + 40);
    Value(page, mode, 1);
    EXPECT_EQ(page->GetSelectedCategory(), 0);
    EXPECT_EQ(BoundId(page, page->GetSubField(0)), P(0x90000120u));

    std::vector<int> menu = MenuIds(page);
    EXPECT_EQ(menu,
              (std::vector<int>{1062, -1, 1008, 1009, -1, 1010, 1011, -1, 1012, 1013, 1044, 1045}));
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_global_category_name").empty());
}

TEST_F(GlobalEditPageTest, CategoryParamIdsAndSubTitle) {
    auto* page = OpenPage<GlobalCategoryNameLayer>();
    ASSERT_NE(page, nullptr);
    struct IdCase {
        int mode, category, main, sub;
    };
    const IdCase ids[] = {
        {0, 0, P(0x90000000u), P(0x90000020u)},       {-3, 3, P(0x90000000u), P(0x90000038u)},
        {1, 11, P(0x90000100u), P(0x90000120u) + 88}, {7, 40, P(0x90000100u), P(0x90000120u) + 88},
        {0, -2, P(0x90000000u), P(0x90000020u)},
    };
    for (const IdCase& c : ids) {
        EXPECT_EQ(page->GetMainCategoryNameParam(c.mode), c.main) << c.mode;
        EXPECT_EQ(page->GetSubCategoryNameParam(c.mode, c.category), c.sub)
            << c.mode << " " << c.category;
    }

    // The sub title trims a padded name only when it fills all 24 places.
    struct TitleCase {
        const char* shown;
        const char* title;
    };
    const TitleCase titles[] = {
        {"BELL                    ", "Sub Category of [03: BELL]"},
        {"                        ", "Sub Category of [03: ]"},
        {"BELL ", "Sub Category of [03: BELL ]"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Sub Category of [03: ABCDEFGHIJKLMNOPQRSTUVWX]"},
    };
    Clicked(page, page->GetMainField(3));
    for (const TitleCase& c : titles) {
        CHfcUiLock ui;
        page->GetMainField(3)->SetData(const_cast<char*>(c.shown), false);
        EXPECT_EQ(page->FormatSubCategoryTitle(), c.title) << '"' << c.shown << '"';
    }
}

TEST_F(GlobalEditPageTest, TypedNamesAreCutStoredAndDumped) {
    auto* page = OpenPage<GlobalCategoryNameLayer>();
    ASSERT_NE(page, nullptr);
    const std::string thirty = "Abcdefghijklmnopqrstuvwxyz0123";
    Commit(page, page->GetMainField(2), thirty.c_str());
    EXPECT_EQ(Text(page->GetMainField(2)).substr(0, 24), thirty.substr(0, 24));
    W35807::ISection* global = page->FindSection(6, P(0x90000002u));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->GetValueText(P(0x90000002u)).substr(0, 24), thirty.substr(0, 24));

    Commit(page, page->GetSubField(1), "Tines");
    EXPECT_EQ(global->GetValueText(P(0x90000021u)).substr(0, 24), "Tines" + std::string(19, ' '));

    // Non-field controls take no text.
    Commit(page, page->FindControl(GlobalCategoryNameLayer::kModeId, 0), "1");
    EXPECT_EQ(page->GetParamValue(6, GlobalCategoryNameLayer::kModeId), 0);
    DumpAndCompare(page, P(0x90000002u));
}

} // namespace
