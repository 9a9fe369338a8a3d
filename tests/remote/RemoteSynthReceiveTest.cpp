// What the instrument sends, applied to the model over a recording link:
// program changes by editor mode, the sequencer's pending entry and headers,
// the mode table, every dump's bounds, the expansion lists cut short at every
// length, and parameter changes routed by mode.
#include <cstring>
#include <functional>

#include "RemoteSynthFixture.h"
#include "model/ExpansionBankList.h"

namespace {

using namespace remotetest;
using namespace MemoryImageLayout;

// The id has its top bit set and does not fit a signed 32-bit integer as a positive number. The
// cast keeps the bit pattern, so both ids are negative values and have to be matched by equality,
// not by size.
constexpr std::int32_t kLoadArpProgram = static_cast<std::int32_t>(0x80000107u);
constexpr std::int32_t kLoadArpCombi = static_cast<std::int32_t>(0x80000108u);

// Byte i is seed + 7 * i modulo 256, so a seed of 250 gives 250, 1, 8, 15. Because 7 is odd the
// pattern repeats only after 256 bytes, and data that lands a few bytes off its place no longer
// compares equal.
Bytes Filled(std::size_t size, std::uint8_t seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

// The tests call the synth's receive handlers directly with the fixture's link, then look at the
// memory image, the sections and the events the sink has collected. Combi and Program are made
// public here because the lambdas in the program change table reach them through a
// RemoteSynthReceive pointer from inside a derived test class, which protected access in the base
// would not allow.
class RemoteSynthReceive : public RemoteSynthTest {
public:
    using RemoteSynthTest::Combi;
    using RemoteSynthTest::Program;

protected:
    RecordingSynthSink sink;
    // The base has to run first, because it provides the synth that the sink is added to.
    void SetUp() override {
        RemoteSynthTest::SetUp();
        synth->AddSink(&sink);
    }
    // Reverse order of SetUp: the sink is taken out while the synth still exists, and only then
    // does the base clean up.
    void TearDown() override {
        synth->RemoveSink(&sink);
        RemoteSynthTest::TearDown();
    }
    // Exactly 24 bytes are copied and no terminator is written, so what Padded returns must be at
    // least 24 characters long. A record's name field is fixed in width and is compared in its
    // padded form.
    void SetName(std::uint8_t* record, const std::string& name) {
        std::memcpy(record, Padded(name).data(), 24);
    }
    // The two "load arpeggiator" switches: bits 3 and 4 of global byte 4.
    void SetLoadArp(std::int32_t id, bool on) {
        // Any id other than kLoadArpProgram is taken for the combination switch, so only the two
        // constants above may be passed.
        const std::uint8_t bit = id == kLoadArpProgram ? 0x08 : 0x10;
        // Only the chosen bit changes and the other seven keep their value: with 0x10 in the byte,
        // turning the program switch on gives 0x18 and turning it off gives 0x10 again.
        Image()[kGlobalOffset + 4] = static_cast<std::uint8_t>(
            on ? Image()[kGlobalOffset + 4] | bit : Image()[kGlobalOffset + 4] & ~bit);
        // Reads the switch back through the global section, which proves that the bit written into
        // the raw image is the one this id stands for. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        ASSERT_EQ(synth->GetGlobalSection()->GetValue(id), on ? 1 : 0);
    }
};

// A program change copies the stored record over the current buffer, except that the arpeggiator
// bytes from 1236 on stay as they were when the matching global switch is off. Both editor modes
// are run with the switch off and on, using different fill values in the stored and the current
// record to show which side each byte came from.
TEST_F(RemoteSynthReceive, ProgramChangeLoadsTheSoundAndKeepsArpeggiatorBytesByTheGlobalSwitch) {
    const struct {
        std::uint8_t editorMode;
        std::int32_t loadSwitch;
        // arpBytes is the length of the protected range that starts at byte 1236: 20 bytes (1236
        // to 1255) for a program, 32 bytes (1236 to 1267) for a combination.
        std::uint32_t currentOffset, arpBytes;
        std::function<std::uint8_t*(RemoteSynthReceive*)> stored;
        std::int32_t bank, number;
        SoundRef ref;
    } cases[] = {
        {2,
         kLoadArpProgram,
         kCurrentProgramOffset,
         20,
         [](RemoteSynthReceive* t) { return t->Program(1, 9); },
         1,
         9,
         {1, 9}},
        {0,
         kLoadArpCombi,
         kCurrentCombiOffset,
         32,
         [](RemoteSynthReceive* t) { return t->Combi(2, 100); },
         2,
         100,
         {2, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.editorMode));
        // The change itself carries no sound type. The editor mode decides whether bank and number
        // name a program or a combination, so it has to be set first.
        synth->OnModeChange(link, c.editorMode);
        std::uint8_t* current = Image() + c.currentOffset;
        for (std::int32_t load : {0, 1}) {
            SetLoadArp(c.loadSwitch, load != 0);
            SetName(c.stored(this), "STORED");
            // The stored sound gets 0xAA and the current one 0x11, so a single byte tells whether
            // the range was loaded or kept.
            std::memset(c.stored(this) + 1236, 0xAA, c.arpBytes);
            std::memset(current + 1236, 0x11, c.arpBytes);
            // One byte behind the range, at 1256 for a program and 1268 for a combination. It must
            // follow the stored sound whatever the switch says, which pins down the end of the
            // range.
            std::memset(current + 1236 + c.arpBytes, 0x11, 1); // past the kept bytes
            // Events from the mode change and the preparation are dropped, so the check on code 8
            // sees only what the program change posts.
            sink.events.clear();
            EXPECT_EQ(synth->ApplyProgramChange(link, c.bank, c.number), kRemoteOk);
            EXPECT_EQ(Name(current), Padded("STORED"));
            EXPECT_EQ(current[1236], load ? 0xAA : 0x11);
            // First and last byte of the range are both checked, since a range that is one byte
            // too short would pass on the first byte alone.
            EXPECT_EQ(current[1236 + c.arpBytes - 1], load ? 0xAA : 0x11);
            EXPECT_EQ(current[1236 + c.arpBytes], c.stored(this)[1236 + c.arpBytes]);
            SoundRef now{};
            EXPECT_EQ(*synth->GetCurrentSound(&now), c.ref);
            // The whole list is compared, so a second notification for the same change would fail
            // as well as a missing one.
            EXPECT_EQ(sink.Codes(8), (std::vector<SinkEvent>{{8, c.ref.bank, c.ref.number}}));
        }
    }
}

TEST_F(RemoteSynthReceive, ProgramChangesThatTheModelCannotTake) {
    // Program mode: the instrument's GM banks are one above the list's.
    EXPECT_EQ(synth->ApplyProgramChange(link, 6, 3), kRemoteOk);
    SoundRef now{};
    // Instrument bank 6 becomes bank 5 in the current sound, while GetProgramData on the next line
    // is still asked with the instrument's own number 6.
    EXPECT_EQ(*synth->GetCurrentSound(&now), (SoundRef{5, 3}));
    EXPECT_EQ(Name(Image() + kCurrentProgramOffset), Name(synth->GetProgramData(6, 3)));
    // Taken after the one change that succeeds. Everything below is either refused or ignored, so
    // the image has to equal this copy at the end.
    const Bytes before(Image(), Image() + kSize);
    // Bank 5 has no program to load although its neighbour 6 does, 17 and -1 lie outside the
    // banks, and 128 is one past the last number, 127.
    for (auto bank_number : {std::pair<int, int>{5, 0}, {17, 0}, {0, 128}, {-1, 0}})
        EXPECT_EQ(synth->ApplyProgramChange(link, bank_number.first, bank_number.second),
                  kRemoteFailed);
    synth->OnModeChange(link, 0);
    // Combinations have three banks, 0 to 2, so bank 3 is the first that is refused.
    EXPECT_EQ(synth->ApplyProgramChange(link, 3, 0), kRemoteFailed);
    synth->OnModeChange(link, 2);
    // While busy nothing changes; favorite mode takes none.
    synth->SetBusy(true);
    // A change that is ignored still answers kRemoteOk. Only one that cannot be carried out is
    // reported as failed.
    EXPECT_EQ(synth->ApplyProgramChange(link, 0, 1), kRemoteOk);
    synth->SetBusy(false);
    synth->OnModeChange(link, 8);
    EXPECT_EQ(synth->ApplyProgramChange(link, 0, 1), kRemoteOk);
    // Program mode is set again before the comparison, so that the image is compared in the mode
    // in which it was copied.
    synth->OnModeChange(link, 2);
    EXPECT_EQ(Bytes(Image(), Image() + kSize), before);
}

// A change to a song that is still empty fails, but it is remembered. The multi dump makes the
// entry usable, and the header dump that follows carries out the remembered change, so the order
// of multi and then header matters here.
TEST_F(RemoteSynthReceive, SequencerProgramChangeWaitsForTheEntryToArrive) {
    synth->OnModeChange(link, 4);
    ASSERT_FALSE(synth->IsValidIndex(4, 5));
    EXPECT_EQ(synth->ApplyProgramChange(link, 0, 5), kRemoteFailed);
    // State byte 17 holds the current song number. It must not move to 5 while entry 5 has nothing
    // to show.
    EXPECT_EQ(State()[17], 0);

    // The entry's multi and then its header: now the change applies.
    Bytes multi = Filled(1980, 3);
    std::memcpy(multi.data(), Padded("SONG FIVE").data(), 24);
    EXPECT_EQ(synth->OnMultiDump(link, 5, multi.data(), 1980), kRemoteOk);
    EXPECT_TRUE(synth->IsValidIndex(4, 5));
    // Byte 1, 0x33, ends up as the 3 expected in entry byte 1981 and in row 0x2300. The last two
    // bytes are the tempo with the low byte first: 0x2EE0 is 12000.
    const std::uint8_t header[6] = {0, 0x33, 0, 0, 0xE0, 0x2E};
    EXPECT_EQ(synth->OnSeqHeaderDump(link, 5, header, 6), kRemoteOk);
    EXPECT_EQ(State()[17], 5);
    EXPECT_EQ(Name(Image() + kCurrentMultiOffset), Padded("SONG FIVE"));
    EXPECT_EQ(SeqEntry(5)[1981], 3);
    EXPECT_EQ(synth->GetSoundSection(4)->GetValue(0x2300), 3);
    EXPECT_EQ(synth->GetSeqTempo(), 12000);
    SoundRef now{};
    EXPECT_EQ(*synth->GetCurrentSound(&now), (SoundRef{0, 5}));

    // A header too short for its fields is refused; one of two bytes (no
    // header) empties a used entry and leaves an empty one alone.
    const Bytes before(Image(), Image() + kSize);
    // Five bytes would leave the tempo without its high byte.
    EXPECT_EQ(synth->OnSeqHeaderDump(link, 5, header, 5), kRemoteFailed);
    EXPECT_EQ(synth->OnSeqHeaderDump(link, 128, header, 6), kRemoteFailed);
    EXPECT_EQ(synth->OnSeqHeaderDump(link, 9, header, 2), kRemoteOk);
    EXPECT_EQ(Bytes(Image(), Image() + kSize), before);
    EXPECT_EQ(synth->OnSeqHeaderDump(link, 5, header, 2), kRemoteOk);
    EXPECT_FALSE(synth->IsValidIndex(4, 5));
    EXPECT_EQ(Name(SeqEntry(5)), Padded(""));
}

TEST_F(RemoteSynthReceive, ModeTable) {
    // Favorite, then global: back to the modes before favorite.
    synth->OnModeChange(link, 8);
    EXPECT_EQ(synth->GetMode(), 8);
    EXPECT_EQ(synth->GetPlayMode(), 8);
    synth->OnModeChange(link, 6);
    // Three modes are kept apart: the one the instrument reports, the play mode and the editor
    // mode. Global mode shows only in the first, while the other two return to what they were
    // before favorite.
    EXPECT_EQ(synth->GetSynthMode(), 6);
    EXPECT_EQ(synth->GetMode(), 2);
    EXPECT_EQ(synth->GetPlayMode(), 2);
    // Modes the editor does not know change nothing and post nothing.
    sink.events.clear();
    for (std::int32_t mode : {5, 7, 9})
        EXPECT_EQ(synth->OnModeChange(link, mode), kRemoteOk);
    EXPECT_EQ(synth->GetSynthMode(), 6);
    EXPECT_TRUE(sink.Codes(7).empty());
    // The play mode follows modes 0 to 4 as they are, while the editor mode folds 1 into 0 and 3
    // into 2. The rows depend on their order: the last one, mode 6, expects 4 and 4 only because
    // the row before it set mode 4.
    const struct {
        std::int32_t mode;
        std::uint8_t play, editor;
    } table[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 2}, {3, 3, 2}, {4, 4, 4}, {6, 4, 4}};
    for (const auto& t : table) {
        synth->OnModeChange(link, t.mode);
        EXPECT_EQ(synth->GetSynthMode(), t.mode);
        EXPECT_EQ(synth->GetPlayMode(), t.play);
        EXPECT_EQ(synth->GetMode(), t.editor);
    }
}

// Every dump against its bounds: what is accepted lands exactly where it
// belongs; what is refused changes nothing.
TEST_F(RemoteSynthReceive, DumpBounds) {
    using Call = std::function<RemoteResult(const std::uint8_t*, std::uint32_t)>;
    // Local copies of the pointers let the inner lambdas capture them by value, so a Call stored
    // in the table does not refer back to the factory lambda that made it.
    W35807::CRemoteSynthImpl* s = synth.get();
    auto* l = link;
    // In these factories a number of -1 stands for the whole bank, and a bank of -1 together with
    // it for all banks.
    auto kit = [&](int bank, int number) -> Call {
        return [=](const std::uint8_t* d, std::uint32_t n) {
            return s->OnDrumKitDump(l, bank, number, d, n);
        };
    };
    auto program = [&](int bank, int number) -> Call {
        return [=](const std::uint8_t* d, std::uint32_t n) {
            return s->OnProgramDump(l, bank, number, d, n);
        };
    };
    auto combi = [&](int bank, int number) -> Call {
        return [=](const std::uint8_t* d, std::uint32_t n) {
            return s->OnCombiDump(l, bank, number, d, n);
        };
    };
    auto multi = [&](int entry) -> Call {
        return
            [=](const std::uint8_t* d, std::uint32_t n) { return s->OnMultiDump(l, entry, d, n); };
    };
    auto arp = [&](int pattern) -> Call {
        return [=](const std::uint8_t* d, std::uint32_t n) {
            return s->OnArpPatternDump(l, pattern, d, n);
        };
    };
    auto favorite = [&](int index) -> Call {
        return [=](const std::uint8_t* d, std::uint32_t n) {
            return s->OnFavoritesDump(l, index, d, n);
        };
    };
    const Call global = [=](const std::uint8_t* d, std::uint32_t n) {
        return s->OnGlobalDump(l, d, n);
    };
    const Call currentProgram = [=](const std::uint8_t* d, std::uint32_t n) {
        return s->OnCurrentProgramDump(l, d, n);
    };
    const Call currentCombi = [=](const std::uint8_t* d, std::uint32_t n) {
        return s->OnCurrentCombiDump(l, d, n);
    };
    const std::uint32_t P = kProgramSize, C = kCombiSize, K = kDrumKitSize, A = kArpPatternSize;
    // The expected offsets come from the record's position in its area. Drum kit bank 0 has 32
    // kits, so kit 3 of bank 1 is record 32 + 3 = 35; program 127 of bank 4 is record 4 * 128 +
    // 127 = 639. Sizes are one byte short in the refused length cases, to test the exact limit.
    const struct {
        const char* what;
        Call call;
        std::uint32_t size;
        RemoteResult result;
        std::uint32_t offset; // where it lands when accepted
    } cases[] = {
        {"kit 1/3 is kit 35", kit(1, 3), K, kRemoteOk, kDrumKitsOffset + 35 * K},
        {"kit 0/31", kit(0, 31), K, kRemoteOk, kDrumKitsOffset + 31 * K},
        {"kit bank 1", kit(1, -1), 16 * K, kRemoteOk, kDrumKitsOffset + 32 * K},
        {"all kits", kit(-1, -1), 48 * K, kRemoteOk, kDrumKitsOffset},
        {"kit 0/32", kit(0, 32), K, kRemoteFailed, 0},
        {"kit 1/16", kit(1, 16), K, kRemoteFailed, 0},
        {"kit bank 2", kit(2, 0), K, kRemoteFailed, 0},
        {"kit short", kit(1, 3), K - 1, kRemoteFailed, 0},
        {"kit bank 0 short", kit(0, -1), 32 * K - 1, kRemoteFailed, 0},
        {"program U127", program(4, 127), P, kRemoteOk, kProgramBanksOffset + (4 * 128 + 127) * P},
        {"program bank B", program(1, -1), 128 * P, kRemoteOk, kProgramBanksOffset + 128 * P},
        {"program number 128", program(0, 128), P, kRemoteFailed, 0},
        {"program number 200", program(0, 200), P, kRemoteFailed, 0},
        {"program bank 5", program(5, 0), P, kRemoteFailed, 0},
        {"program short", program(0, 0), P - 1, kRemoteFailed, 0},
        {"all programs short", program(-1, -1), 5 * 128 * P - 1, kRemoteFailed, 0},
        {"combination U0", combi(2, 0), C, kRemoteOk, kCombiBanksOffset + 256 * C},
        {"combination number 128", combi(0, 128), C, kRemoteFailed, 0},
        {"combination bank 3", combi(3, 0), C, kRemoteFailed, 0},
        {"all combinations", combi(-1, -1), 3 * 128 * C, kRemoteOk, kCombiBanksOffset},
        {"multi 127", multi(127), C, kRemoteOk, kSeqEntriesOffset + 127 * kSeqEntrySize},
        {"multi 128", multi(128), C, kRemoteFailed, 0},
        {"multi short", multi(3), C - 1, kRemoteFailed, 0},
        {"global", global, kGlobalSize, kRemoteOk, kGlobalOffset},
        {"global short", global, kGlobalSize - 1, kRemoteFailed, 0},
        {"pattern 1027", arp(1027), A, kRemoteOk, kArpPatternsOffset + 1027 * A},
        {"pattern 1028", arp(1028), A, kRemoteFailed, 0},
        {"all patterns short", arp(-1), 1028 * A - 1, kRemoteFailed, 0},
        {"favorite 63", favorite(63), 16, kRemoteOk, kFavoritesOffset + 63 * 16},
        {"favorites", favorite(-1), 1024, kRemoteOk, kFavoritesOffset},
        {"favorite short", favorite(0), 15, kRemoteFailed, 0},
        {"current program", currentProgram, P, kRemoteOk, kCurrentProgramOffset},
        {"current program short", currentProgram, P - 1, kRemoteFailed, 0},
        {"current combination short", currentCombi, C - 1, kRemoteFailed, 0},
    };
    std::uint8_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new seed for each case keeps bytes left by an earlier dump at the same place from
        // passing for the new data.
        const Bytes data = Filled(c.size, seed++);
        // Copied anew for each case, because the accepted dumps before it have changed the image.
        const Bytes before(Image(), Image() + kSize);
        EXPECT_EQ(c.call(data.data(), c.size), c.result);
        if (c.result == kRemoteOk)
            EXPECT_TRUE(std::equal(data.begin(), data.end(), Image() + c.offset));
        else
            EXPECT_EQ(Bytes(Image(), Image() + kSize), before);
    }
    // No data at all is refused too.
    EXPECT_EQ(synth->OnProgramDump(link, 0, 0, nullptr, 0), kRemoteFailed);
    EXPECT_EQ(synth->OnGlobalDump(link, nullptr, 0), kRemoteFailed);
}

TEST_F(RemoteSynthReceive, DumpsTellTheObservers) {
    const Bytes program = Filled(kProgramSize, 9);
    const Bytes kitData = Filled(kDrumKitSize, 4);
    synth->OnProgramDump(link, 1, 2, program.data(), kProgramSize);
    // The temporary buffer lives until the end of the statement, so its pointer is good for the
    // duration of the call.
    synth->OnProgramDump(link, 1, -1, Filled(128 * kProgramSize, 1).data(), 128 * kProgramSize);
    synth->OnCombiDump(link, 0, 7, Filled(kCombiSize, 2).data(), kCombiSize);
    synth->OnMultiDump(link, 9, Filled(kMultiSize, 2).data(), kMultiSize);
    synth->OnArpPatternDump(link, 4, Filled(552, 2).data(), 552);
    synth->OnFavoritesDump(link, 4, Filled(16, 2).data(), 16);
    // An event holds the code 9, the sound type, the bank and the number. A number of -1 arrives
    // as 255, and patterns and favorites report 255 even for a single record, so an observer has
    // to refresh the whole set.
    EXPECT_EQ(sink.Codes(9), (std::vector<SinkEvent>{{9, 2, 1, 2},
                                                     {9, 2, 1, 255},
                                                     {9, 0, 0, 7},
                                                     {9, 4, 0, 9},
                                                     {9, 10, 0, 255},
                                                     {9, 8, 0, 255}}));
    EXPECT_TRUE(synth->IsValidIndex(4, 9));
    // While a bulk transfer or a browse runs, current-buffer dumps are dropped.
    const Bytes before(Image(), Image() + kSize);
    synth->SetBusy(true);
    EXPECT_EQ(synth->OnCurrentProgramDump(link, program.data(), kProgramSize), kRemoteOk);
    synth->SetBusy(false);
    // Browsing is asserted to have begun, since otherwise the three dumps below would be applied
    // and the comparison would fail for the wrong reason.
    ASSERT_TRUE(synth->BeginBrowse(2));
    EXPECT_EQ(synth->OnCurrentProgramDump(link, program.data(), kProgramSize), kRemoteOk);
    // The program buffer serves for the combination and the multi too. It is longer than either,
    // so the stated lengths stay inside it.
    EXPECT_EQ(synth->OnCurrentCombiDump(link, program.data(), kCombiSize), kRemoteOk);
    EXPECT_EQ(synth->OnCurrentMultiDump(link, program.data(), kMultiSize), kRemoteOk);
    EXPECT_EQ(Bytes(Image(), Image() + kSize), before);
    EXPECT_TRUE(synth->EndBrowse(true));
}

class ExpansionLists : public RemoteSynthReceive {
protected:
    // The list index runs opposite to the first argument of the expansion replies: replies marked
    // 0 fill list 1, the drums, and replies marked 1 fill list 0, the multisamples.
    ExpansionBankList* drums() { return synth->GetExpansionBankLists()[1]; }
    ExpansionBankList* multisamples() { return synth->GetExpansionBankLists()[0]; }
    // Builds a 40-byte record: id at 0, code at 2, name at 6 and the item count at 38 with the
    // high byte first. The code may have at most four characters and the name at most 32, or they
    // would run into the next field.
    static Bytes BankRecord(std::uint8_t id, const char* code, const char* name, int items) {
        Bytes r(40, 0);
        r[0] = id;
        std::memcpy(r.data() + 2, code, std::strlen(code));
        std::memcpy(r.data() + 6, name, std::strlen(name));
        r[38] = static_cast<std::uint8_t>(items >> 8);
        r[39] = static_cast<std::uint8_t>(items);
        return r;
    }
    // Builds a 28-byte record: id at 0 with the high byte first, so 0x0102 becomes 1, 2; then up
    // to 24 characters of name at 2, the flags at 26 and the kind at 27.
    static Bytes ItemRecord(int id, const char* name, std::uint8_t flags, std::uint8_t kind) {
        Bytes r(28, 0);
        r[0] = static_cast<std::uint8_t>(id >> 8);
        r[1] = static_cast<std::uint8_t>(id);
        std::memcpy(r.data() + 2, name, std::strlen(name));
        r[26] = flags;
        r[27] = kind;
        return r;
    }
    Bytes BankList() {
        Bytes list;
        for (const Bytes& r :
             {BankRecord(2, "EXA", "Expansion A", 3), BankRecord(1, "ROM", "x", 5),
              BankRecord(3, "EMPT", "Empty", 0), BankRecord(200, "EXBB", "Expansion B", 1)})
            list.insert(list.end(), r.begin(), r.end());
        return list;
    }
    Bytes ItemList() {
        Bytes list;
        for (const Bytes& r : {ItemRecord(0x0102, "Grand", 0, 0x0D),
                               ItemRecord(7, "     \x90  ", 1, 2), ItemRecord(9, "Bass", 0, 1)})
            list.insert(list.end(), r.begin(), r.end());
        return list;
    }
};

TEST_F(ExpansionLists, RecordsAndItems) {
    // The announced length counts 46 for each bank, although a record handed over takes 40 bytes.
    // So 184 announces four banks, and 160 bytes of data go with it.
    W35807::BankInfoRecord record{0x14, 4 * 46};
    const Bytes banks = BankList();
    EXPECT_EQ(synth->OnExpansionBankList(link, 1, &record, banks.data(), banks.size()), kRemoteOk);
    // Bank ids below 2 and banks without items are skipped.
    ASSERT_EQ(multisamples()->GetCount(), 2);
    EXPECT_TRUE(drums()->IsEmpty());
    ExpansionBank* a = multisamples()->FindBank(2);
    ASSERT_NE(a, nullptr);
    // The unused fourth byte of the code is zero in the record and reads as a blank in the list.
    EXPECT_STREQ(a->GetCode(), "EXA ");
    EXPECT_STREQ(a->GetName(), "Expansion A");
    EXPECT_EQ(a->GetValue(), 3);
    EXPECT_NE(multisamples()->FindBank(200), nullptr);

    const Bytes items = ItemList();
    EXPECT_EQ(synth->OnExpansionItemList(link, 1, 2, &record, items.data(), items.size()),
              kRemoteOk);
    ASSERT_EQ(a->GetItemCount(), 3);
    EXPECT_EQ(a->GetItem(0)->GetId(), 0x0102);
    EXPECT_EQ(std::string(a->GetItem(0)->GetName()), Padded("Grand"));
    EXPECT_EQ(a->GetItem(0)->GetValue1(), 5); // the low three bits of the kind
    EXPECT_EQ(a->GetItem(0)->GetValue2(), 1); // enabled
    // The second name holds nothing but blanks and the byte 0x90, and is replaced by dashes.
    EXPECT_EQ(std::string(a->GetItem(1)->GetName()), Padded("----"));
    EXPECT_EQ(a->GetItem(1)->GetValue2(), 0); // disabled
    // Banks below 2 answer without reading; an unknown bank is refused.
    EXPECT_EQ(synth->OnExpansionItemList(link, 1, 1, &record, nullptr, 0), kRemoteOk);
    // Bank 9 was not in the bank list, so there is nothing to attach the items to, even though the
    // data itself is good.
    EXPECT_EQ(synth->OnExpansionItemList(link, 1, 9, &record, items.data(), items.size()),
              kRemoteFailed);
}

// A reply is taken whole or not at all. Cut at 120 bytes the bank list still holds three full
// records, and cut at 56 the item list holds two, yet nothing may be added in either case, so the
// length has to be checked before the first record is stored.
TEST_F(ExpansionLists, RepliesCutShortReadNothing) {
    const Bytes banks = BankList();
    for (std::size_t n = 0; n < banks.size(); ++n) {
        // Exactly n bytes on the heap, so a read past them is caught.
        const Bytes cut(banks.begin(), banks.begin() + static_cast<std::ptrdiff_t>(n));
        W35807::BankInfoRecord record{0x14, 4 * 46};
        EXPECT_EQ(synth->OnExpansionBankList(link, 0, &record, cut.data(), cut.size()),
                  kRemoteFailed)
            << n;
        ASSERT_TRUE(drums()->IsEmpty()) << n;
    }
    // A count that the announced length makes larger than what came.
    W35807::BankInfoRecord inflated{0x14, 1000 * 46};
    EXPECT_EQ(synth->OnExpansionBankList(link, 0, &inflated, banks.data(), banks.size()),
              kRemoteFailed);
    EXPECT_TRUE(drums()->IsEmpty());

    W35807::BankInfoRecord record{0x14, 4 * 46};
    // The item replies need an existing bank, so the full bank list is loaded before the loop over
    // the cut item lists.
    ASSERT_EQ(synth->OnExpansionBankList(link, 0, &record, banks.data(), banks.size()), kRemoteOk);
    ExpansionBank* a = drums()->FindBank(2);
    ASSERT_NE(a, nullptr);
    const Bytes items = ItemList();
    for (std::size_t n = 0; n < items.size(); ++n) {
        const Bytes cut(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(synth->OnExpansionItemList(link, 0, 2, &record, cut.data(), cut.size()),
                  kRemoteFailed)
            << n;
        ASSERT_EQ(a->GetItemCount(), 0) << n;
    }
}

TEST_F(RemoteSynthReceive, ParameterChangesByMode) {
    W35807::ISection* program = synth->GetSoundSection(2);
    synth->OnParameterChange(link, 2, 0x0600, 13100);
    EXPECT_EQ(program->GetValue(0x0600), 13100);
    // In favorite mode only favorite changes apply.
    synth->OnModeChange(link, 8);
    // The same program row that took 13100 a moment ago ignores 9000, because the editor is now in
    // favorite mode.
    synth->OnParameterChange(link, 2, 0x0600, 9000);
    EXPECT_EQ(program->GetValue(0x0600), 13100);
    sink.events.clear();
    synth->OnParameterChange(link, 8, 0, 17);
    EXPECT_EQ(synth->GetFavoriteSection()->GetValue(0), 17);
    // A favorite change also posts a sound event, which carries the new value 17 as its number.
    EXPECT_EQ(sink.Codes(8), (std::vector<SinkEvent>{{8, 0, 17}}));
    synth->OnModeChange(link, 2);
    // Global rows that are read-only or unknown are not written.
    synth->OnParameterChange(link, 6, kLoadArpProgram, 1);
    EXPECT_EQ(synth->GetGlobalSection()->GetValue(kLoadArpProgram), 1);
    const Bytes before(Image(), Image() + kSize);
    // First an id that the global section does not have, then a mode, 5, that the editor does not
    // know. Both are dropped and leave the image as it was.
    synth->OnParameterChange(link, 6, 0x7FFFFF, 1);
    synth->OnParameterChange(link, 5, 0x0600, 1);
    EXPECT_EQ(Bytes(Image(), Image() + kSize), before);
    // Drum kit and pattern changes refuse what lies outside the model.
    EXPECT_EQ(synth->OnDrumKitParameterChange(link, 48, 0, 0, 1), kRemoteFailed);
    EXPECT_EQ(synth->OnArpPatternParameterChange(link, 1028, 0, 0, 1, 0), kRemoteFailed);
    EXPECT_EQ(synth->OnDrumKitParameterChange(link, 47, 0, 0, 1), kRemoteOk);
    EXPECT_EQ(synth->GetDrumKitSection()->GetCurrentIndex(), 47);
    EXPECT_EQ(synth->OnArpPatternParameterChange(link, 1027, 0, 0, 1, 0), kRemoteOk);
    // A change that is taken moves the section to the record it belongs to. The pattern section
    // counts five entries ahead of the stored patterns, so pattern 1027 is index 1032.
    EXPECT_EQ(synth->GetArpPatternSection()->GetCurrentIndex(), 1032);
}

// Keeps the ids of the rows whose description changed, in the order told. The other two callbacks
// have to exist but are left empty.
class RecordingSectionSink : public W35807::ISectionSink {
public:
    std::vector<std::int32_t> infoIds;
    void OnSectionChanged(W35807::ISection*) override {}
    void OnParamInfoChanged(W35807::ISection*, std::int32_t id) override { infoIds.push_back(id); }
    void OnParamValueChanged(W35807::ISection*, std::int32_t) override {}
};

TEST_F(RemoteSynthReceive, SampleParamsChanged) {
    RecordingSectionSink oscillator, kits;
    W35807::ISection* owner = nullptr;
    // The row belongs to a nested section, and the notices are sent to that section's sinks.
    // FindSubSection hands back the owner, and the sink is added there.
    synth->GetSoundSection(3)->FindSubSection(770, &owner);
    ASSERT_NE(owner, nullptr);
    owner->AddSink(&oscillator);
    synth->GetDrumKitSection()->AddSink(&kits);
    synth->NotifySampleParamsChanged(false);
    // Four rows spaced six apart, then the same four again 4096 higher: 770 + 4096 = 4866.
    EXPECT_EQ(oscillator.infoIds,
              (std::vector<std::int32_t>{770, 776, 782, 788, 4866, 4872, 4878, 4884}));
    ASSERT_EQ(kits.infoIds.size(), 128u * 4);
    // Each of the 128 keys tells four rows here, so entry 4 is the first row of the second key: 1
    // * 256 + 15.
    EXPECT_EQ(kits.infoIds[4], 256 + 15);
    oscillator.infoIds.clear();
    kits.infoIds.clear();
    synth->NotifySampleParamsChanged(true);
    EXPECT_EQ(oscillator.infoIds.size(), 16u);
    EXPECT_EQ(oscillator.infoIds.front(), 769);
    EXPECT_EQ(kits.infoIds.size(), 128u * 8);
    // Both sinks are local objects known to the sections by address, so they have to be removed
    // before the test returns.
    owner->RemoveSink(&oscillator);
    synth->GetDrumKitSection()->RemoveSink(&kits);
}

} // namespace
