// Sound references, category lookups and the sound labels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModelWorld.h"
#include "model/SoundReferences.h"

using model_world::World;

namespace {

// Checks the ways a sound is addressed, namely instrument bank and number, stored reference, flat
// index and place in a category list, and the names and labels derived from them. The tests write
// program, combination and favorite bytes straight into a synthetic World and then query it
// through its synth interface. The category tests first set the category byte of the programs and
// then set up the list holder from them. Setters are checked through the writes that the fake
// sections record. The 24 dashes below are the answer of several lookups that find no sound, as
// wide as a padded name.
const std::string kDashes(24, '-');

// In modes 2 and 3 a stored bank is a position without a gap, so instrument banks from 6 up are
// stored one lower: 16 becomes 15 and 6 becomes 5. Bank 5 also lands on 5, so the way back cannot
// tell the two apart and gives 6. Modes 0 and 4 keep the bank as it is.
TEST(SoundRefTest, ProgramBanksSkipInstrumentBankFive) {
    struct Make {
        int bank, number, mode;
        SoundRef ref;
    } makes[] = {
        {16, 5, 2, {15, 5}}, {6, 0, 3, {5, 0}}, {5, 1, 2, {5, 1}},
        {16, 5, 0, {16, 5}}, {2, 7, 4, {2, 7}},
    };
    for (const Make& m : makes) {
        SoundRef ref{};
        MakeSoundRef(&ref, m.bank, m.number, m.mode);
        EXPECT_EQ(m.ref, ref) << m.bank << " mode " << m.mode;
    }

    // A 255 in either half marks an empty reference and makes the split fail, yet both outputs are
    // still written: {255, 0} returns false with bank 255 and number 0.
    struct Split {
        SoundRef ref;
        int mode;
        bool ok;
        int bank, number;
    } splits[] = {
        {{15, 5}, 2, true, 16, 5}, {{4, 5}, 2, true, 4, 5},      {{5, 9}, 3, true, 6, 9},
        {{15, 5}, 0, true, 15, 5}, {{255, 0}, 2, false, 255, 0}, {{3, 255}, 2, false, 3, 255},
    };
    for (const Split& s : splits) {
        // The starting value -7 occurs in no row, so an output left unwritten would show, even
        // where the call returns false.
        int bank = -7, number = -7;
        EXPECT_EQ(s.ok, SplitSoundRef(s.ref, &bank, &number, s.mode));
        EXPECT_EQ(s.bank, bank);
        EXPECT_EQ(s.number, number);
    }

    // An index counts 128 sounds a bank. In mode 2, 1000 is 7 * 128 + 104, and position 7 is
    // instrument bank 8. Mode 0 ends at 383, the last sound of its third bank, and mode 4 at 127.
    // Mode 8 accepts 5000 and gives bank 39, number 8.
    struct Index {
        int n, mode;
        bool ok;
        int bank, number;
    } indexes[] = {
        {1000, 2, true, 8, 104},  {1000, 0, false, 0, 0}, {383, 0, true, 2, 127},
        {2047, 3, true, 16, 127}, {2048, 2, false, 0, 0}, {127, 4, true, 0, 127},
        {128, 4, false, 0, 0},    {5000, 8, true, 39, 8}, {-1, 2, false, 0, 0},
    };
    for (const Index& i : indexes) {
        int bank = 0, number = 0;
        EXPECT_EQ(i.ok, IndexToBankAndNumber(i.n, &bank, &number, i.mode))
            << i.n << " mode " << i.mode;
        // After a failure the outputs are not compared, so the zeros in those rows carry no
        // promise.
        if (i.ok) {
            EXPECT_EQ(i.bank, bank);
            EXPECT_EQ(i.number, number);
        }
    }

    SoundRef ref{};
    // The reference keeps the position 7, where the same index gave bank 8 above.
    IndexToSoundRef(&ref, 1000);
    EXPECT_EQ((SoundRef{7, 104}), ref);
    EXPECT_EQ(0, ProgramBankIndexToNumber(0));
    // The gap begins here: position 5 is the first whose number is one higher. Positions run from
    // 0 to 15, and outside them the answer is -1.
    EXPECT_EQ(6, ProgramBankIndexToNumber(5));
    EXPECT_EQ(16, ProgramBankIndexToNumber(15));
    EXPECT_EQ(-1, ProgramBankIndexToNumber(16));
    EXPECT_EQ(-1, ProgramBankIndexToNumber(-1));
}

// The references hold bank positions, so g(1) is 6 and g(9) is 14. A program with two variations
// is real at 6 and 7 and a placeholder from 8 to 14.
TEST(SoundRefTest, GMPlaceholdersAreTheSlotsBeyondEachProgramsVariations) {
    // Program 0 has two variations (g(1), g(2)); program 8 none; program 125
    // has nine.
    EXPECT_FALSE(IsGMPlaceholderProgram({6, 0}));
    EXPECT_FALSE(IsGMPlaceholderProgram({7, 0}));
    EXPECT_TRUE(IsGMPlaceholderProgram({8, 0}));
    EXPECT_TRUE(IsGMPlaceholderProgram({6, 8}));
    EXPECT_FALSE(IsGMPlaceholderProgram({14, 125}));
    EXPECT_FALSE(IsGMPlaceholderProgram({15, 3})); // g(d) holds drum kits only
    EXPECT_FALSE(IsGMPlaceholderProgram({5, 8}));  // GM itself
    EXPECT_FALSE(IsGMPlaceholderProgram({0, 8}));
    EXPECT_FALSE(IsGMPlaceholderProgram({14, 200})); // no such slot
    int placeholders = 0;
    // Counting all 9 * 128 = 1152 slots catches an error in programs not named above: with 128
    // real variations, 1024 placeholders must remain.
    for (int b = 6; b <= 14; ++b)
        for (int n = 0; n < 128; ++n)
            placeholders += IsGMPlaceholderProgram(
                {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(n)});
    EXPECT_EQ(9 * 128 - 128, placeholders); // 128 variation programs in all
}

class SoundLabelTest : public ::testing::Test {
protected:
    World world;
    // The pointer comes from world, so world has to stay declared first; members are initialised
    // in declaration order.
    W35807::IRemoteSynth* synth = world.synth();
};

// Banks here are instrument numbers, so bank 5 has no label in mode 2 and shows a dash. GM banks
// in that mode count from 1: bank 6 number 0 reads 001 and bank 16 number 127 reads 128. Mode 3
// calls bank 6 g(1) and counts from 000.
TEST_F(SoundLabelTest, NumbersAndBankLabels) {
    struct Case {
        int mode, bank, number;
        const char* label;
        const char* number3;
        const char* bankAndNumber;
    } cases[] = {
        {2, 0, 0, "A", "000", "A000"},          {2, 6, 0, "GM", "001", "GM001"},
        {2, 16, 127, "g(d)", "128", "g(d)128"}, {2, 4, 127, "U", "127", "U127"},
        {2, 5, 0, "-", "000", "-000"},          {2, 17, 0, "-", "000", "-000"},
        {3, 6, 0, "g(1)", "000", "g(1)000"},    {0, 2, 9, "U", "009", "U009"},
        {0, 3, 0, "-", "000", "-000"},          {8, 0, 1, "-", "001", "-001"},
        {2, -1, 0, "-", "000", "-000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label, GetBankLabel(synth, c.mode, c.bank)) << c.mode << "/" << c.bank;
        EXPECT_EQ(c.number3, FormatSoundNumber(synth, c.mode, c.bank, c.number))
            << c.mode << "/" << c.bank;
        EXPECT_EQ(c.bankAndNumber, FormatBankAndNumber(synth, c.mode, c.bank, c.number));
    }
    // Number 255 means no sound and gives dashes instead of digits.
    EXPECT_EQ("---", FormatSoundNumber(synth, 2, 0, 255));
    EXPECT_TRUE(IsGMBankName(synth, 2, 6));
    EXPECT_TRUE(IsGMBankName(synth, 2, 16));
    EXPECT_FALSE(IsGMBankName(synth, 3, 6));
    EXPECT_FALSE(IsGMBankName(synth, 2, 4));
    // Parsing undoes the offset of the GM banks, so a typed 5 becomes 4 there and stays 5 in bank
    // A. Leading blanks and trailing letters are ignored, and a text without a number gives 0.
    EXPECT_EQ(4, ParseSoundNumber(synth, 2, 6, " 5"));
    EXPECT_EQ(5, ParseSoundNumber(synth, 2, 0, "5x"));
    EXPECT_EQ(0, ParseSoundNumber(synth, 2, 0, "abc"));
    // Both 5 and 6 answer GM, in line with the conversion that maps both to position 5.
    // GetBankLabel differs here and gives a dash for bank 5.
    EXPECT_EQ("GM", GetProgramBankName(5));
    EXPECT_EQ("GM", GetProgramBankName(6));
    EXPECT_EQ("g(d)", GetProgramBankName(16));
    EXPECT_EQ("", GetProgramBankName(17));
    EXPECT_EQ("U", GetCombiBankName(2));
    EXPECT_EQ("", GetCombiBankName(3));
    EXPECT_EQ(16, GetBankCount(synth, 2));
    EXPECT_EQ(3, GetBankCount(synth, 1));
    EXPECT_EQ(1, GetBankCount(synth, 8));
    EXPECT_EQ(0, GetBankCount(synth, 5));
}

TEST_F(SoundLabelTest, SlotAndCategoryNames) {
    // Sixteen slots share a letter and count from 1, so 63 is 3 * 16 + 15 and reads D16.
    const struct {
        int n;
        const char* text;
    } slots[] = {{0, "A01"}, {15, "A16"}, {16, "B01"}, {63, "D16"}};
    for (const auto& s : slots)
        EXPECT_EQ(s.text, FormatSlotName(s.n));
    EXPECT_EQ("DRUM/SFX", GetCategoryName(synth, 2, 10));
    // The twelve category names need no synth, unlike the sub-category names below, which are read
    // from the global texts.
    EXPECT_EQ("PIANO", GetCategoryName(nullptr, 0, 0));
    EXPECT_EQ("-----", GetCategoryName(synth, 2, 12));
    EXPECT_EQ("-----", GetCategoryName(synth, 2, -1));

    // The text id is a base plus eight for each category plus the sub-category. Category 3,
    // sub-category 2 adds 26 and gives 0x9000003A for programs and 0x9000013A for combinations.
    world.global.texts[static_cast<std::int32_t>(0x90000020u + 8 * 3 + 2)] = "Tubular   ";
    world.global.texts[static_cast<std::int32_t>(0x90000120u + 8 * 3 + 2)] = "    ";
    EXPECT_EQ("Tubular", GetSubCategoryName(synth, 2, 3, 2));
    EXPECT_EQ("    ", GetSubCategoryName(synth, 0, 3, 2)); // blanks only stay
    EXPECT_EQ("-----", GetSubCategoryName(synth, 4, 3, 2));
    EXPECT_EQ("-----", GetSubCategoryName(synth, 2, 12, 0));
    EXPECT_EQ("-----", GetSubCategoryName(synth, 2, 3, 8));
}

TEST_F(SoundLabelTest, SoundLabelsWithAndWithoutNumbers) {
    World::SetName(world.Program(0, 0), "Grand Piano");
    // World counts bank positions while the label functions take instrument banks, so position 7
    // is asked for as bank 8 below.
    World::SetName(world.Program(7, 3), "*Bright"); // g(2) 4
    const std::string grand = "Grand Piano" + std::string(13, ' ');
    EXPECT_EQ("A000: " + grand, FormatSoundLabel(synth, 2, 0, 0, true, false));
    EXPECT_EQ(grand, FormatSoundLabel(synth, 2, 0, 0, false, false));
    // A number past the bank still gets its prefix but no name. Without the prefix the result is
    // dashes, and an unknown bank or mode gives dashes in both forms.
    EXPECT_EQ("A200: ", FormatSoundLabel(synth, 2, 0, 200, true, false));
    EXPECT_EQ(kDashes, FormatSoundLabel(synth, 2, 0, 200, false, false));
    EXPECT_EQ(kDashes, FormatSoundLabel(synth, 2, 17, 0, true, false));
    EXPECT_EQ(kDashes, FormatSoundLabel(synth, 8, 0, 0, true, false));
    // The last argument drops the leading asterisk, and the result is not padded again: 6 + 17 =
    // 23 characters. Together with the number prefix, as in the last case, the asterisk stays.
    EXPECT_EQ("Bright" + std::string(17, ' '), FormatSoundLabel(synth, 2, 8, 3, false, true));
    EXPECT_EQ("*Bright" + std::string(17, ' '), FormatSoundLabel(synth, 2, 8, 3, false, false));
    EXPECT_EQ("g(2)004: *Bright" + std::string(17, ' '),
              FormatSoundLabel(synth, 2, 8, 3, true, true));
}

TEST_F(SoundLabelTest, FavoriteNames) {
    World::SetName(world.Combi(2, 7), "Combi U7");
    World::SetName(world.Program(15, 1), "Kit Prog");
    // Byte 1 picks a program (1) or a combination (0), byte 2 holds the bank position and byte 3
    // the number. The entry is edited in place, and each lookup reads it anew.
    std::uint8_t* fav = world.Favorite(3);
    fav[0] = 1; // external MIDI does not matter for the name
    fav[1] = 0;
    fav[2] = 2;
    fav[3] = 7;
    EXPECT_EQ("Combi U7" + std::string(16, ' '), GetFavoriteName(synth, 3));
    fav[1] = 1;
    fav[2] = 15;
    fav[3] = 1;
    EXPECT_EQ("Kit Prog" + std::string(16, ' '), GetFavoriteName(synth, 3));
    fav[1] = 0; // combination bank 15 does not exist
    EXPECT_EQ("    ", GetFavoriteName(synth, 3));
    // Entries run from 0 to 63; outside them the answer is four blanks, the same as for an entry
    // that names no existing sound.
    EXPECT_EQ("    ", GetFavoriteName(synth, 64));
    EXPECT_EQ("    ", GetFavoriteName(synth, -1));

    // A missing current entry gives dashes, whereas a bad index above gives blanks.
    EXPECT_EQ(kDashes, GetCurrentFavoriteName(synth)); // no current entry
    fav[1] = 1;
    world.favorites.current = fav;
    EXPECT_EQ("Kit Prog" + std::string(16, ' '), GetCurrentFavoriteName(synth));
}

// Byte 1298 of a program packs the category in its low five bits and the sub-category in the top
// three: 0x4A is category 10 with 2, and 0xE1 is category 1 with 7.
class CategoryLookupTest : public SoundLabelTest {
protected:
    void SetUp() override {
        // With all programs in BELL first, the few exceptions below are the only entries of their
        // own lists, which makes the expected positions easy to count.
        for (int b = 0; b < 16; ++b)
            for (int n = 0; n < 128; ++n)
                world.Program(b, n)[1298] = 3; // BELL
        world.Program(0, 4)[1298] = 0x4A;      // DRUM/SFX, sub-category 2
        world.Program(4, 2)[1298] = 0;         // U 2: PIANO, also in USER
        world.Program(1, 0)[1298] = 0xE1;      // E.PIANO, sub-category 7
        world.Program(8, 0)[1298] = 0;         // a placeholder of g(3): in no list
        // The category bytes must be in place before the holder is initialised from the programs,
        // or the lists would not reflect them.
        holder.Init(12, &world.programs, 2);
        world.host.programCategories = &holder;
        // Ids 256 and 257 hold the category and sub-category of the current sound in both
        // sections.
        world.progPlay.values[256] = 5;
        world.progPlay.values[257] = 1;
        world.combi.values[256] = 6;
    }
    CCategoryListHolder holder;
};

TEST_F(CategoryLookupTest, StoredCategoriesAndThePositionInTheLists) {
    int sub = -1;
    EXPECT_EQ(10, GetSoundCategory(synth, 2, {0, 4}, &sub));
    EXPECT_EQ(2, sub);
    // The ByBank form takes instrument banks, the plain form stored references. Banks 0 to 4 are
    // equal in both, so a mix-up shows only from bank 6 up.
    EXPECT_EQ(1, GetSoundCategoryByBank(synth, 2, 1, 0, &sub));
    EXPECT_EQ(7, sub);
    EXPECT_EQ(0, GetSoundCategoryByBank(synth, 2, 9, 0, nullptr)); // bank 9 is position 8
    EXPECT_EQ(-1, GetSoundCategoryByBank(synth, 2, 17, 0, nullptr));
    EXPECT_EQ(-1, GetSoundCategoryByBank(synth, 2, 0, 255, nullptr));
    EXPECT_EQ(-1, GetSoundCategory(synth, 2, {255, 0}, nullptr));
    EXPECT_EQ(-1, GetSoundCategory(synth, 2, {16, 0}, nullptr));
    EXPECT_EQ(-1, GetSoundCategory(nullptr, 2, {0, 0}, nullptr));
    // A mode without categories answers 0 for both parts here, but 255 from GetSoundSubCategory
    // below, while an invalid sound gives -1. Callers cannot test for one common value.
    EXPECT_EQ(0, GetSoundCategory(synth, 4, {0, 0}, &sub));
    EXPECT_EQ(0, sub);
    EXPECT_EQ(7, GetSoundSubCategory(synth, 2, 1, 0));
    EXPECT_EQ(255, GetSoundSubCategory(synth, 4, 1, 0));
    EXPECT_EQ(-1, GetSoundSubCategory(synth, 2, 255, 0));
    EXPECT_EQ(-1, GetSoundSubCategory(synth, 2, 1, 128));

    // The user-bank PIANO sound is found in its own list before USER.
    int category = -1;
    // The result is the position inside the list, and the list itself comes back through category.
    // Without that output a caller cannot tell position 0 of PIANO from position 0 of DRUM/SFX.
    EXPECT_EQ(0, FindSoundInCategory(synth, 2, {4, 2}, &category));
    EXPECT_EQ(0, category);
    EXPECT_EQ(0, FindSoundInCategory(synth, 2, {0, 4}, &category));
    EXPECT_EQ(10, category);
    EXPECT_EQ(-1, FindSoundInCategory(synth, 2, {8, 0}, nullptr)); // placeholder
    EXPECT_EQ(-1, FindSoundInCategory(synth, 2, {255, 255}, nullptr));
    EXPECT_EQ(0, FindSoundInCategory(synth, 0, {0, 0}, nullptr)); // no combination holder

    EXPECT_EQ("000", GetCategoryIndexText(synth, 2, 0, 4));
    EXPECT_EQ("000", GetCategoryIndexText(synth, 2, 4, 2));
    // Bank A supplies 127 entries at positions 0 to 126, and B 0 belongs to E.PIANO, so B 1 comes
    // next.
    EXPECT_EQ("127",
              GetCategoryIndexText(synth, 2, 1, 1)); // BELL: A less its drum program, then B 1
    EXPECT_EQ("---", GetCategoryIndexText(synth, 2, 9, 0)); // g(3) placeholder
    EXPECT_EQ("---", GetCategoryIndexText(synth, 2, 0, 255));
    EXPECT_EQ("---", GetCategoryIndexText(synth, 0, 0, 0));

    SoundRef ref{};
    // Category 11 is USER, which lists the user bank whatever category its programs carry, so it
    // starts with position 4, number 0.
    GetSoundRefInCategory(&ref, synth, 2, 11, 0);
    EXPECT_EQ((SoundRef{4, 0}), ref);
    GetSoundRefInCategory(&ref, synth, 2, 10, 50); // past the end: the last entry
    EXPECT_EQ((SoundRef{0, 4}), ref);
    GetSoundRefInCategory(&ref, synth, 2, 2, 0); // ORGAN is empty
    EXPECT_EQ(kNoSoundRef, ref);
    GetSoundRefInCategory(&ref, synth, 2, 12, 0);
    EXPECT_EQ(kNoSoundRef, ref);

    World::SetName(world.Program(0, 4), "Drums");
    EXPECT_EQ("Drums" + std::string(19, ' '), GetCategorySoundName(synth, 2, 10, 0));
    // The name lookup does not fall back to the last entry: index 1 of this one-entry list gives
    // dashes, where GetSoundRefInCategory would return the entry.
    EXPECT_EQ(kDashes, GetCategorySoundName(synth, 2, 10, 1));
    EXPECT_EQ(kDashes, GetCategorySoundName(synth, 0, 10, 0));
}

// Mode 2 goes to the program section and mode 0 to the combination section. In another mode a read
// gives -1, while a write reports true without writing. With no synth a read gives 0 and a write
// reports false.
TEST_F(CategoryLookupTest, CurrentSoundCategoryGoesThroughTheSoundSection) {
    EXPECT_EQ(5, GetCurrentSoundCategory(synth, 2));
    EXPECT_EQ(1, GetCurrentSoundSubCategory(synth, 2));
    EXPECT_EQ(6, GetCurrentSoundCategory(synth, 0));
    EXPECT_EQ(-1, GetCurrentSoundCategory(synth, 4));
    EXPECT_EQ(0, GetCurrentSoundCategory(nullptr, 2));
    EXPECT_TRUE(SetCurrentSoundCategory(synth, 2, 9));
    EXPECT_TRUE(SetCurrentSoundSubCategory(synth, 0, 4));
    EXPECT_TRUE(SetCurrentSoundCategory(synth, 4, 1)); // nothing happens
    EXPECT_FALSE(SetCurrentSoundCategory(nullptr, 2, 1));
    // Exactly one recorded write in each section also proves that the calls with mode 4 and
    // without a synth wrote nothing.
    ASSERT_EQ(1u, world.progPlay.writes.size());
    EXPECT_EQ(256, world.progPlay.writes[0].id);
    EXPECT_EQ(9, world.progPlay.writes[0].value);
    EXPECT_EQ(static_cast<std::uint32_t>(kWriteAll), world.progPlay.writes[0].flags);
    ASSERT_EQ(1u, world.combi.writes.size());
    EXPECT_EQ(257, world.combi.writes[0].id);
}

TEST_F(SoundLabelTest, DrumPrograms) {
    SoundRef ref{};
    FindFirstDrumProgram(&ref, synth);
    EXPECT_EQ(kNoSoundRef, ref);
    FindFirstDrumCategoryProgram(&ref, synth);
    EXPECT_EQ(kNoSoundRef, ref);
    for (int b = 0; b < 16; ++b)
        for (int n = 0; n < 128; ++n)
            world.Program(b, n)[1298] = 3;
    // 0x2A is category 10 with sub-category 1; the search looks at the category alone.
    world.Program(2, 9)[1298] = 0x2A;
    FindFirstDrumCategoryProgram(&ref, synth);
    EXPECT_EQ((SoundRef{2, 9}), ref);

    // A program that is no drum program gets the first drum program.
    world.multi.values[0x1700] = 5; // A 5: a single program
    // A program in the drum category does not count as a drum program here. The category search
    // has just found one, yet there is still no replacement to write.
    EnsureDrumProgram(synth, &world.multi, 0x1700);
    EXPECT_TRUE(world.multi.writes.empty()); // no drum program exists
    world.MakeDrumProgram(3, 17, 0);
    EnsureDrumProgram(synth, &world.multi, 0x1700);
    ASSERT_EQ(1u, world.multi.writes.size());
    // The parameter holds a flat index over bank positions, so position 3, number 17 is written as
    // 401.
    EXPECT_EQ(3 * 128 + 17, world.multi.writes[0].value);
    EXPECT_EQ(static_cast<std::uint32_t>(kWriteNotify), world.multi.writes[0].flags);
    EnsureDrumProgram(synth, &world.multi, 0x1700); // now a drum program: kept
    EXPECT_EQ(1u, world.multi.writes.size());
    // 2048 is the first index past the sixteen banks. It names no program at all and is left
    // alone, not replaced.
    world.multi.values[0x1700] = 16 * 128; // no such program
    EnsureDrumProgram(synth, &world.multi, 0x1700);
    EXPECT_EQ(1u, world.multi.writes.size());
}

// The lookup follows a chain from the mode to a program, from that to its drum kit, then to the
// key and its sample. A break at any tested link gives dashes.
TEST_F(SoundLabelTest, DrumKitKeyWaveName) {
    // Combination: timbre 16 plays U 3, a drum program of user kit 7.
    world.MakeDrumProgram(4, 3, 7);
    // Byte 1936 holds the program number and byte 1937 the bank position.
    world.combi.bytes[1936] = 3;
    world.combi.bytes[1937] = 4;
    // Key records are 68 bytes long and start after the first 24 bytes of the kit, so key 36 lies
    // at offset 2472.
    std::uint8_t* key = world.UserKit(7) + 24 + 68 * 36;
    key[1] = 0; // mono drum sample 12
    key[2] = 12;
    // Byte 65 comes back through the last argument and byte 66 through the one before it, the
    // reverse of their order in the record.
    key[65] = 1;
    key[66] = 4;
    world.host.mode = 0;
    int type = -1, sw = -1;
    const std::string name = GetDrumKitKeyWaveName(synth, 36, &type, &sw);
    EXPECT_EQ(24u, name.size());
    // Only the width is checked and that a name was found, so the test does not depend on the text
    // of the sample list.
    EXPECT_NE(kDashes, name);
    EXPECT_EQ(4, type);
    EXPECT_EQ(1, sw);

    key[1] = 1; // stereo drum sample 48 (the last)
    key[2] = 48;
    EXPECT_EQ(24u, GetDrumKitKeyWaveName(synth, 36, nullptr, nullptr).size());
    key[2] = 49;
    EXPECT_EQ(kDashes, GetDrumKitKeyWaveName(synth, 36, nullptr, nullptr));
    // Keys end at 127. Null outputs are accepted both when a name is found and when none is.
    EXPECT_EQ(kDashes, GetDrumKitKeyWaveName(synth, 128, nullptr, nullptr));

    // The drum track switched off (bit 5 of byte 1270): nothing, outs untouched.
    world.combi.bytes[1270] = 0x20;
    type = sw = -9;
    EXPECT_EQ(kDashes, GetDrumKitKeyWaveName(synth, 36, &type, &sw));
    EXPECT_EQ(-9, type);
    EXPECT_EQ(-9, sw);

    // Program mode: parameter 0x0900 names g(d) 1, a drum program of GM kit 150.
    world.host.mode = 2;
    world.MakeDrumProgram(15, 1, 150);
    // The value is a flat index, 15 * 128 + 1 = 1921, unlike the separate number and bank bytes of
    // a combination.
    world.progPlay.values[0x0900] = 15 * 128 + 1;
    type = -9;
    EXPECT_EQ(24u, GetDrumKitKeyWaveName(synth, 36, &type, &sw).size());
    // The type changes from -9 to 0, so the output was really written for a GM kit.
    EXPECT_EQ(0, type);
    // Kit 153 does not resolve, so the same program now gives dashes.
    world.MakeDrumProgram(15, 1, 153);
    EXPECT_EQ(kDashes, GetDrumKitKeyWaveName(synth, 36, nullptr, nullptr));
    world.host.mode = 8;
    EXPECT_EQ(kDashes, GetDrumKitKeyWaveName(synth, 36, nullptr, nullptr));
}

} // namespace
