// The program, combination and drum-kit program browsers on the page test
// host: the category filter rule, the bank walk with its GM placeholder skip,
// the texts and ids of the entries, the sub-category choices and the drum
// program lists. Fixtures are made by writing category and kind bytes into
// the stored programs of the user-writable banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BrowserTestHost.h"
#include "browsers/LoadProgramBrowser.h"
#include "controls/QJDropdownList.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISound.h"
#include "model/SoundReferences.h"

namespace {

using druve_test::BrowserTest;

constexpr int kCombi = 0;
constexpr int kTimbreProgram = 0x900; // timbre 1's program: bank index x 128 + number
constexpr int kFavorite = 8;
constexpr int kNoParam = 0x7FFF00; // no favorite parameter: the browser opens on "ALL"
constexpr int kBass = 9, kUser = 11, kDrum = 10;

class ProgramBrowserTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        // Banks A to D and U all PIANO, sub-category 0, normal programs.
        for (int a = 0; a <= 4; ++a)
            for (int j = 0; j < 128; ++j) {
                SetByte(2, a, j, 1298, 0);
                SetByte(2, a, j, 1288, 0);
            }
        SetByte(2, 0, 5, 1298, kBass | 2 << 5); // A005 BASS, sub-category 2
        SetByte(2, 2, 10, 1298, kBass);         // C010 BASS
        SetByte(2, 1, 3, 1298, 29);             // B003: bits above 11 count as USER
        SetByte(2, 3, 1, 1298, kUser | 3 << 5); // D001 USER, sub-category 3
    }
    W35807::ISound* Sound(int kind, int a, int j) {
        W35807::IBankList* banks = host.Synth()->GetBankList(kind);
        W35807::IBank* bank = banks ? banks->GetBank(a) : nullptr;
        return bank ? bank->GetSound(j) : nullptr;
    }
    void SetByte(int kind, int a, int j, std::uint32_t offset, std::uint8_t value) {
        W35807::ISound* s = Sound(kind, a, j);
        ASSERT_NE(s, nullptr) << a << " " << j;
        s->Write(&value, offset, 1);
    }
    std::uint8_t Byte(int kind, int id, std::uint32_t offset) {
        std::uint8_t b = 0;
        Sound(kind, id / 128, id % 128)->Read(&b, offset, 1);
        return b;
    }
    void SetTimbreProgram(int value) {
        CHfcUiLock ui;
        W35807::ISection* section = nullptr;
        host.Synth()->GetSoundSection(kCombi)->FindSubSection(kTimbreProgram, &section);
        ASSERT_NE(section, nullptr);
        section->SetValue(kTimbreProgram, value);
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (int i = 0; i < Count(); ++i)
            ids.push_back(browser->GetList()->GetItem(i)->itemData);
        return ids;
    }
    // A filter choice as the dropdown's popup reports it, then the idle step.
    void Choose(QJDropdownList* dropdown, int value) {
        ASSERT_NE(dropdown, nullptr);
        {
            CHfcUiLock ui;
            browser->OnControlValueChanged(dropdown, value);
        }
        host.Tick();
    }
    std::vector<std::string> Items(QJDropdownList* d) {
        std::vector<std::string> out;
        for (int i = 0; i < d->GetItemCount(); ++i) {
            std::string t;
            d->GetItemText(t, i);
            out.push_back(t);
        }
        return out;
    }
    LoadProgramBrowser* OpenPrograms(int paramId, bool drum = false) {
        const int kind = paramId == kNoParam ? kFavorite : kCombi;
        return OpenBrowser<LoadProgramBrowser>(false, kind, 2, paramId,
                                               drum ? "Select Drum Program" : "Select Program",
                                               true, !drum, drum);
    }
};

TEST(ProgramFilterRule, Table) {
    struct Case {
        int byte;
        bool userBank;
        int category, sub;
        bool listed;
    };
    const Case cases[] = {
        {kBass, false, -1, -1, true},
        {kBass, false, kBass, -1, true},
        {kBass, false, 0, -1, false},
        {kBass | 2 << 5, false, kBass, 2, true},
        {kBass | 2 << 5, false, kBass, 3, false},
        {kBass | 2 << 5, false, -1, 2, true},
        {0, true, kUser, -1, true}, // the U bank always belongs to USER
        {0, true, 0, -1, true},
        {0, true, kBass, -1, false},
        {29, false, kUser, -1, true}, // category bits above 11 are USER
        {0x1F | 1 << 5, false, kUser, 1, true},
        {0, true, kUser, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadProgramBrowser::PassesFilter(c.byte, c.userBank, c.category, c.sub), c.listed)
            << c.byte << " " << c.userBank << " " << c.category << " " << c.sub;
}

TEST_F(ProgramBrowserTest, OpensOnTheCategoryOfTheCurrentProgram) {
    SetTimbreProgram(5); // A005, BASS
    LoadProgramBrowser* b = OpenPrograms(kTimbreProgram);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetCategoryFilter(), kBass);
    EXPECT_EQ(b->GetCategoryDropdown()->GetValue(), kBass);
    EXPECT_EQ(b->GetCategoryDropdown()->GetId(), 256);
    EXPECT_EQ(b->GetSubCategoryDropdown()->GetId(), 258);
    const std::vector<int> ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 5), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2 * 128 + 10), ids.end());
    for (int id : ids)
        EXPECT_EQ(std::min(Byte(2, id, 1298) & 0x1F, 11), kBass) << id;
    EXPECT_EQ(Selected(), 5);
    // Numbered by position in the category, then the name.
    EXPECT_EQ(Text(0).substr(0, 4), GetCategoryIndexText(host.Synth(), 2, 0, 5) + " ");
    EXPECT_EQ(Text(0).substr(4), Sound(2, 0, 5)->GetName());
    EXPECT_FALSE(host.Screenshot("druve_program_browser").empty());

    Choose(b->GetCategoryDropdown(), -1); // ALL: every program by bank and number
    EXPECT_EQ(Text(0), "A000 " + Sound(2, 0, 0)->GetName());
    EXPECT_EQ(Selected(), 5); // the refill keeps the selection
    EXPECT_GT(Count(), 5 * 128);
}

TEST_F(ProgramBrowserTest, WalkOrderAndGMPlaceholders) {
    LoadProgramBrowser* b = OpenPrograms(kNoParam);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetCategoryFilter(), -1);
    std::vector<int> order;
    for (int id : Ids()) {
        const int a = id / 128;
        if (order.empty() || order.back() != a)
            order.push_back(a);
        if (a >= 6) {
            EXPECT_FALSE(IsGMPlaceholderProgram(
                SoundRef{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(id % 128)}))
                << id;
        }
    }
    const std::vector<int> expected = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4};
    EXPECT_EQ(order, expected);
    // Some g(1) ... g(d) slots are placeholders and so are left out.
    int variations = 0;
    for (int id : Ids())
        variations += id / 128 >= 6 ? 1 : 0;
    EXPECT_LT(variations, 10 * 128);
    EXPECT_EQ(Text(Count() - 1).substr(0, 4), "U127");
}

TEST_F(ProgramBrowserTest, UserListsTheWholeUserBankAndUserPrograms) {
    LoadProgramBrowser* b = OpenPrograms(kNoParam);
    ASSERT_NE(b, nullptr);
    Choose(b->GetCategoryDropdown(), kUser);
    const std::vector<int> ids = Ids();
    ASSERT_GT(ids.size(), 130u);
    EXPECT_EQ(ids[0], 128 + 3);
    EXPECT_EQ(ids[1], 3 * 128 + 1);
    // The U bank last and whole, PIANO as it is; in between only USER programs.
    std::vector<int> user(ids.end() - 128, ids.end());
    for (int j = 0; j < 128; ++j)
        EXPECT_EQ(user[static_cast<std::size_t>(j)], 4 * 128 + j);
    for (std::size_t i = 2; i + 128 < ids.size(); ++i)
        EXPECT_GE(Byte(2, ids[i], 1298) & 0x1F, kUser) << ids[i];
    EXPECT_EQ(Text(0).substr(0, 5), "B003 "); // USER is numbered by bank and number
}

TEST_F(ProgramBrowserTest, SubCategoryChoices) {
    LoadProgramBrowser* b = OpenPrograms(kNoParam);
    ASSERT_NE(b, nullptr);
    QJDropdownList* sub = b->GetSubCategoryDropdown();
    // At opening on ALL: "ALL" and eight "-----".
    std::vector<std::string> items = Items(sub);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], "ALL");
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(items[static_cast<std::size_t>(s)], "-----");
    // One of them filters every category by that sub-category number.
    Choose(sub, 2);
    std::vector<int> ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 5), ids.end());
    for (int id : ids)
        EXPECT_EQ(Byte(2, id, 1298) >> 5, 2) << id;

    // A category change empties the sub-category choice; the names follow.
    Choose(b->GetCategoryDropdown(), kBass);
    EXPECT_EQ(b->GetSubCategoryFilter(), -1);
    items = Items(sub);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[1], GetSubCategoryName(host.Synth(), 2, kBass, 0));
    EXPECT_EQ(sub->GetValue(), -1);
    ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2 * 128 + 10), ids.end()); // sub 0 is listed
    Choose(sub, 2);
    EXPECT_EQ(Ids(), std::vector<int>{5});

    // Back to ALL: only "ALL" is offered.
    Choose(b->GetCategoryDropdown(), -1);
    EXPECT_EQ(Items(sub), std::vector<std::string>{"ALL"});
    EXPECT_EQ(sub->GetMax(), 1); // the item count
}

TEST_F(ProgramBrowserTest, DrumProgramBrowserIsFixedToDrums) {
    LoadProgramBrowser* b = OpenPrograms(kNoParam, true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetCategoryFilter(), kDrum);
    EXPECT_EQ(b->GetCategoryDropdown()->GetValue(), kDrum);
    EXPECT_FALSE(b->GetCategoryDropdown()->IsEnabled());
    EXPECT_EQ(b->GetSubCategoryDropdown(), nullptr);
    ASSERT_GT(Count(), 0);
    for (int id : Ids())
        EXPECT_EQ(Byte(2, id, 1298) & 0x1F, kDrum) << id;
}

TEST_F(ProgramBrowserTest, DrumKitProgramsNumberedInListOrder) {
    SetByte(2, 1, 7, 1288, 2); // B007 a drum program
    SetByte(2, 1, 8, 1288, 3); // another kind
    SetTimbreProgram(128 + 7);
    auto* b = OpenBrowser<LoadDrumKitProgramBrowser>(false, kCombi, kTimbreProgram,
                                                     "Select Drum Kit Program");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->HasFilterRow());
    EXPECT_EQ(b->GetRowCount(), 25);
    const std::vector<int> ids = Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids[0], 128 + 7);
    EXPECT_EQ(Text(0), "000 " + Sound(2, 1, 7)->GetName());
    EXPECT_EQ(Text(1).substr(0, 4), "001 ");
    int gmDrums = 0;
    for (int id : ids) {
        EXPECT_EQ(Byte(2, id, 1288) & 7, 2) << id;
        gmDrums += id / 128 == 15 ? 1 : 0;
    }
    EXPECT_GT(gmDrums, 0);
    EXPECT_LE(gmDrums, 9);
    EXPECT_EQ(Selected(), 128 + 7);
}

TEST_F(ProgramBrowserTest, CombinationsOfTheThreeBanks) {
    for (int j = 0; j < 128; ++j)
        SetByte(0, 1, j, 1268, 0);
    SetByte(0, 1, 20, 1268, kBass);
    auto* b = OpenBrowser<LoadCombinationBrowser>(false, 8, 0, kNoParam, "Select Combination", true,
                                                  true, false);
    ASSERT_NE(b, nullptr);
    std::vector<int> ids = Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_LT(ids.back(), 3 * 128);
    EXPECT_EQ(Text(0).substr(0, 5), "A000 ");
    Choose(b->GetCategoryDropdown(), kBass);
    ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 128 + 20), ids.end());
    for (int id : ids)
        EXPECT_EQ(std::min(Byte(0, id, 1268) & 0x1F, 11), kBass);
    Choose(b->GetCategoryDropdown(), kUser); // the whole U bank
    ids = Ids();
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int id) { return id / 128 == 2; }), 128);
}

TEST_F(ProgramBrowserTest, SelectionReachesTheInstrumentAndCancelRestores) {
    SetTimbreProgram(5);
    host.ClearSent();
    LoadProgramBrowser* b = OpenPrograms(kTimbreProgram);
    ASSERT_NE(b, nullptr);
    ClickEntry(1); // C010
    EXPECT_EQ(Value(kCombi, kTimbreProgram), 2 * 128 + 10);
    bool sent = false;
    for (const auto& c : host.Sent())
        sent = sent || (c.value == 2 * 128 + 10);
    EXPECT_TRUE(sent);
    EXPECT_TRUE(Browsing());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Browsing());
}

} // namespace
