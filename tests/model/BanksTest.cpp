// Sounds, banks, bank lists and the category lists built over them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ModelWorld.h"
#include "model/CBankImpl.h"
#include "model/CBankListImpl.h"
#include "model/CCategoryListHolder.h"
#include "model/CSoundImpl.h"

using model_world::World;

namespace {

// A sound's name is the first 24 bytes of its record, cut at the first byte outside 32 to 127.
// Trailing blanks are kept, so a full-width "PIANO" comes back with 19 blanks.
TEST(SoundTest, NameStopsAtTheFirstByteOutside32To127) {
    // The 0x7F case splits its literal because a hex escape takes in every hex digit after it, and
    // the B would be read as one.
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string name;
    } cases[] = {
        {{'P', 'I', 'A', 'N', 'O'}, "PIANO" + std::string(19, ' ')}, // blanks are in range
        {{'P', 'I', 'A', 'N', 'O', 0, 'X'}, "PIANO"},                // NUL ends it
        {{'P', 'I', 0x80, 'N', 'O'}, "PI"},                          // 0x80 ends it too
        {{0x1F, 'A', 'B'}, ""},                                      // control first
        {{'A', 0x7F, 'B'},
         "A\x7F"
         "B                     "}, // 127 is in range
    };
    // The record is filled with blanks first, so a short case is padded to the full name width: 5
    // letters and 19 blanks make 24.
    for (const Case& c : cases) {
        std::vector<std::uint8_t> record(2140, ' ');
        std::memcpy(record.data(), c.bytes.data(), c.bytes.size());
        CSoundImpl sound(record.data(), 2140);
        EXPECT_EQ(c.name, sound.GetName());
    }
    // A sound without a record must answer an empty name rather than read through a null pointer.
    CSoundImpl none;
    EXPECT_EQ("", none.GetName());
}

// Read and Write take the buffer, an offset and a count, cut the count to what is left of the
// record, and return the number of bytes really moved.
TEST(SoundTest, ReadAndWriteStayInsideTheRecord) {
    std::vector<std::uint8_t> record(2141, 0);
    for (int i = 0; i < 2140; ++i)
        record[i] = static_cast<std::uint8_t>(i);
    record[2140] = 0xEE; // just past the sound
    CSoundImpl sound(record.data(), 2140);
    std::vector<std::uint8_t> out(500, 0xAA);
    // 2140 - 2000 leaves 140 of the 500 bytes asked for. The rest of the buffer keeps its 0xAA
    // filling, which out[140] shows.
    EXPECT_EQ(140u, sound.Read(out.data(), 2000, 500));
    EXPECT_EQ(static_cast<std::uint8_t>(2000), out[0]);
    EXPECT_EQ(0xAA, out[140]);
    EXPECT_EQ(0u, sound.Read(out.data(), 2140, 1));
    // This offset plus 10 wraps round to 9 in 32 bits, so a limit check made on the sum would let
    // the read through.
    EXPECT_EQ(0u, sound.Read(out.data(), 0xFFFFFFFFu, 10));

    std::vector<std::uint8_t> in(10, 0x55);
    // Only offsets 2136 to 2139 are left, so four of the ten bytes are written and the 0xEE behind
    // the record survives.
    EXPECT_EQ(4u, sound.Write(in.data(), 2136, 10));
    EXPECT_EQ(0x55, record[2139]);
    EXPECT_EQ(0xEE, record[2140]);
    EXPECT_EQ(0u, sound.Write(in.data(), 2140, 10));
    EXPECT_EQ(2140, sound.GetSize());
}

// The size of a sound is the byte count divided by the number of sounds, rounded down. The 5 bytes
// left over from 1285 belong to no sound, and sound 127 starts at 127 * 10 = 1270.
TEST(BankTest, SoundsFollowOneAnother) {
    std::vector<std::uint8_t> data(10 * 128);
    CBankImpl bank;
    bank.Init(nullptr, 128, data.data(), 1285); // 1285 / 128 = 10 bytes each
    EXPECT_EQ("", bank.GetName());
    ASSERT_EQ(128, bank.GetCount());
    EXPECT_EQ(data.data() + 1270, static_cast<CSoundImpl*>(bank.GetSound(127))->GetData());
    EXPECT_EQ(10, bank.GetSound(0)->GetSize());
    EXPECT_EQ(nullptr, bank.GetSound(128));
    EXPECT_EQ(nullptr, bank.GetSound(-1));

    // With a count of zero there is no size per sound to divide out; the bank must simply stay
    // empty.
    CBankImpl empty;
    empty.AddSounds(0, data.data(), 100);
    EXPECT_EQ(0, empty.GetCount());
}

// The names come as one string with a NUL after each. The bytes are shared out evenly: 760320 / 3
// = 253440 per bank, and 253440 / 128 = 1980 per sound.
TEST(BankListTest, AddBanksLaysBanksOneAfterAnother) {
    std::vector<std::uint8_t> data(760320);
    CBankListImpl list;
    list.AddBanks(3, 128, "A\0B\0U\0", data.data(), 760320);
    ASSERT_EQ(3, list.GetCount());
    const char* names[] = {"A", "B", "U"};
    const std::size_t starts[] = {0, 253440, 506880};
    for (int k = 0; k < 3; ++k) {
        W35807::IBank* bank = list.GetBank(k);
        EXPECT_EQ(names[k], bank->GetName());
        ASSERT_EQ(128, bank->GetCount());
        EXPECT_EQ(1980, bank->GetSound(0)->GetSize());
        EXPECT_EQ(data.data() + starts[k], static_cast<CSoundImpl*>(bank->GetSound(0))->GetData());
    }
    EXPECT_EQ(nullptr, list.GetBank(3));

    // A second call appends: the program list is built this way.
    World world;
    ASSERT_EQ(16, world.programs.GetCount());
    EXPECT_EQ("U", world.programs.GetBank(4)->GetName());
    EXPECT_EQ("g(d)", world.programs.GetBank(15)->GetName());
    // Comparing addresses proves that the last sound of the last bank refers to the world's own
    // bytes and that no earlier bank shifted it.
    EXPECT_EQ(world.Program(15, 127),
              static_cast<CSoundImpl*>(world.programs.GetBank(15)->GetSound(127))->GetData());
}

// Category bytes: bits 0-4 the category, 5-7 the sub-category.
class CategoryListTest : public ::testing::Test {
protected:
    // Everything starts in category 3, so the other lists hold just what a test puts there. The
    // category byte is at 1298 in a program and at 1268 in a combination.
    void SetUp() override {
        for (int b = 0; b < 16; ++b)
            for (int n = 0; n < 128; ++n)
                world.Program(b, n)[1298] = 3; // BELL
        for (int b = 0; b < 3; ++b)
            for (int n = 0; n < 128; ++n)
                world.Combi(b, n)[1268] = 3;
    }
    // Flattens a list through GetIndex, so that order and content can be compared in one step.
    static std::vector<SoundRef> Entries(CCategoryListImpl* list) {
        std::vector<SoundRef> refs;
        for (int i = 0; i < list->GetCount(); ++i) {
            SoundRef r{};
            list->GetIndex(&r, i);
            refs.push_back(r);
        }
        return refs;
    }
    World world;
};

// 0x4A is 010 01010 in bits: sub-category 2, category 10. Categories are set before Init, because
// the lists are filled there and do not follow later edits.
TEST_F(CategoryListTest, ProgramListsHoldMainGmAndUserSoundsInOrder) {
    world.Program(0, 0)[1298] = 0x4A; // DRUM/SFX, sub-category 2
    world.Program(0, 1)[1298] = 17;   // beyond the last category: USER
    world.Program(0, 2)[1298] = 0;    // PIANO
    world.Program(5, 7)[1298] = 0;    // GM 8
    world.Program(6, 0)[1298] = 0;    // g(1) 1: a variation of its own
    world.Program(8, 0)[1298] = 0;    // g(3) 1: a placeholder copy, never listed
    world.Program(4, 5)[1298] = 0;    // U 5
    CCategoryListHolder holder;
    holder.Init(12, &world.programs, 2);
    ASSERT_EQ(12, holder.GetCount());
    EXPECT_EQ("DRUM/SFX", holder.GetBank(10)->GetName());

    // The order is main banks, then GM and its variations, then bank U, although U has the lower
    // bank index 4.
    const std::vector<SoundRef> piano{{0, 2}, {5, 7}, {6, 0}, {4, 5}};
    EXPECT_EQ(piano, Entries(holder.GetList(0)));
    // The result is an index into the list, not a bank: entry 0 is the last one that comes from a
    // main bank.
    EXPECT_EQ(0, holder.GetList(0)->GetLastMainBankEntry());
    EXPECT_EQ(world.Program(0, 2),
              static_cast<CSoundImpl*>(holder.GetList(0)->GetSound(0))->GetData());

    EXPECT_EQ((std::vector<SoundRef>{{0, 0}}), Entries(holder.GetList(10)));

    // USER: the stored category-11+ sounds, then every sound of bank U.
    const std::vector<SoundRef> user = Entries(holder.GetList(11));
    // One stored sound and the 128 of bank U. U 5 is at 1 + 5 = 6 here and is in the PIANO list as
    // well, so one sound can be in two lists.
    ASSERT_EQ(129u, user.size());
    EXPECT_EQ((SoundRef{0, 1}), user[0]);
    EXPECT_EQ((SoundRef{4, 0}), user[1]);
    EXPECT_EQ((SoundRef{4, 5}), user[6]);
    EXPECT_EQ((SoundRef{4, 127}), user[128]);
    EXPECT_EQ(0, holder.GetList(11)->GetLastMainBankEntry());

    // The reference starts as {0, 0}, a valid sound, so the check shows that an index outside an
    // empty list overwrites it with kNoSoundRef.
    SoundRef none{};
    holder.GetList(1)->GetIndex(&none, 0);
    EXPECT_EQ(kNoSoundRef, none);
    EXPECT_EQ(nullptr, holder.GetBank(12));
}

TEST_F(CategoryListTest, CombinationListsAndBuild) {
    world.Combi(0, 5)[1268] = 2; // ORGAN
    world.Combi(1, 9)[1268] = 2;
    world.Combi(2, 3)[1268] = 2;
    CCategoryListHolder holder;
    holder.Init(13, &world.combis, 0);
    ASSERT_EQ(13, holder.GetCount());
    EXPECT_EQ((std::vector<SoundRef>{{0, 5}, {1, 9}, {2, 3}}), Entries(holder.GetList(2)));
    // Entries 0 and 1 come from the first two banks; the third bank does not count as a main bank,
    // so the answer is 1 and not 2.
    EXPECT_EQ(1, holder.GetList(2)->GetLastMainBankEntry());
    EXPECT_EQ("", holder.GetList(12)->GetName());
    EXPECT_EQ(0, holder.GetList(12)->GetCount());

    // Lists keep their entries until the next Build.
    world.Combi(0, 0)[1268] = 0;
    EXPECT_EQ(0, holder.GetList(0)->GetCount());
    SoundRef first{};
    // Build refills the lists and hands back the first entry of the first list, or kNoSoundRef
    // when that list is empty.
    holder.Build(&first, &world.combis, 0);
    EXPECT_EQ((SoundRef{0, 0}), first);
    world.Combi(0, 0)[1268] = 3;
    holder.Build(&first, &world.combis, 0);
    EXPECT_EQ(kNoSoundRef, first); // the PIANO list is empty

    // Without Init the holder has no lists, and Build then answers {0, 0}. The variable held
    // kNoSoundRef before, so the value really is written here.
    CCategoryListHolder none;
    none.Build(&first, &world.combis, 0);
    EXPECT_EQ((SoundRef{0, 0}), first);

    // Other modes leave the lists empty.
    CCategoryListHolder songs;
    songs.Init(12, &world.songs, 4);
    EXPECT_EQ(0, songs.GetList(3)->GetCount());
}

// The holder reads every sound's category once for its twelve lists; each list
// must come out as a list rebuilt on its own reads it.
TEST_F(CategoryListTest, HolderListsMatchListsRebuiltAlone) {
    // The remainder by 19 gives categories 0 to 18, so some lie beyond the last list, and n % 3
    // moved up five bits adds sub-categories 0 to 2.
    for (int b = 0; b < 16; ++b)
        for (int n = 0; n < 128; ++n)
            world.Program(b, n)[1298] =
                static_cast<std::uint8_t>((b * 7 + n * 13) % 19 | (n % 3) << 5);
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < 128; ++n)
            world.Combi(b, n)[1268] = static_cast<std::uint8_t>((b * 5 + n * 11) % 17);
    const struct {
        W35807::IBankList* banks;
        int mode;
    } kCases[] = {
        {&world.programs, 2}, {&world.programs, 3}, {&world.combis, 0}, {&world.combis, 1}};
    for (const auto& c : kCases) {
        CCategoryListHolder holder;
        holder.Init(12, c.banks, c.mode);
        SoundRef first{};
        // Building again over lists that Init has already filled shows that entries are replaced
        // and not appended.
        holder.Build(&first, c.banks, c.mode);
        for (int category = 0; category < 12; ++category) {
            // The category must be set before Rebuild, which is given just the banks and the mode.
            CCategoryListImpl alone;
            alone.SetCategory(category);
            alone.Rebuild(c.banks, c.mode);
            EXPECT_EQ(Entries(&alone), Entries(holder.GetList(category)))
                << "mode " << c.mode << " category " << category;
            EXPECT_EQ(alone.GetLastMainBankEntry(),
                      holder.GetList(category)->GetLastMainBankEntry());
        }
    }
}

} // namespace
