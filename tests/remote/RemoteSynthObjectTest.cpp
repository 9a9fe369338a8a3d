// The synthesizer as built: its state after construction, the memory image
// layout, the GM banks, the program addresses the sections use, the copies
// with their drum repair, the category memory and the model reset.
#include <cstring>

#include "RemoteSynthFixture.h"
#include "model/GMBankMap.h"
#include "model/GMDrumKits.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/IStringConverter.h"
#include "remote/BuiltInSounds.h"

namespace {

using namespace remotetest;
using W35807::CRemoteSynthImpl;

// Size in bytes of one program record, the stride between neighbouring programs both in the memory
// image and in the GM block.
constexpr std::uint32_t kProgram = 2140;
// A bank is 128 records back to back, 273920 bytes, so number n of bank b starts b * kGMBank + n *
// kProgram bytes after bank 0. MemoryImageLayout uses the same stride for the user banks.
constexpr std::uint32_t kGMBank = 128 * kProgram;

TEST_F(RemoteSynthTest, ConstructionState) {
    EXPECT_EQ(synth->GetMode(), 2);
    EXPECT_EQ(synth->GetPlayMode(), 2);
    EXPECT_EQ(synth->GetSynthMode(), 2);
    // Seeded with a value the synthesizer must not return, so that {0, 0} can only have been
    // written by the call. The status bytes and the attempted flag below are seeded for the same
    // reason.
    SoundRef current{9, 9};
    EXPECT_EQ(*synth->GetCurrentSound(&current), (SoundRef{0, 0}));
    EXPECT_EQ(State()[8], 0); // current combination {0, 0}
    EXPECT_EQ(State()[9], 0);
    EXPECT_EQ(synth->GetMasterVolume(), 16383);
    std::uint8_t status[3] = {9, 9, 9};
    synth->GetStatusBytes(status);
    EXPECT_EQ(std::vector<std::uint8_t>(status, status + 3), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_FALSE(synth->IsConnected());
    bool attempted = true;
    synth->GetPortInfo(nullptr, nullptr, nullptr, nullptr, &attempted);
    EXPECT_FALSE(attempted);
    EXPECT_FALSE(synth->IsBusy());
    EXPECT_FALSE(synth->IsBrowsing());
    EXPECT_FALSE(synth->IsConnecting());
    EXPECT_FALSE(synth->GetTransmitOnConnect());
    EXPECT_EQ(synth->GetVariant(), 0);
    EXPECT_NE(synth->TimerId(1), 0u);
    EXPECT_NE(synth->TimerId(2), 0u);
    EXPECT_LT(synth->TimerId(1), synth->TimerId(2));
    EXPECT_EQ(synth->GetSpareSection(), nullptr);
    EXPECT_NE(synth->GetSetupSection(), nullptr);
    EXPECT_NE(synth->GetDrumKitSection(), nullptr);
    EXPECT_NE(synth->GetArpPatternSection(), nullptr);
    EXPECT_NE(synth->GetAutomationSection(), nullptr);
    EXPECT_NE(synth->GetRTCSection(), nullptr);
    ExpansionBankList** lists = synth->GetExpansionBankLists();
    ASSERT_NE(lists, nullptr);
    EXPECT_NE(lists[0], nullptr);
    EXPECT_NE(lists[1], nullptr);
    EXPECT_NE(lists[0], lists[1]);
    // 48 user kits, then the nine GM kits.
    ASSERT_NE(synth->GetDrumKitNameConverter(), nullptr);
    // 48 user kits and nine GM kits make 57 names, numbered 0 to 56.
    EXPECT_EQ(synth->GetDrumKitNameConverter()->GetRange().maximum, 56);
}

TEST_F(RemoteSynthTest, MemoryImageLayout) {
    // The offsets are written out as numbers so that a changed layout constant cannot move both
    // sides of the comparison. The last program of bank 4 starts at 0x0F249C + 4 * 273920 + 127 *
    // 2140 = 0x240240 and ends at 0x240A9C, exactly where the combination banks begin.
    const struct {
        std::uint32_t offset;
        const std::uint8_t* address;
    } cases[] = {
        {0x0F249C, synth->GetProgramData(0, 0)},
        {0x0F249C + 4 * kGMBank + 127 * kProgram, synth->GetProgramData(4, 127)},
        {0x0F249C + 4 * kGMBank, synth->GetProgramBank(4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address, Image() + c.offset);
    EXPECT_EQ(MemoryImageLayout::kSize, 3382418u);
    EXPECT_EQ(MemoryImageLayout::kDrumKitsOffset, 0x00177Cu);
    EXPECT_EQ(MemoryImageLayout::kArpPatternsOffset, 0x067BFCu);
    EXPECT_EQ(MemoryImageLayout::kCombiBanksOffset, 0x240A9Cu);
    EXPECT_EQ(MemoryImageLayout::kSeqEntriesOffset, 0x2FA49Cu);
    // The current buffers adjoin: 0x33849C plus a 2140-byte program gives 0x338CF8, and two steps
    // of 1980 bytes give 0x3394B4 and 0x339C70. The state block fills the remaining 34 bytes up to
    // kSize, so resizing one record shifts everything after it.
    EXPECT_EQ(MemoryImageLayout::kCurrentProgramOffset, 0x33849Cu);
    EXPECT_EQ(MemoryImageLayout::kCurrentCombiOffset, 0x338CF8u);
    EXPECT_EQ(MemoryImageLayout::kCurrentMultiOffset, 0x3394B4u);
    EXPECT_EQ(MemoryImageLayout::kCurrentStateOffset, 0x339C70u);
    EXPECT_EQ(Image()[0x339C70 + 32], 2); // the mode byte
    // The sections sit on the image at their offsets.
    EXPECT_EQ(Name(Image() + 0x33849C), Padded("InitProg"));
    // The cast is needed because the literal is unsigned and does not fit the signed parameter; it
    // becomes -65536. Getting the record's own name back shows that the section reads the buffer
    // checked just above.
    EXPECT_EQ(
        synth->GetSoundSection(2)->GetValueText(static_cast<std::int32_t>(0xFFFF0000u)).c_str(),
        Padded("InitProg"));
    EXPECT_EQ(Name(SeqEntry(0)), Padded("NEW SONG"));
    // Byte 1980 is the first one past the 1980-byte multi. It belongs to the entry, and differs
    // between the entry that holds a song and the one after it.
    EXPECT_EQ(SeqEntry(0)[1980], 0);
    EXPECT_EQ(SeqEntry(1)[1980], 1);
    // The GM kits follow the GM banks, where the program sections look for them.
    const std::uint8_t* kits = nullptr;
    // A pointer to the kits is stored as raw bytes right behind the GM programs. Copying it out
    // with memcpy avoids assuming that this place in a byte block is aligned for a pointer.
    std::memcpy(&kits, synth->GetGMProgramData() + CRemoteSynthImpl::kGMProgramDataSize,
                sizeof kits);
    EXPECT_EQ(kits, GetGMDrumKits());
}

TEST_F(RemoteSynthTest, BankAndCategoryLists) {
    // The 16 program banks are numbers 0 to 4 and 6 to 16; number 5 has no program data. List
    // positions are dense, so g(d), bank 16 for GetProgramData, sits at position 15.
    const struct {
        std::int32_t kind;
        int count;
        const char* first;
        const char* last;
        int sounds;
    } cases[] = {
        {2, 16, "A", "g(d)", 128}, {3, 16, "A", "g(d)", 128}, {0, 3, "A", "U", 128},
        {1, 3, "A", "U", 128},     {4, 1, "S", "S", 128},
    };
    for (const auto& c : cases) {
        W35807::IBankList* list = synth->GetBankList(c.kind);
        ASSERT_NE(list, nullptr) << c.kind;
        ASSERT_EQ(list->GetCount(), c.count) << c.kind;
        EXPECT_EQ(list->GetBank(0)->GetName(), c.first);
        EXPECT_EQ(list->GetBank(c.count - 1)->GetName(), c.last);
        EXPECT_EQ(list->GetBank(0)->GetCount(), c.sounds);
    }
    EXPECT_EQ(synth->GetBankList(6), nullptr);
    EXPECT_EQ(synth->GetBankList(8), nullptr);
    EXPECT_EQ(synth->GetCategoryList(2)->GetCount(), 12);
    EXPECT_EQ(synth->GetCategoryList(0)->GetCount(), 12);
    // Same pointer, not just equal contents: kinds 2 and 3 share one category list.
    EXPECT_EQ(synth->GetCategoryList(2), synth->GetCategoryList(3));
    EXPECT_EQ(synth->GetCategoryList(4), nullptr);
    // The sound sections by kind.
    EXPECT_EQ(synth->GetSoundSection(0), synth->GetSoundSection(1));
    EXPECT_NE(synth->GetSoundSection(2), synth->GetSoundSection(3));
    // The play lookup takes kind 3 to the section of kind 2, while GetSoundSection keeps the two
    // kinds apart.
    EXPECT_EQ(synth->GetPlaySection(3), synth->GetSoundSection(2));
    EXPECT_EQ(synth->GetSoundSection(6), nullptr);
}

TEST_F(RemoteSynthTest, GMBanks) {
    // Bank "GM" is instrument bank 6, g(1) to g(9) are 7 to 15, g(d) is 16.
    const std::uint8_t* gm8 = synth->GetProgramData(6, 8);
    const std::uint8_t* g1_8 = synth->GetProgramData(7, 8);
    // Program 8 has no variations, so g(1) holds a marked copy. The '*' pushes the 24-character
    // name one place to the right and its last character drops out, hence 23 bytes compared with
    // an offset of one; from byte 24 on the record is unchanged.
    EXPECT_EQ(g1_8[0], '*');
    EXPECT_EQ(std::memcmp(g1_8 + 1, gm8, 23), 0);
    EXPECT_EQ(std::memcmp(g1_8 + 24, gm8 + 24, kProgram - 24), 0);
    // g(9) 125 holds the ninth variation of program 125.
    const std::uint8_t index = GetGMVariationMap()[8 * 128 + 125];
    ASSERT_LT(index, 128);
    // The map is indexed by (k - 1) * 128 + p, here 8 * 128 + 125 = 1149, for bank 6 + 9 = 15.
    // Program 125 is the only one with a ninth variation.
    EXPECT_EQ(std::memcmp(synth->GetProgramData(15, 125), GetGMVariationProgram(index), kProgram),
              0);
    EXPECT_EQ(Name(synth->GetProgramData(15, 125)), Padded("GM Var 125-9"));
    // g(d): the kit program of each number.
    for (int p = 64; p < 128; ++p)
        EXPECT_EQ(Name(synth->GetProgramData(16, p)), Padded("GM STANDARD Kit")) << p;
    const struct {
        int number;
        const char* kit;
    } kits[] = {{0, "GM STANDARD Kit"},    {8, "GM ROOM Kit"},       {16, "GM POWER Kit"},
                {24, "GM ELECTRONIC Kit"}, {25, "GM ANALOG Kit"},    {32, "GM JAZZ Kit"},
                {40, "GM BRUSH Kit"},      {48, "GM ORCHESTRA Kit"}, {63, "GM SFX Kit"}};
    for (const auto& k : kits) {
        const std::uint8_t* p = synth->GetProgramData(16, k.number);
        EXPECT_EQ(Name(p), Padded(k.kit)) << k.number;
        // The low three bits of byte 1288 give the program's type, and 2 marks a drum program. The
        // copy repair tested below relies on this value.
        EXPECT_EQ(p[1288] & 7, 2) << k.number;
    }
    // Each program number has its variations in banks 1 to n(p) and copies
    // marked '*' above them.
    const int n[128] = {2, 1, 1, 1, 3, 4, 3, 1, 0, 0, 0, 1, 1, 0, 2, 0, 3, 2, 0, 2, 1, 1,
                        0, 0, 3, 3, 1, 2, 3, 1, 2, 1, 0, 1, 0, 0, 0, 0, 4, 3, 1, 0, 0, 0,
                        0, 0, 1, 0, 2, 0, 1, 0, 1, 1, 1, 3, 1, 2, 0, 1, 1, 1, 3, 2, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 1, 0, 0, 1,
                        0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 0, 0, 1, 0, 0,
                        0, 0, 0, 0, 0, 1, 1, 1, 2, 0, 2, 1, 5, 3, 5, 9, 5, 3};
    // Checks all 1152 pairs in both directions. For p = 4, n is 3: banks 7 to 9 must be unmarked
    // and banks 10 to 15 marked. For p = 125 no bank is marked.
    for (int p = 0; p < 128; ++p)
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(synth->GetProgramData(6 + k, p)[0] == '*', k > n[p])
                << p << " g(" << k << ")";
}

TEST_F(RemoteSynthTest, ProgramAddresses) {
    std::uint8_t* gm = synth->GetGMProgramData();
    // Numbers wrap at 128, so 130 finds program 2 and 200 finds program 72. The GM block starts
    // with bank 6, which puts bank 16 ten banks into it. Banks without programs give null.
    const struct {
        std::int32_t bank, number;
        std::uint8_t* expected;
    } cases[] = {
        {0, 0, Program(0, 0)},
        {1, 130, Program(1, 2)},
        {4, 127, Program(4, 127)},
        {5, 0, nullptr},
        {17, 0, nullptr},
        {-1, 0, nullptr},
        {6, 200, gm + 72 * kProgram},
        {16, 0, gm + 10 * kGMBank},
        {16, 127, gm + 10 * kGMBank + 127 * kProgram},
    };
    for (const auto& c : cases)
        EXPECT_EQ(synth->GetProgramData(c.bank, c.number), c.expected) << c.bank << "/" << c.number;
    std::vector<std::uint8_t> other(MemoryImageLayout::kSize);
    EXPECT_EQ(synth->GetProgramDataIn(other.data(), 2, 3),
              other.data() + MemoryImageLayout::kProgramBanksOffset + (2 * 128 + 3) * kProgram);
    // Only the user banks have a place inside an image. The GM programs live in their own block,
    // so bank 6 has no address in another image.
    EXPECT_EQ(synth->GetProgramDataIn(other.data(), 6, 0), nullptr);
    EXPECT_EQ(synth->GetProgramDataIn(nullptr, 0, 0), nullptr);
    EXPECT_EQ(synth->GetProgramBank(5), nullptr);

    std::vector<std::uint8_t> source(kProgram, 0x5A);
    // Writes are refused for a GM bank, for a bank that does not exist and for a null source.
    EXPECT_FALSE(synth->SetProgramData(6, 0, source.data()));
    EXPECT_FALSE(synth->SetProgramData(5, 0, source.data()));
    EXPECT_FALSE(synth->SetProgramData(0, 1, nullptr));
    EXPECT_EQ(Name(Program(4, 1)), Padded("InitProg"));
    // Number 129 wraps to 1. The neighbour checked below must still be an initial program, which
    // proves that exactly one record was overwritten.
    EXPECT_TRUE(synth->SetProgramData(4, 129, source.data()));
    EXPECT_EQ(std::memcmp(Program(4, 1), source.data(), kProgram), 0);
    EXPECT_EQ(Name(Program(4, 2)), Padded("InitProg"));
}

TEST_F(RemoteSynthTest, CopiesRepairDrumReferences) {
    // B005 is the first drum program, C007 the first program of the drum category.
    Program(1, 5)[1288] = static_cast<std::uint8_t>((Program(1, 5)[1288] & ~7) | 2);
    Program(2, 7)[1298] = static_cast<std::uint8_t>((Program(2, 7)[1298] & ~0x1F) | 10);
    // The wrong references below point at A000 and A001. If those already were a drum program and
    // a drum category program, nothing would need repair and the cases would prove nothing.
    ASSERT_NE(Program(0, 0)[1288] & 7, 2);
    ASSERT_NE(Program(0, 1)[1298] & 0x1F, 10);
    // The first reference must name a drum program, the second a program of category 10; a wrong
    // one is replaced by the first match, B005 or C007. Bank bytes here follow the bank list,
    // where 15 is g(d), not the numbering of GetProgramData, where g(d) is 16.
    const struct {
        const char* name;
        std::uint8_t ref1[2], ref2[2]; // {bank, number}
        std::uint8_t want1[2], want2[2];
    } cases[] = {
        {"both wrong", {0, 0}, {0, 1}, {1, 5}, {2, 7}},
        {"both right", {1, 5}, {2, 7}, {1, 5}, {2, 7}},
        {"first right, second wrong", {1, 5}, {0, 1}, {1, 5}, {2, 7}},
        {"a GM kit program is a drum program", {15, 0}, {15, 0}, {15, 0}, {15, 0}},
        {"first names no program: second not looked at", {200, 0}, {0, 1}, {200, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> source(Program(0, 2), Program(0, 2) + kProgram);
        // The record keeps the number in the lower byte and the bank in the one after it, the
        // reverse of the {bank, number} order in the table.
        source[1283] = c.ref1[0];
        source[1282] = c.ref1[1];
        source[1267] = c.ref2[0];
        source[1266] = c.ref2[1];
        std::uint8_t* destination = Program(3, 10);
        synth->CopyProgram(destination, source.data());
        EXPECT_EQ(destination[1283], c.want1[0]) << c.name;
        EXPECT_EQ(destination[1282], c.want1[1]) << c.name;
        EXPECT_EQ(destination[1267], c.want2[0]) << c.name;
        EXPECT_EQ(destination[1266], c.want2[1]) << c.name;
        // Both references lie at byte 1266 or later, so everything before must arrive unchanged.
        EXPECT_EQ(std::memcmp(destination, source.data(), 1266), 0) << c.name;
    }

    const struct {
        const char* name;
        bool keep;
        std::uint8_t ref[2], want[2];
    } combis[] = {
        {"repaired", false, {0, 0}, {1, 5}},
        {"bit 5 keeps it", true, {0, 0}, {0, 0}},
        {"already a drum program", false, {1, 5}, {1, 5}},
        {"names no program", false, {16, 3}, {16, 3}},
    };
    for (const auto& c : combis) {
        std::vector<std::uint8_t> source(Combi(0, 0), Combi(0, 0) + 1980);
        // The bit is set or cleared explicitly, so a case does not depend on what the initial
        // combination holds there.
        source[1270] =
            static_cast<std::uint8_t>(c.keep ? source[1270] | 0x20 : source[1270] & ~0x20);
        source[1937] = c.ref[0];
        source[1936] = c.ref[1];
        synth->CopyCombi(Combi(2, 3), source.data());
        EXPECT_EQ(Combi(2, 3)[1937], c.want[0]) << c.name;
        EXPECT_EQ(Combi(2, 3)[1936], c.want[1]) << c.name;
    }

    std::vector<std::uint8_t> multi(1980, 0x33);
    synth->CopyMulti(SeqEntry(9), multi.data());
    EXPECT_EQ(std::memcmp(SeqEntry(9), multi.data(), 1980), 0);
    EXPECT_EQ(SeqEntry(9)[1980], 1); // the entry's own bytes stay
}

TEST_F(RemoteSynthTest, TempoFollowsTheEditorMode) {
    // The two sections get different tempos, so the value GetTempo returns shows which section it
    // read.
    synth->GetSoundSection(2)->SetValueEx(0x600, 13000, 0, 0);
    synth->GetSoundSection(0)->SetValueEx(0x200, 9000, 0, 0);
    EXPECT_EQ(synth->GetTempo(), 13000);
    link->mode = 0;
    synth->SetSynthMode(0);
    EXPECT_EQ(synth->GetMode(), 0);
    EXPECT_EQ(synth->GetTempo(), 9000);
    synth->SetSynthMode(8);
    EXPECT_EQ(synth->GetMode(), 8);
    // Neither of the tempos written above, so mode 8 takes its tempo from somewhere other than
    // those two sections.
    EXPECT_EQ(synth->GetTempo(), 12000);
}

TEST_F(RemoteSynthTest, EditorModeOf) {
    // Modes 0 and 1 share editor mode 0, and 2 and 3 share 2; 4 and 8 map to themselves.
    // Everything else tested, negative input included, gives 255.
    const int expected[10] = {0, 0, 2, 2, 4, 255, 255, 255, 8, 255};
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(CRemoteSynthImpl::EditorModeOf(m), expected[m]) << m;
    EXPECT_EQ(CRemoteSynthImpl::EditorModeOf(-1), 255);
}

TEST_F(RemoteSynthTest, CategoryMemory) {
    SoundRef out{};
    // Entry 11 is the last of the twelve and stands for bank U, which is bank 4 for programs but
    // bank 2 for combinations. Kind 4 has no category memory, and index 12 is past the end.
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, 11), (SoundRef{4, 0}));
    EXPECT_EQ(*synth->GetCategorySound(&out, 0, 11), (SoundRef{2, 0}));
    EXPECT_EQ(*synth->GetCategorySound(&out, 4, 0), kNoSoundRef);
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, 12), kNoSoundRef);

    // Two categories no initial sound has: the first sound of each, bank by
    // bank and number by number, is remembered; a category without sounds
    // keeps its entry.
    const std::int32_t initial = Program(0, 0)[1298] & 0x1F;
    // Both avoid the initial category and each other: a is 3 or 5, b is 4 or 6. With initial 3
    // they become 5 and 4.
    const std::int32_t a = initial == 3 ? 5 : 3;
    const std::int32_t b = initial == 4 ? 6 : 4;
    // Replaces only the low five bits, which hold the category, and keeps the upper three. The
    // value must lie within 0 to 31.
    auto setCategory = [](std::uint8_t* record, std::uint32_t byte, std::int32_t c) {
        record[byte] = static_cast<std::uint8_t>((record[byte] & ~0x1F) | c);
    };
    // C009 has the lower number but B070 the lower bank. The expected {1, 70} shows that the bank
    // decides first.
    setCategory(Program(2, 9), 1298, a);
    setCategory(Program(1, 70), 1298, a);
    setCategory(Program(3, 0), 1298, b);
    setCategory(Combi(1, 4), 1268, a);
    // Held by value because out is reused by the calls that follow. No sound has this category, so
    // filling must leave its entry alone.
    const SoundRef keep = *synth->GetCategorySound(&out, 2, 7 == initial ? 8 : 7);
    synth->FillCategoryMemory(2);
    synth->FillCategoryMemory(0);
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, a), (SoundRef{1, 70}));
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, b), (SoundRef{3, 0}));
    EXPECT_EQ(*synth->GetCategorySound(&out, 0, a), (SoundRef{1, 4}));
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, 7 == initial ? 8 : 7), keep);
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, 11), (SoundRef{4, 0}));

    // Remembering a choice: its category's entry, and entry 11 for bank U.
    setCategory(Program(4, 5), 1298, b);
    const SoundRef u5{4, 5};
    // One call updates two entries, since the program has a category from 0 to 10 and also lies in
    // bank U.
    EXPECT_TRUE(synth->StoreCategorySound(2, &u5));
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, b), u5);
    EXPECT_EQ(*synth->GetCategorySound(&out, 2, 11), u5);
    const SoundRef b2{1, 2};
    // B002 still has its initial category. Were that 10 or lower, storing would be valid, so the
    // refusal can be tested only above 10.
    if (initial > 10) {
        EXPECT_FALSE(synth->StoreCategorySound(2, &b2)); // neither a category 0-10 nor bank U
    }
    const SoundRef none{255, 3};
    EXPECT_FALSE(synth->StoreCategorySound(2, &none));
    EXPECT_FALSE(synth->StoreCategorySound(4, &u5));

    synth->SetProgramCategory(7);
    synth->SetCombiCategory(-2);
    EXPECT_EQ(synth->GetProgramCategory(), 7);
    EXPECT_EQ(synth->GetCombiCategory(), -2);
}

TEST_F(RemoteSynthTest, ResetModelTellsEveryObserver) {
    RecordingSynthSink sink;
    ASSERT_TRUE(synth->AddSink(&sink));
    // Moves the current program away from {0, 0}, so that the reset has something visible to
    // change.
    State()[0] = 2;
    State()[1] = 9;
    // The current program becomes the first of category 0's list (A000 when
    // the initial programs are in category 0), else U000.
    const bool category0 = (Program(0, 0)[1298] & 0x1F) == 0;
    const SoundRef first = category0 ? SoundRef{0, 0} : SoundRef{4, 0};
    synth->ResetModel();
    // Comparing the whole vector fixes the order and the number of notifications, not just their
    // presence.
    EXPECT_EQ(sink.events, (std::vector<SinkEvent>{{9, 2, 255, 255},
                                                   {9, 0, 255, 255},
                                                   {9, 4, 255, 255},
                                                   {9, 8, 0, 255},
                                                   {7, 2},
                                                   {8, first.bank, first.number}}));
    EXPECT_EQ(State()[0], first.bank);
    EXPECT_EQ(State()[1], first.number);
    EXPECT_EQ(link->Calls("ResetChannelBanks").size(), 1u);
    // The sink is local and dies before the fixture's synthesizer. Left registered, it could be
    // notified during teardown after its lifetime has ended.
    synth->RemoveSink(&sink);
}

} // namespace
