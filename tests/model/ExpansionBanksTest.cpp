// Expansion bank lists, their banks and items, and the converters that show
// them (the bank list and the item names of one bank).
#include <gtest/gtest.h>

#include <string>

#include "model/CStringConverterEnumBankList.h"
#include "model/CStringConverterEnumExBankSampleName.h"
#include "model/ExpansionBankList.h"

namespace {

// Rebuilds the string from its C string, so a copy ends at the first NUL and the comparisons below
// see the visible text alone.
std::string Long(const std::string& display) {
    return display.c_str();
}

// A bank code has exactly four characters: shorter ones are padded with blanks and longer ones
// cut. A name is cut to 32 characters but not padded.
TEST(ExpansionBankListTest, BanksKeepFormattedCodesAndNamesAndUniqueIds) {
    ExpansionBankList list;
    EXPECT_TRUE(list.IsEmpty());
    ASSERT_TRUE(list.AddBank(3, "AB", "Strings", 7));
    ExpansionBank* bank = list.FindBank(3);
    ASSERT_NE(nullptr, bank);
    EXPECT_STREQ("AB  ", bank->GetCode());
    EXPECT_STREQ("Strings", bank->GetName());
    EXPECT_EQ(7, bank->GetValue());

    // The id decides whether a bank is a duplicate. The refused call must leave the first bank and
    // the count as they were.
    EXPECT_FALSE(list.AddBank(3, "XY", "Other", 0));
    EXPECT_EQ(1, list.GetCount());
    EXPECT_STREQ("AB  ", list.FindBank(3)->GetCode());

    ASSERT_TRUE(list.AddBank(4, "LONGCODE", std::string(40, 'n').c_str(), 0));
    EXPECT_STREQ("LONG", list.FindBank(4)->GetCode());
    EXPECT_EQ(std::string(32, 'n'), list.FindBank(4)->GetName());
    // Null texts are accepted: the bank is still added, and its code becomes four blanks.
    EXPECT_TRUE(list.AddBank(5, nullptr, nullptr, 0));
    EXPECT_STREQ("    ", list.FindBank(5)->GetCode());
    EXPECT_EQ(nullptr, list.FindBank(6));
}

TEST(ExpansionBankListTest, ItemsAreUniqueByIdAndNamedWith24Characters) {
    ExpansionBankList list;
    list.AddBank(1, "EXB1", "Bank", 100);
    // GetBank takes a position while FindBank takes an id; here position 0 holds the bank with id
    // 1.
    ExpansionBank* bank = list.GetBank(0);
    ASSERT_NE(nullptr, bank);
    ASSERT_TRUE(bank->AddItem(5, 3, 1, "Kick"));
    // Id 5 is already taken, so the item is refused although its values and name differ.
    EXPECT_FALSE(bank->AddItem(5, 0, 0, "Snare"));
    ASSERT_EQ(1, bank->GetItemCount());
    const ExpansionItem* item = bank->GetItem(0);
    EXPECT_EQ(std::string("Kick") + std::string(20, ' '), item->GetName());
    EXPECT_EQ(3, item->GetValue1());
    EXPECT_EQ(1, item->GetValue2());

    ASSERT_TRUE(bank->AddItem(6, 0, 0, std::string(30, 'x').c_str()));
    EXPECT_EQ(std::string(24, 'x'), bank->GetItem(1)->GetName());
    // Ids are kept to 16 bits and compared sign-extended.
    ASSERT_TRUE(bank->AddItem(-2, 0, 0, "Neg"));
    EXPECT_EQ(bank->GetItem(2), bank->FindItem(-2));
    EXPECT_EQ(nullptr, bank->GetItem(3));
    EXPECT_EQ(nullptr, bank->GetItem(-1));
}

TEST(ExpansionBankListTest, GetBankPastTheEndIsNoBank) {
    ExpansionBankList list;
    list.Clear(); // nothing to do
    EXPECT_EQ(nullptr, list.GetBank(0));
    list.AddBank(0, "B0", "Zero", 0);
    list.AddBank(9, "B9", "Nine", 0);
    EXPECT_EQ(9, list.GetBank(1)->GetId());
    // Not the bank with id 0, which a lookup by the id 0 would give.
    EXPECT_EQ(nullptr, list.GetBank(2));
    EXPECT_EQ(nullptr, list.GetBank(-1));
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.FindBank(0));
}

// The width is that of the highest item number, the bank's value less one, with at least two
// digits: 100 gives 99 and "07", 101 gives 100 and "007", 1001 gives 1000 and "0007".
TEST(ExpansionConvertersTest, ItemNumbersTakeTheDigitsTheBankNeeds) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {100, "07:Pad"}, {101, "007:Pad"}, {1000, "007:Pad"}, {1001, "0007:Pad"}, {0, "07:Pad"},
    };
    for (const Case& c : cases) {
        ExpansionBankList list;
        list.AddBank(1, "EX", "Bank", c.value);
        ExpansionBank* bank = list.GetBank(0);
        bank->AddItem(7, 0, 0, "Pad");
        // The item name keeps its padding to 24 characters in the text, so "Pad" is followed by 21
        // blanks.
        const std::string expected = c.text + std::string(21, ' ');
        EXPECT_EQ(expected, Long(bank->GetConverter()->ToString(0))) << c.value;
        // The text is matched without those trailing blanks.
        EXPECT_EQ(0, bank->GetConverter()->FromString(c.text));
    }

    // With no bank bound, a maximum of -1 makes the range empty, and position 0 has no text.
    CStringConverterEnumExBankSampleName unbound;
    EXPECT_EQ(-1, unbound.GetRange().maximum);
    EXPECT_EQ("", Long(unbound.ToString(0)));
}

TEST(ExpansionConvertersTest, BankListHasTextsForItsFourKnownPositionsOnly) {
    CStringConverterEnumBankList converter;
    EXPECT_EQ(1, converter.GetRange().maximum);
    ExpansionBankList list;
    converter.SetSource(&list);
    for (int id = 0; id < 3; ++id)
        list.AddBank(id, "EX", "Bank", 0);
    // The maximum is one more than the number of banks: 1 with no source, 1 + 3 = 4 here. Position
    // 4 is therefore in range and yet has an empty text.
    EXPECT_EQ(4, converter.GetRange().maximum);
    const char* texts[] = {"Mono", "Stereo", "Opt.Mono", "Opt.Stereo", ""};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(texts[p], Long(converter.ToString(p))) << p;
    EXPECT_EQ("", Long(converter.ToString(5)));
    // Texts are matched without regard to case.
    EXPECT_EQ(3, converter.FromString("opt.stereo"));
}

} // namespace
