// The combination and multi sections with their timbres and tracks: id
// routing, effect type changes and the double-size chain rules, bus codes on
// the wire, Solo, the controller filter, the drum track re-fit, and the
// multi's local track and tempo.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeHostProxy.h"
#include "fxtables/EffectParamTables.h"
#include "model/CBankListImpl.h"
#include "model/CCombiPlaySectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/DrumInstrumentGroups.h"
#include "model/MemoryImage.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordingSink;
namespace L = MemoryImageLayout;

// Ids with the top bit set do not fit a signed 32-bit value, and brace initialisation refuses such
// a narrowing without a cast.
constexpr std::int32_t Id(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

// The global section's pedal and switch assignments, whose entries name
// their controller.
const ParamInfo kGlobalRows[] = {
    {" ", "", Id(0x8000010Cu), kParamSelector, 2, 0, 0, 7, 0, 0, 0, 0, 0,
     "0\tOff\n1\tSustain \x0d(CC#64)\n2\tSoftware \x0d(CC#67)", nullptr, nullptr, nullptr},
    {" ", "", Id(0x8000010Du), kParamSelector, 2, 1, 0, 7, 0, 0, 0, 0, 0,
     "0\tFoot Pedal \x0d\x0d(CC#04)\n1\tExpression \x0d(CC#11)\n2\tNone", nullptr, nullptr,
     nullptr},
};
const ParamTableDesc kGlobalTable = {kGlobalRows, 2};

// Its two rows read one byte each: bytes[0] is the value of row 0x8000010C and bytes[1] that of
// 0x8000010D. Tests set an assignment by writing the byte directly.
class FakeGlobal : public CSectionImplBaseT<FakeGlobal, W35807::ISection> {
public:
    std::uint8_t bytes[2] = {};
    void Init(IHostProxy* host) { BindSection(host, &kGlobalTable, 0, 6, bytes, 2, nullptr); }
};

// Stored programs of banks A to U live in the memory image.
class TestHost : public FakeHostProxy {
public:
    TestHost() : FakeHostProxy(L::kSize) {}
    // Answers an address inside the image, so a program edited by a test is at once what the
    // sections see. The number wraps at 128, and a bank outside 0 to 4 gives null.
    std::uint8_t* GetProgramData(std::int32_t bank, std::int32_t number) override {
        if (bank < 0 || bank > 4)
            return nullptr;
        return image.data() + L::kProgramBanksOffset + L::kProgramBankSize * bank +
               L::kProgramSize * (number % 128);
    }
};

// The sections work on the bytes of the host's image, so the host is declared first and destroyed
// last. The sink is the last member and goes first, which is why tests take it off the sections
// before they end.
struct Rig {
    TestHost host;
    CBankListImpl programs;
    FakeGlobal global;
    CRTCSectionImpl rtc;
    CCombiPlaySectionImpl combi;
    CMultiSectionImpl multi;
    RecordingSink sink;

    Rig() {
        // The banks are laid over the image itself, so a program changed by MakeDrumProgram is the
        // one the bank list shows.
        programs.AddBanks(5, 128, "A\0B\0C\0D\0U\0", host.image.data() + L::kProgramBanksOffset,
                          L::kProgramBanksSize);
        host.programBanks = &programs;
        host.combiSection = &combi;
        host.multiSection = &multi;
        global.Init(&host);
        // The real-time section is given the addresses of the combination and multi before these
        // are initialised, because they in turn take its address.
        rtc.Init(&host, nullptr, nullptr, &combi, &multi, &global);
        combi.Init(&host, &rtc, host.image.data(), nullptr, nullptr);
        multi.Init(&host, &rtc, host.image.data(), &global, nullptr, nullptr);
        combi.InitEffects();
        multi.InitEffects();
    }
    std::uint8_t* Combi() { return host.image.data() + L::kCurrentCombiOffset; }
    std::uint8_t* Multi() { return host.image.data() + L::kCurrentMultiOffset; }
    std::uint8_t* Kit(int n) {
        return host.image.data() + L::kDrumKitsOffset + L::kDrumKitSize * n;
    }
    std::uint8_t* Program(int bank, int number) { return host.GetProgramData(bank, number); }

    // Program bank A number `number` becomes a drum program playing user kit `kit`.
    void MakeDrumProgram(int number, int kit) {
        std::uint8_t* p = Program(0, number);
        p[1288] = 2;
        p[1382] = static_cast<std::uint8_t>(kit);
        p[1383] = 0;
    }
    // Key `key` of a kit: assigned to an instrument group, on an effect bus.
    void AssignKey(int kit, int key, int group, int bus = 0) {
        // Key blocks of 68 bytes follow a 24-byte head: key 40 starts at 24 + 68 * 40 = 2744. Just
        // the lowest bit of byte 65 is set, so its other bits stay as they were.
        std::uint8_t* block = Kit(kit) + 24 + 68 * key;
        block[65] |= 1;
        block[66] = static_cast<std::uint8_t>(group);
        block[61] = static_cast<std::uint8_t>(bus);
    }
    // Each entry is {mode, id, wire value}. Single parameter changes alone are collected; a whole
    // multi sent in one piece does not show up here.
    std::vector<std::vector<std::int64_t>> Sent() {
        std::vector<std::vector<std::int64_t>> out;
        for (const auto& call : host.link.Calls("SendParameterChange"))
            out.push_back(call.args);
        return out;
    }
};

// Flags and ranges depend on other values, so a row is a snapshot: fetch it again after every
// change. An id without a row fails the test and yields a zeroed row.
ParamInfo Row(W35807::ISection& s, std::int32_t id) {
    ParamInfo row{};
    EXPECT_TRUE(s.GetParamInfo(id, row)) << std::hex << id;
    return row;
}

// Disabled means both read-only bits. A test for one of them would also accept a row that is
// read-only for another reason.
constexpr std::uint32_t kDisabled = kParamReadOnly | kParamReadOnly2;

TEST(CombiMultiTables, RowCountsAndTranslatedIds) {
    Rig rig;
    EXPECT_EQ(rig.combi.GetParamCount(), 366);
    EXPECT_EQ(rig.multi.GetParamCount(), 382);
    EXPECT_EQ(rig.combi.GetTimbreList()->Get(0)->GetParamCount(), 61);
    // Parts are numbered 0 to 15; an index past the last gives null.
    EXPECT_EQ(rig.combi.GetTimbreList()->Get(16), nullptr);
    // Row 94 repeats the id of row 92; the id finds the later row.
    EXPECT_EQ(rig.combi.GetParamIndex(0x0601), 94);
    // The multi looks up its own ids and answers a table position, or -1 when no row has the id.
    EXPECT_EQ(rig.multi.GetParamIndex(0x0000), 354);
    EXPECT_EQ(rig.multi.GetParamIndex(0x040C), 91);
    EXPECT_EQ(rig.multi.GetParamIndex(0x0100), 316);
    EXPECT_EQ(rig.multi.GetParamIndex(0x0501), 94);
    EXPECT_EQ(rig.multi.GetParamIndex(Id(0xFFFF0014u)), 379);
    // The combination's scale rows and chain direction have no multi counterpart.
    EXPECT_EQ(rig.multi.GetParamIndex(0x1E07), -1);
    // Most multi ids lie 0x100 below those of the combination, so 0x1E07 in the multi would be the
    // counterpart of this row.
    EXPECT_EQ(rig.combi.GetParamIndex(0x1F07), 61);
}

// The high byte of an id chooses the owner. For a timbre it is the index plus 9, so 0x1805 gives
// 0x18 - 9 = 15; tracks start one block lower, so the same id belongs to the multi itself.
TEST(CombiMultiRouting, FindSubSectionAnswersTheOwner) {
    Rig rig;
    W35807::ISectionList* timbres = rig.combi.GetTimbreList();
    W35807::ISectionList* tracks = rig.multi.GetTimbreList();
    struct Case {
        W35807::ISoundSection* owner;
        std::uint32_t id;
        W35807::ISection* expected;
    } cases[] = {
        {&rig.combi, 0x1A05, rig.combi.GetIFX1()},
        {&rig.combi, 0x1E3F, rig.combi.GetIFX5()},
        {&rig.combi, 0x2001, rig.combi.GetMFX1()},
        {&rig.combi, 0x2105, rig.combi.GetMFX2()},
        {&rig.combi, 0x0905, timbres->Get(0)},
        {&rig.combi, 0x1805, timbres->Get(15)},
        {&rig.combi, 0x1905, &rig.combi},
        {&rig.combi, 0x1F02, &rig.combi},
        {&rig.combi, 0x0805, &rig.combi},
        {&rig.combi, 0x2301, &rig.combi},
        {&rig.combi, 0x8003, &rig.rtc},
        {&rig.combi, 0x8020, &rig.rtc},
        {&rig.combi, 0x80000200u, &rig.global},
        {&rig.combi, 0xFFFF0000u, &rig.combi},
        {&rig.multi, 0x1905, rig.multi.GetIFX1()},
        {&rig.multi, 0x1D00, rig.multi.GetIFX5()},
        {&rig.multi, 0x1805, &rig.multi},
        {&rig.multi, 0x0805, tracks->Get(0)},
        {&rig.multi, 0x1705, tracks->Get(15)},
        {&rig.multi, 0x1F02, rig.multi.GetMFX1()},
        {&rig.multi, 0x2003, rig.multi.GetMFX2()},
        {&rig.multi, 0x2100, &rig.multi},
        {&rig.multi, 0x2301, &rig.multi},
        {&rig.multi, 0x8001, &rig.rtc},
        {&rig.multi, 0x8000010Cu, &rig.global},
        {&rig.multi, 0xFFFF0005u, &rig.multi},
    };
    for (const Case& c : cases) {
        // The answer comes back twice, as the return value and through the pointer. Clearing the
        // pointer for each case keeps an earlier result from passing.
        W35807::ISection* out = nullptr;
        EXPECT_EQ(c.owner->FindSubSection(Id(c.id), &out), c.expected) << std::hex << c.id;
        EXPECT_EQ(out, c.expected) << std::hex << c.id;
    }
}

// Slots are 76 bytes apart after a 24-byte head. Each starts with 64 bytes of effect parameters
// followed by its type, so IFX2's block is at 100 and its type at 164.
TEST(CombiEffects, DoubleSizeTypeCopiesTheBlockAndHidesTheNextSlot) {
    Rig rig;
    std::uint8_t* block = rig.Combi() + 24 + 76;
    // The filling differs from the default block, so the later comparison can pass only if the
    // type change copied all 64 bytes.
    std::memset(block, 0xAA, 64);
    rig.combi.AddSink(&rig.sink);
    rig.combi.GetIFX2()->AddSink(&rig.sink);

    rig.combi.SetValue(0x1901, 125);

    // The type alone goes out; the copied block and the rows it disables cause no messages of
    // their own.
    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{{0, 0x1901, 125}}));
    EXPECT_EQ(std::memcmp(block, EffectDefaultBlocks[125], 64), 0);
    std::vector<std::pair<int, std::int32_t>> seen;
    // Code 3 reports a changed value, code 1 a slot whose whole content changed, and code 2 a row
    // whose flags or range must be read again. Only code 1 comes from the slot, the others from
    // the combination.
    for (const auto& e : rig.sink.events) {
        seen.push_back({e.code, e.id});
        EXPECT_EQ(e.section, e.code == 1 ? rig.combi.GetIFX2() : &rig.combi);
    }
    const std::vector<std::pair<int, std::int32_t>> expected = {
        {3, 0x1901}, {1, 0},      {2, 0x1902}, {2, 0x1907}, {2, 0x192E}, {2, 0x192A},
        {2, 0x190C}, {2, 0x1911}, {2, 0x1916}, {2, 0x191B}, {2, 0x1920}, {2, 0x1931}};
    EXPECT_EQ(seen, expected);

    EXPECT_EQ(Row(rig.combi, 0x1902).flags & (kParamReadOnly2 | kParamHidden),
              kParamReadOnly2 | kParamHidden);
    // The next slot is taken over, so a write to its type is refused and the answer is 0.
    EXPECT_EQ(rig.combi.SetValue(0x1902, 3), 0);
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x1902), 0);
    // IFX2 is now double-size itself, so IFX1 cannot take it over: its range ends at 120, the last
    // normal type, while IFX2 keeps the double-size types 121 to 134.
    EXPECT_EQ(Row(rig.combi, 0x1900).maximum, 120);
    EXPECT_EQ(Row(rig.combi, 0x1901).maximum, 134);
    // The slot answers the new type's rows.
    EXPECT_EQ(static_cast<CFXSectionImpl*>(rig.combi.GetIFX2())->GetEffectType(), 125);

    // From the instrument: the hidden on/off switch of IFX3 is still applied,
    // IFX3's bus row (disabled and hidden) is not.
    rig.combi.ApplyRemoteParamChange(0x1907, 1, kOriginRemote);
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x1907), 1);
    rig.combi.ApplyRemoteParamChange(0x1911, 7, kOriginRemote);
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x1911), 0);
    // Still one message: changes received from the instrument are not sent back to it.
    EXPECT_EQ(rig.Sent().size(), 1u);
    rig.combi.RemoveSink(&rig.sink);
    rig.combi.GetIFX2()->RemoveSink(&rig.sink);
}

TEST(CombiEffects, ChainedOutputsFollowTheTypeOfTheChainingSlot) {
    Rig rig;
    // SetValueEx with flags 0 stores the value without sending it, which suits preparing a state.
    rig.combi.SetValueEx(0x1928, 1, 0, 0); // IFX1 chain on
    rig.combi.SetValueEx(0x192C, 2, 0, 0); // into IFX2
    // Output rows come in groups of five, one per slot, so these four ids are IFX1's. While it
    // feeds IFX2, its own outputs have no use and are disabled.
    for (std::int32_t id : {0x190A, 0x190F, 0x1914, 0x1919})
        EXPECT_EQ(Row(rig.combi, id).flags & kDisabled, kDisabled) << std::hex << id;
    // 121 is the first double-size type. IFX1 then covers the slot it was chained into, so its own
    // outputs count again.
    rig.combi.SetValue(0x1900, 121);
    for (std::int32_t id : {0x190A, 0x190F, 0x1914, 0x1919})
        EXPECT_EQ(Row(rig.combi, id).flags & kDisabled, 0u) << std::hex << id;
    // A double-size IFX1 takes IFX2: its rows are hidden.
    EXPECT_EQ(Row(rig.combi, 0x1910).flags & 0xFF, kDisabled | kParamHidden);

    // The multi tests the size class: a stored type above 134 counts as normal.
    rig.multi.SetValueEx(0x1828, 1, 0, 0);
    rig.multi.SetValueEx(0x182C, 2, 0, 0);
    // The type is written straight into the record because 200 lies beyond the last type, 134, and
    // the rule must cope with such stored data.
    rig.Multi()[88] = 200;
    EXPECT_EQ(Row(rig.multi, 0x180A).flags & kDisabled, kDisabled);
    rig.Multi()[88] = 130;
    EXPECT_EQ(Row(rig.multi, 0x180A).flags & kDisabled, 0u);
    EXPECT_EQ(Row(rig.multi, 0x1801).flags & kParamHidden, kParamHidden);
    rig.Multi()[88] = 0;
    // IFX2's type is one slot further, at 88 + 76 = 164. Being double-size, it caps IFX1 at 120
    // and hides IFX3.
    rig.Multi()[88 + 76] = 125;
    EXPECT_EQ(Row(rig.multi, 0x1800).maximum, 120);
    EXPECT_EQ(Row(rig.multi, 0x1802).flags & kParamHidden, kParamHidden);
}

// "Off" follows the last bus in the editor but has a code of its own on the wire. Chain
// destinations count from the slot after the chaining one: IFX1 into IFX5 is 5 - 2 = 3, IFX3 into
// IFX5 is 5 - 4 = 1.
TEST(CombiMultiWire, BusAndChainCodesBothWays) {
    Rig rig;
    struct Case {
        W35807::ISoundSection* owner;
        std::int32_t id;
        std::int32_t stored; // as the editor shows it
        std::int32_t wire;   // as the instrument gets it
    } cases[] = {
        {&rig.combi, 0x190F, 1, 7},  {&rig.combi, 0x190F, 0, 0}, // IFX1 bus "Off"
        {&rig.combi, 0x092F, 6, 12}, {&rig.combi, 0x092F, 3, 3}, // timbre 0 drum kit bus 1
        {&rig.combi, 0x0A2B, 7, 13}, {&rig.combi, 0x0A2B, 2, 2}, // timbre 1 bus select
        {&rig.combi, 0x192D, 4, 1},  {&rig.combi, 0x192C, 5, 3}, // chain destinations
        {&rig.combi, 0x192E, 5, 1},  {&rig.multi, 0x182D, 3, 0},
        {&rig.multi, 0x180F, 1, 7},  {&rig.multi, 0x082F, 6, 12},
    };
    for (const Case& c : cases) {
        rig.host.link.Clear();
        W35807::ISection* section = nullptr;
        // Some ids belong to a timbre or track and not to the owner, so the section that holds the
        // row is looked up first.
        c.owner->FindSubSection(c.id, &section);
        section->SetValue(c.id, c.stored);
        // The first argument of a message names the mode: 0 for the combination, 4 for the multi.
        const std::int32_t mode = c.owner == &rig.multi ? 4 : 0;
        EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{{mode, c.id, c.wire}}))
            << std::hex << c.id;
        // Zeroing without sending makes sure that the value found below comes from the received
        // change and not from the write above.
        section->SetValueEx(c.id, 0, 0, 0);
        if (c.owner == &rig.combi)
            rig.combi.ApplyRemoteParamChange(c.id, c.wire, kOriginRemote);
        else
            rig.multi.ApplyRemoteParamChange(c.id, c.wire, kOriginRemote);
        EXPECT_EQ(section->GetValueUnclamped(c.id), c.stored) << std::hex << c.id;
        EXPECT_EQ(rig.Sent().size(), 1u);
    }
    // Any received bus code above the list's last entry means "Off".
    rig.combi.ApplyRemoteParamChange(0x092F, 9, kOriginRemote);
    // 9 is neither a bus of this list nor the regular code 12, yet it reads as entry 6, "Off".
    EXPECT_EQ(rig.combi.GetTimbreList()->Get(0)->GetValueUnclamped(0x092F), 6);
}

TEST(Timbres, SoloLivesOutsideTheRecord) {
    Rig rig;
    W35807::ISection* timbre3 = rig.combi.GetTimbreList()->Get(2);
    timbre3->AddSink(&rig.sink);
    // A copy of the whole 1980-byte record; Solo is sent and notified like other values but must
    // leave no trace in the stored data.
    const std::vector<std::uint8_t> before(rig.Combi(), rig.Combi() + 1980);

    EXPECT_EQ(timbre3->SetValue(0x0B22, 1), 1);

    EXPECT_EQ(timbre3->GetValue(0x0B22), 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{{0, 0x0B22, 1}}));
    EXPECT_EQ(std::vector<std::uint8_t>(rig.Combi(), rig.Combi() + 1980), before);
    const std::size_t events = rig.sink.events.size();
    // The reset clears Solo without notifying, so a view that shows it has to be refreshed by the
    // caller.
    static_cast<CCombiPlaySectionImpl&>(rig.combi).Parts().ResetFlags();
    EXPECT_EQ(timbre3->GetValue(0x0B22), 0);
    EXPECT_EQ(rig.sink.events.size(), events);
    timbre3->RemoveSink(&rig.sink);
}

// Ids whose low seven bits are 0 take the program row's path; one that no row
// has is refused like any absent id: nothing written, sent or notified.
TEST(Timbres, AbsentProgramLikeIdsAreRefusedSilently) {
    Rig rig;
    for (W35807::ISectionList* parts : {rig.combi.GetTimbreList(), rig.multi.GetTimbreList()}) {
        W35807::ISection* first = parts->Get(0);
        W35807::ISection* last = parts->Get(15);
        // Timbre ids start at 0x900 and track ids at 0x800. Adding 0x80 keeps the low seven bits
        // zero, and 0x900 + 0xF80 = 0x1880 does the same for the 16th part.
        const std::int32_t base = first == rig.combi.GetTimbreList()->Get(0) ? 0x900 : 0x800;
        first->AddSink(&rig.sink);
        last->AddSink(&rig.sink);
        rig.sink.events.clear();
        EXPECT_EQ(first->SetValue(base + 0x80, 5), 0);
        // Even the flags that override write protection do not help: there is no row to write to.
        EXPECT_EQ(last->SetValueEx(base + 0xF80, 5, kWriteAll | kWriteReadOnly, 0), 0);
        EXPECT_EQ(first->SetValueText(base + 0x80, "5"), "");
        EXPECT_TRUE(rig.sink.events.empty());
        EXPECT_TRUE(rig.Sent().empty());
        first->RemoveSink(&rig.sink);
        last->RemoveSink(&rig.sink);
    }
}

// The status value that opens the two bank rows is 3 for a timbre but 4 for a track, so the codes
// must not be shared between the two.
TEST(Timbres, RowsFollowStatusBusSelectAndProgramKind) {
    Rig rig;
    W35807::ISection* timbre = rig.combi.GetTimbreList()->Get(0);
    W35807::ISection* track = rig.multi.GetTimbreList()->Get(0);
    struct Case {
        W35807::ISection* part;
        std::int32_t base;
        std::int32_t status;
        bool bankRowsEnabled;
    } cases[] = {{timbre, 0x900, 2, false},
                 {timbre, 0x900, 3, true},
                 {track, 0x800, 3, false},
                 {track, 0x800, 4, true}};
    for (const Case& c : cases) {
        c.part->SetValueEx(c.base + 3, c.status, 0, 0);
        for (std::int32_t id : {c.base + 5, c.base + 6})
            EXPECT_EQ((Row(*c.part, id).flags & kDisabled) == 0, c.bankRowsEnabled)
                << std::hex << id << " " << c.status;
    }
    // "DKit" of a part that plays a normal program reads as "L/R".
    EXPECT_EQ(timbre->GetValue(0x092B), 1);
    EXPECT_EQ(timbre->GetValueUnclamped(0x092B), 0);
    EXPECT_EQ(Row(*timbre, 0x092C).flags & kDisabled, kDisabled);
    // A drum program: DKit stays, and only the kit buses its keys use are enabled.
    rig.MakeDrumProgram(5, 3);
    // Key 40 uses bus 2, so 0x0930 is enabled while 0x092F, bus 1, which no assigned key uses,
    // stays disabled.
    rig.AssignKey(3, 40, 0, 2);
    timbre->SetValueEx(0x0900, 5, 0, 0);
    EXPECT_EQ(timbre->GetValue(0x092B), 0);
    EXPECT_EQ(Row(*timbre, 0x0930).flags & kDisabled, 0u); // bus 2
    EXPECT_EQ(Row(*timbre, 0x092F).flags & kDisabled, kDisabled);
    // Once the bus select leaves "DKit", the kit buses have no effect, so even the one in use is
    // disabled.
    timbre->SetValueEx(0x092B, 1, 0, 0);
    EXPECT_EQ(Row(*timbre, 0x0930).flags & kDisabled, kDisabled);
    // The row fill reads the stored program: the current program is untouched.
    const std::vector<std::uint8_t> current(rig.host.image.begin() + L::kCurrentProgramOffset,
                                            rig.host.image.begin() + L::kCurrentProgramOffset +
                                                2140);
    // Back to "DKit", so that filling the next row has to look into the kit of the program again.
    timbre->SetValueEx(0x092B, 0, 0, 0);
    Row(*timbre, 0x0931);
    EXPECT_TRUE(std::equal(current.begin(), current.end(),
                           rig.host.image.begin() + L::kCurrentProgramOffset));
    // The time rows follow the note switch.
    timbre->SetValue(0x0911, 1);
    // With the note switch at 1 one time row is disabled and the other is open.
    EXPECT_EQ(Row(*timbre, 0x090F).flags & kDisabled, kDisabled);
    EXPECT_EQ(Row(*timbre, 0x0910).flags & kDisabled, 0u);
}

TEST(Timbres, ControllerFilter) {
    Rig rig;
    auto* timbre = static_cast<CTimbreStdSectionImpl*>(rig.combi.GetTimbreList()->Get(0));
    // Builds the controller bits from the filter rows; the argument is the id at which this
    // timbre's rows start.
    timbre->PackFilterBits(0x900);
    EXPECT_FALSE(timbre->IsControllerEnabled(7));
    timbre->SetValue(0x0920, 1); // pass every controller that is not filtered
    EXPECT_TRUE(timbre->IsControllerEnabled(7));
    // These controllers have filter rows of their own, which are still off, so the row for
    // everything else does not let them pass.
    for (int c : {1, 2, 16, 64, 65})
        EXPECT_FALSE(timbre->IsControllerEnabled(c)) << c;
    // 96 stays blocked even while the row for all unfiltered controllers is on.
    EXPECT_FALSE(timbre->IsControllerEnabled(96));
    // SW1 as "SW1 Mod." stands for controller 80, as "Portamento SW" for 65,
    // whose bit then follows the portamento filter switch.
    rig.combi.SetValueEx(0x0106, 1, 0, 0);
    timbre->SetValueEx(0x0920, 0, 0, 0);
    timbre->SetValue(0x091C, 1);
    EXPECT_TRUE(timbre->IsControllerEnabled(80));
    rig.combi.SetValueEx(0x0106, 2, 0, 0);
    // The switch's own filter is still on from above, yet controller 65 is blocked: the portamento
    // row decides alone.
    timbre->SetValue(0x0917, 0);
    EXPECT_FALSE(timbre->IsControllerEnabled(65));
    timbre->SetValue(0x0917, 1);
    EXPECT_TRUE(timbre->IsControllerEnabled(65));
    // The global foot pedal assignment names its controller.
    rig.global.bytes[1] = 1; // "Expression (CC#11)"
    timbre->SetValue(0x091F, 1);
    EXPECT_TRUE(timbre->IsControllerEnabled(11));
    timbre->SetValue(0x091F, 0);
    EXPECT_FALSE(timbre->IsControllerEnabled(11));
}

// A note under category control must be a key of its instrument group in the new kit. Group 0 has
// keys 35 and 36, so 40 moves to 36; the snare's 50 stays because its category switch is off.
TEST(DrumTrack, NewDrumProgramOfTheLastPartRefitsTheNotes) {
    Rig rig;
    rig.MakeDrumProgram(5, 3);
    rig.AssignKey(3, 35, 0);
    rig.AssignKey(3, 36, 0);
    rig.combi.SetValueEx(0x0802, 40, 0, 0); // Kick note
    rig.combi.SetValueEx(0x0803, 1, 0, 0);  // Kick by category
    rig.combi.SetValueEx(0x0804, 50, 0, 0); // Snare 1 note, category off
    rig.combi.AddSink(&rig.sink);

    // SetValue on the 16th timbre starts the re-fit, although the notes are rows of the
    // combination and not of the timbre.
    rig.combi.GetTimbreList()->Get(15)->SetValue(0x1800, 5);

    EXPECT_EQ(rig.combi.GetValueUnclamped(0x0802), 36);
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x0804), 50);
    std::vector<std::int32_t> infos;
    for (const auto& e : rig.sink.events)
        if (e.code == 2)
            infos.push_back(e.id);
    // One range notice for each of the 12 note rows, changed or not: 0x0802, 0x0804 and so on up
    // to 0x0818. The odd ids between them are the category switches.
    ASSERT_EQ(infos.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(infos[static_cast<std::size_t>(i)], 0x0802 + 2 * i);
    // Only the program change was sent.
    EXPECT_EQ(rig.Sent().size(), 1u);
    // The note row's range is the group's keys; all keys without the category.
    EXPECT_EQ(Row(rig.combi, 0x0802).minimum, 35);
    // Both ends come from the keys assigned to the group, the lowest 35 and the highest 36.
    EXPECT_EQ(Row(rig.combi, 0x0802).maximum, 36);
    rig.combi.SetValueEx(0x0803, 0, 0, 0);
    EXPECT_EQ(Row(rig.combi, 0x0802).maximum, 127);
    // This switch is inverted: 1 turns the drum track off and 0 turns it on.
    rig.combi.SetValueEx(0x010E, 1, 0, 0); // drum track off
    EXPECT_EQ(Row(rig.combi, 0x0802).flags & kDisabled, kDisabled);
    rig.combi.RemoveSink(&rig.sink);

    // The multi's track 16 does the same with its own rows.
    rig.multi.SetValueEx(0x0702, 40, 0, 0);
    rig.multi.SetValueEx(0x0703, 1, 0, 0);
    rig.multi.GetTimbreList()->Get(15)->SetValue(0x1700, 5);
    EXPECT_EQ(rig.multi.GetValueUnclamped(0x0702), 36);
    EXPECT_EQ(Row(rig.multi, 0x0702).minimum, 35);
    rig.multi.SetValueEx(0x000B, 1, 0, 0);
    EXPECT_EQ(Row(rig.multi, 0x0702).flags & kDisabled, kDisabled);
}

// The part holds program 2, which is no drum program, so switching on moves it to 9, the only one
// there is.
TEST(DrumTrack, SwitchingItOnGivesTheLastPartADrumProgram) {
    Rig rig;
    rig.MakeDrumProgram(9, 0);
    rig.combi.SetValueEx(0x010E, 1, 0, 0);
    W35807::ISection* timbre16 = rig.combi.GetTimbreList()->Get(15);
    timbre16->SetValueEx(0x1800, 2, 0, 0); // A002, a normal program
    rig.combi.SetValue(0x010E, 0);
    EXPECT_EQ(timbre16->GetValue(0x1800), 9);
    // The switch alone is sent; the program chosen along with it causes no parameter change.
    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{{0, 0x010E, 0}}));
    // A drum program stays.
    rig.MakeDrumProgram(3, 0);
    timbre16->SetValueEx(0x1800, 3, 0, 0);
    rig.combi.SetValueEx(0x010E, 1, 0, 0);
    rig.combi.SetValue(0x010E, 0);
    EXPECT_EQ(timbre16->GetValue(0x1800), 3);
    // The multi's track 16 likewise.
    W35807::ISection* track16 = rig.multi.GetTimbreList()->Get(15);
    track16->SetValueEx(0x1700, 2, 0, 0);
    rig.multi.SetValueEx(0x000B, 1, 0, 0);
    rig.multi.SetValue(0x000B, 0);
    // Kept state matters here: the multi reads the same stored programs, and with 3 and 9 now drum
    // programs track 16 goes from 2 to 3.
    EXPECT_EQ(track16->GetValue(0x1700), 3);
}

// The drum track's program is the one the 16th part's program row holds,
// although that row belongs to the part and not to the owner's own table.
TEST(DrumTrack, ProgramOfTheDrumTrackIsReadFromTheLastPart) {
    Rig rig;
    // The row holds bank and number in one value: 2 * 128 + 5 = 261 must come back as bank 2,
    // number 5.
    rig.combi.GetTimbreList()->Get(15)->SetValueEx(0x1800, 2 * 128 + 5, 0, 0);
    rig.multi.GetTimbreList()->Get(15)->SetValueEx(0x1700, 1 * 128 + 7, 0, 0);
    rig.combi.SetValueEx(0x010E, 0, 0, 0);
    rig.multi.SetValueEx(0x000B, 0, 0, 0);
    // The second argument is the mode, 0 for the combination and 4 for the multi; each asks its
    // own 16th part.
    EXPECT_EQ((SoundRef{2, 5}), GetDrumTrackProgram(&rig.host, 0));
    EXPECT_EQ((SoundRef{1, 7}), GetDrumTrackProgram(&rig.host, 4));
    rig.combi.SetValueEx(0x010E, 1, 0, 0);
    rig.multi.SetValueEx(0x000B, 1, 0, 0);
    // With the drum track off there is no program to report, although the part's row still holds
    // one.
    EXPECT_EQ(kNoSoundRef, GetDrumTrackProgram(&rig.host, 0));
    EXPECT_EQ(kNoSoundRef, GetDrumTrackProgram(&rig.host, 4));
}

TEST(CombiRules, SwitchAssignmentAndModeEntry) {
    Rig rig;
    // Switches the state on first, with the flag for read-only rows, so that its reset below can
    // be seen.
    rig.combi.SetValueEx(0x0108, 1, kWriteReadOnly, 0);
    rig.combi.AddSink(&rig.sink);
    rig.combi.SetValue(0x0106, 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{{0, 0x0106, 1}}));
    // A new assignment clears the switch's state, because an "on" left over from the old function
    // would act on the new one. The reset is announced as a row notice for 0x0108 and not sent.
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x0108), 0);
    ASSERT_EQ(rig.sink.events.size(), 2u);
    EXPECT_EQ(rig.sink.events[0].code, 3);
    EXPECT_EQ(rig.sink.events[1].code, 2);
    EXPECT_EQ(rig.sink.events[1].id, 0x0108);
    rig.combi.RemoveSink(&rig.sink);

    // Entering combination mode from program mode restarts the drum track's
    // wait; a switch between the combination modes leaves it.
    rig.combi.SetValueEx(0x050A, 1, 0, 0);
    // The first number is the mode left and the second the mode entered: 1 to 0 stays within the
    // combination modes, 2 to 0 comes from program mode.
    ModeChange fromCombi1{1, 0, 1};
    rig.combi.Refresh(&fromCombi1);
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x050A), 1);
    ModeChange fromProgram{2, 0, 1};
    rig.combi.Refresh(&fromProgram);
    EXPECT_EQ(rig.combi.GetValueUnclamped(0x050A), 0);

    rig.multi.SetValueEx(0x040A, 1, 0, 0);
    // For the multi the rule is the same: 4 to 4 is no entry and keeps the wait, 0 to 4 restarts
    // it.
    ModeChange seqToSeq{4, 4, 1};
    rig.multi.Refresh(&seqToSeq);
    EXPECT_EQ(rig.multi.GetValueUnclamped(0x040A), 1);
    ModeChange combiToSeq{0, 4, 1};
    rig.multi.Refresh(&combiToSeq);
    EXPECT_EQ(rig.multi.GetValueUnclamped(0x040A), 0);
}

TEST(CombiRules, ArpeggiatorRanges) {
    Rig rig;
    rig.combi.SetValueEx(0x0300, 3, 0, 0);
    // The upper limit of this row depends on the pattern chosen: 100 with pattern 3, 101 with
    // pattern 5.
    EXPECT_EQ(Row(rig.combi, 0x0303).maximum, 100);
    rig.combi.SetValueEx(0x0300, 5, 0, 0);
    EXPECT_EQ(Row(rig.combi, 0x0303).maximum, 101);
    EXPECT_EQ(Row(rig.combi, 0x0300).type, kParamSelector);
    rig.combi.SetValueEx(0x030B, 100, 0, 0);
    rig.combi.SetValueEx(0x030C, 60, 0, 0);
    // The two rows limit each other so that they cannot cross: 0x030B may go down to the 60 of
    // 0x030C, and that one up to 100.
    EXPECT_EQ(Row(rig.combi, 0x030B).minimum, 60);
    EXPECT_EQ(Row(rig.combi, 0x030C).maximum, 100);
    rig.combi.AddSink(&rig.sink);
    rig.combi.SetValue(0x030C, 50);
    ASSERT_EQ(rig.sink.events.size(), 2u);
    // Moving one limit changes the other's range, so a row notice for 0x030B must follow the value
    // notice, or its view would keep the old minimum.
    EXPECT_EQ(rig.sink.events[1].code, 2);
    EXPECT_EQ(rig.sink.events[1].id, 0x030B);
    rig.combi.RemoveSink(&rig.sink);
}

// The tempo is kept in the local row, the current multi and the song's entry, low byte first at
// 1236 in the last two. 15000 is 0x3A98, stored as 0x98, 0x3A.
TEST(Multi, LocalTempoMirrorsIntoTheSongAndTheTempoRow) {
    Rig rig;
    rig.host.image[L::kCurrentMultiRefOffset + 1] = 3; // current song
    std::uint8_t* song = rig.host.image.data() + L::kSeqEntriesOffset + L::kSeqEntrySize * 3;
    // The first two bytes of the multi serve as markers: the local rows are not part of this
    // record, so writing one must not touch its start.
    rig.Multi()[0] = 'N';
    rig.Multi()[1] = 'm';
    rig.multi.AddSink(&rig.sink);

    rig.multi.SetValue(0x2301, 15000);

    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{{4, 0x2301, 15000}}));
    EXPECT_EQ(rig.multi.GetValue(0x2301), 15000);
    EXPECT_EQ(song[1236] | (song[1237] << 8), 15000);
    EXPECT_EQ(rig.multi.GetValue(0x0100), 15000);
    EXPECT_EQ(rig.Multi()[1236] | (rig.Multi()[1237] << 8), 15000);
    EXPECT_EQ(rig.Multi()[0], 'N');
    EXPECT_EQ(rig.Multi()[1], 'm');
    bool tempoRowNotified = false;
    for (const auto& e : rig.sink.events)
        tempoRowNotified |= e.code == 3 && e.id == 0x0100;
    EXPECT_TRUE(tempoRowNotified);
    rig.multi.RemoveSink(&rig.sink);

    // A refresh takes the song's tempo back.
    song[1236] = 0x10;
    song[1237] = 0x27; // 10000
    // Only the song's bytes were changed, so 10000 can reach the local row through the refresh
    // alone.
    rig.multi.Refresh(nullptr);
    EXPECT_EQ(rig.multi.GetValue(0x2301), 10000);
}

// Tracks are shown from 1 and stored from 0, so the typed "5" becomes 4. This path sends the
// current multi in one piece instead of a single change and gives no value notice for the row.
TEST(Multi, TypedTrackSendsTheWholeMulti) {
    Rig rig;
    rig.host.playMode = 4;
    rig.multi.AddSink(&rig.sink);
    const std::string text = rig.multi.SetValueTextEx(0x2300, "5", kWriteTransmit, 0);
    EXPECT_EQ(rig.multi.GetValue(0x2300), 4);
    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<std::int64_t>>{}));
    for (const auto& e : rig.sink.events)
        EXPECT_FALSE(e.code == 3 && e.id == 0x2300);
    const auto multis = rig.host.link.Calls("SendCurrentMulti");
    ASSERT_EQ(multis.size(), 1u);
    EXPECT_EQ(multis[0].bytes.size(), 1980u);
    rig.multi.RemoveSink(&rig.sink);

    // A plain track change reaches the song entry.
    rig.host.image[L::kCurrentMultiRefOffset + 1] = 0;
    rig.multi.SetValue(0x2300, 7);
    // The entry keeps the track behind its 1980-byte copy of the multi, at byte 1981.
    EXPECT_EQ(rig.host.image[L::kSeqEntriesOffset + 1981], 7);
}

// These sixteen text rows share bytes with the step data, so a write through them would overwrite
// steps. Text writes answer an empty string and value writes 0, whichever write flags are passed.
TEST(Multi, OverlayTextRowsNeverWriteTheStepBytes) {
    Rig rig;
    // The varying filling makes a stray write visible; the range compared, 726 to 1235, reaches
    // beyond it on both sides.
    for (int i = 0; i < 264; ++i)
        rig.Multi()[960 + i] = static_cast<std::uint8_t>(i);
    const std::vector<std::uint8_t> steps(rig.Multi() + 726, rig.Multi() + 1236);
    for (std::uint32_t id = 0xFFFF0005u; id <= 0xFFFF0014u; ++id) {
        EXPECT_EQ(rig.multi.SetValueText(Id(id), "Overwritten name"), "");
        EXPECT_EQ(rig.multi.SetValueTextEx(Id(id), "X", 0x80FF, 0), "");
        EXPECT_EQ(rig.multi.SetValueEx(Id(id), 5, 0x80FF, 0), 0);
        EXPECT_EQ(Row(rig.multi, Id(id)).flags & kParamReadOnly, kParamReadOnly);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(rig.Multi() + 726, rig.Multi() + 1236), steps);
    EXPECT_TRUE(rig.Sent().empty());
    // The step rows themselves stay writable.
    rig.multi.SetValueEx(0x071A + 3 * 30, 64, 0, 0);
    EXPECT_EQ(rig.multi.GetValueUnclamped(0x071A + 3 * 30), 64);
}

TEST(Multi, TrackOperations) {
    Rig rig;
    W35807::ISection* track2 = rig.multi.GetTimbreList()->Get(2);
    track2->SetValueEx(0x0A00, 228, 0, 0);
    rig.multi.SetTrackProgramNumber(2, 5);
    // Setting the number keeps the bank: 228 is bank 1, number 100, and becomes 128 + 5 = 133.
    EXPECT_EQ(track2->GetValue(0x0A00), 133);
    rig.multi.SetTrackProgram(0, SoundRef{3, 200});
    // The number wraps within its bank and does not run on into the next one: 200 - 128 = 72, and
    // 3 * 128 + 72 = 456.
    EXPECT_EQ(rig.multi.GetTimbreList()->Get(0)->GetValue(0x0800), 456);
    // Tracks end at 15, and -1 tells the caller that there is no channel.
    EXPECT_EQ(rig.multi.GetTrackChannel(16), -1);
    track2->SetValueEx(0x0A04, 9, 0, 0);
    EXPECT_EQ(rig.multi.GetTrackChannel(2), 9);
    // These operations change the stored multi without sending, so a caller that wants the
    // instrument to follow has to send it.
    EXPECT_TRUE(rig.Sent().empty());
}

} // namespace
