// Note names, scale tables, tempo and drum-track state, effect masks, port
// labels, the popup menu call and the drum instrument groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModelWorld.h"
#include "model/DrumInstrumentGroups.h"
#include "model/EffectTypeMasks.h"
#include "model/MidiDeviceNames.h"
#include "model/NoteNames.h"
#include "model/PopupMenu.h"
#include "model/ScaleTables.h"
#include "model/SoundStateHelpers.h"

using model_world::World;

namespace {

// Pins the answers of free helper functions, first with plain calls and later over a fake
// synthesizer. The SynthStateTest cases share one World: they set the host's mode, section
// pointers and raw image bytes, call a helper with the synth pointer, then check the result or the
// writes a section logged. Most tests also probe the edges, such as an index one past the end, a
// null pointer or a mode without the parameter. The drum key cases build a raw kit record by hand.
TEST(NoteNamesTest, NamesAndLookups) {
    EXPECT_EQ(128, GetNoteNameCount());
    EXPECT_STREQ("C-1", GetNoteNameTable()[0]);
    // Note = 12 x (octave + 1) + semitone, so 60 is C in octave 4 and 127 = 10 x 12 + 7 is G9. The
    // notes just outside 0 to 127 give an empty name.
    const struct {
        int note;
        const char* name;
    } cases[] = {{0, "C-1"}, {1, "C#-1"}, {11, "B-1"}, {12, "C0"},
                 {60, "C4"}, {127, "G9"}, {128, ""},   {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, GetNoteName(c.note));
        // An empty name stands for a note out of range and has no note to go back to, so the round
        // trip is tried for real names alone.
        if (c.name[0] != '\0') {
            EXPECT_EQ(c.note, FindNoteByName(c.name));
        }
    }
    // The lookup is case sensitive: "C4" gives 60 above, "c4" is unknown.
    EXPECT_EQ(-1, FindNoteByName("c4"));
    EXPECT_EQ(-1, FindNoteByName(""));
    EXPECT_EQ(-1, FindNoteByName(nullptr));
}

// The first check relies on multiplying before dividing and on C++ truncating toward zero: -5120 /
// 330 is about -15.5 and becomes -15, not -16.
TEST(ScaleTablesTest, PureOffsetsPresetsAndStretch) {
    // The scale copy of Pure Major in key D: note E is ((5 - 45) x 128) / 330.
    EXPECT_EQ(-15, (GetPureMajorOffset(4) - GetPureMajorKeyOffset(2)) * 128 / 330);
    EXPECT_EQ(85, GetPureMajorOffset(10));
    EXPECT_EQ(125, GetPureMinorOffset(1));
    EXPECT_EQ(85, GetPureMinorKeyOffset(11));
    // Presets 3 and 8 have an offset table, but their neighbours 2 and 9 give null, so the result
    // can't be indexed without a check.
    EXPECT_EQ(nullptr, GetPresetScaleOffsets(2));
    EXPECT_EQ(nullptr, GetPresetScaleOffsets(9));
    EXPECT_EQ(-52, GetPresetScaleOffsets(3)[11]);
    EXPECT_EQ(35, GetPresetScaleOffsets(8)[9]);
    const std::int8_t* stretch = GetStretchTuningTable();
    EXPECT_EQ(-12, stretch[0]);
    EXPECT_EQ(-3, stretch[39]);
    EXPECT_EQ(-2, stretch[44]);
    // The table is not strictly rising: it reaches 0 at note 61 and drops back to -1 at note 62
    // before it goes positive.
    EXPECT_EQ(0, stretch[61]);
    EXPECT_EQ(-1, stretch[62]);
    EXPECT_EQ(1, stretch[76]);
    EXPECT_EQ(2, stretch[77]);
    EXPECT_EQ(14, stretch[125]);
    EXPECT_EQ(15, stretch[127]);
}

// Each test gets a fresh World, so values, writes and cleared section pointers don't carry over.
// The world member must stay declared before synth, whose initializer reads it.
class SynthStateTest : public ::testing::Test {
protected:
    World world;
    W35807::IRemoteSynth* synth = world.synth();
};

// The mode picks both the parameter id and the section that holds it. SetTempo limits the value to
// 4000 to 30000 before it writes, and without a usable section it writes nothing while GetTempo
// gives -1.
TEST_F(SynthStateTest, TempoFollowsTheModeAndIsLimited) {
    const struct {
        int mode;
        int id;
        model_world::ValueSection* section;
    } cases[] = {{0, 512, &world.combi},
                 {1, 512, &world.combi},
                 {2, 1536, &world.progPlay},
                 {3, 1536, &world.progPlay},
                 {4, 8961, &world.multi},
                 {8, -1, nullptr},
                 {6, -1, nullptr}};
    for (const auto& c : cases) {
        world.host.mode = static_cast<std::uint8_t>(c.mode);
        // Starts at a section that no case expects, so a null result shows that the call cleared
        // the pointer and did not just leave it alone.
        W35807::ISection* section = &world.global;
        EXPECT_EQ(c.id, GetTempoParamId(synth, &section)) << c.mode;
        EXPECT_EQ(static_cast<W35807::ISection*>(c.section), section) << c.mode;
    }

    world.host.mode = 2;
    world.progPlay.values[1536] = 12345;
    EXPECT_EQ(12345, GetTempo(synth));
    const struct {
        int in, out;
    } limits[] = {{35000, 30000}, {100, 4000}, {4000, 4000}, {30000, 30000}, {12000, 12000}};
    for (const auto& l : limits) {
        SetTempo(synth, l.in);
        EXPECT_EQ(l.out, world.progPlay.values[1536]) << l.in;
        // The tempo must go out with the full set of write flags, as a plain SetValue would send
        // it.
        EXPECT_EQ(static_cast<std::uint32_t>(kWriteAll), world.progPlay.writes.back().flags);
    }
    // Mode 8 has no tempo parameter. The count of writes is taken first so that a stray write to
    // the program section would show below.
    world.host.mode = 8;
    const std::size_t writes = world.progPlay.writes.size();
    SetTempo(synth, 9000);
    EXPECT_EQ(-1, GetTempo(synth));
    world.host.mode = 4;
    // Mode 4 does have a tempo parameter, but its section is now gone, which has to end the same
    // way as a mode without one.
    world.host.multiSection = nullptr;
    SetTempo(synth, 9000);
    EXPECT_EQ(-1, GetTempo(synth));
    EXPECT_EQ(writes, world.progPlay.writes.size());
    EXPECT_TRUE(world.multi.writes.empty());
}

// Mode 1 has a tempo but no drum track switch, and there a pattern counts as selected. In the
// modes with a switch, the pattern counts as selected once its parameter is nonzero. The section
// output may be null.
TEST_F(SynthStateTest, DrumTrackAndPatternByMode) {
    world.host.mode = 1;
    W35807::ISection* section = nullptr;
    EXPECT_EQ(-1, GetDrumTrackSwitchParam(synth, &section));
    EXPECT_EQ(512, GetTempoParamId(synth, nullptr));
    EXPECT_TRUE(IsDrumPatternSelected(synth, nullptr));
    const struct {
        int mode, switchId, patternId;
        model_world::ValueSection* section;
    } cases[] = {{0, 1290, 1281, &world.combi},
                 {2, 522, 513, &world.progPlay},
                 {4, 1034, 1025, &world.multi}};
    for (const auto& c : cases) {
        world.host.mode = static_cast<std::uint8_t>(c.mode);
        EXPECT_EQ(c.switchId, GetDrumTrackSwitchParam(synth, &section));
        EXPECT_EQ(static_cast<W35807::ISection*>(c.section), section);
        EXPECT_FALSE(IsDrumPatternSelected(synth, &section));
        c.section->values[c.patternId] = 3;
        EXPECT_TRUE(IsDrumPatternSelected(synth, nullptr));
    }
    // The mode still has a switch id, but without its section the answer is -1.
    world.host.progPlaySection = nullptr;
    world.host.mode = 2;
    EXPECT_EQ(-1, GetDrumTrackSwitchParam(synth, &section));
}

// The favorite's bytes name a stored sound, and the state is read from that sound's record in the
// image or the GM data, not from the sections.
TEST_F(SynthStateTest, FavoriteSoundState) {
    EXPECT_EQ(4000, GetFavoriteTempo(synth)); // no current favorite
    EXPECT_FALSE(IsFavoriteDrumTrackOn(synth));
    std::uint8_t* fav = world.Favorite(0);
    // The current entry points straight into the image, so the byte changes below take effect
    // without selecting it again.
    world.favorites.current = fav;
    fav[1] = 0; // combination, bank 7 reads as bank U
    fav[2] = 7;
    fav[3] = 4;
    std::uint8_t* combi = world.Combi(2, 4);
    // The tempo is stored low byte first: 0x30 + 0x75 x 256 = 30000.
    combi[1236] = 0x30;
    combi[1237] = 0x75; // 30000
    combi[655] = 0x10;
    combi[1240] = 0x01;
    EXPECT_EQ(30000, GetFavoriteTempo(synth));
    EXPECT_TRUE(IsFavoriteDrumTrackOn(synth));
    EXPECT_TRUE(IsFavoriteArpeggiatorOn(synth));
    // The combination still has its bits set, so this byte alone turns both answers off.
    fav[0] = 1; // external MIDI
    EXPECT_FALSE(IsFavoriteDrumTrackOn(synth));
    EXPECT_FALSE(IsFavoriteArpeggiatorOn(synth));
    fav[0] = 0;
    fav[1] = 1; // program g(d) 4: nothing set
    fav[2] = 15;
    // The GM record is all zero, and its tempo comes back as 0: a stored tempo is not raised to
    // the lower limit that SetTempo applies.
    EXPECT_EQ(0, GetFavoriteTempo(synth));
    EXPECT_FALSE(IsFavoriteArpeggiatorOn(synth));
    fav[2] = 16; // no such program bank
    // A favorite that names a missing bank falls back to 8000, unlike the 4000 given when there is
    // no current favorite.
    EXPECT_EQ(8000, GetFavoriteTempo(synth));

    EXPECT_FALSE(IsSynthStatusActive(synth));
    const struct {
        std::uint8_t clock;
        bool active;
    } clocks[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& c : clocks) {
        world.host.SetStatusByte(c.clock);
        EXPECT_EQ(c.active, IsSynthStatusActive(synth)) << int(c.clock);
    }
}

// A mask has one byte for each effect type, indexed by type number. The same slot has a different
// parameter id in each mode, yet the lookup returns the same table for all three.
TEST(EffectMasksTest, SlotsAllowTheirTypes) {
    const std::uint8_t* ifx5 = FindParamBlockMask(2, 0x0A04);
    ASSERT_NE(nullptr, ifx5);
    EXPECT_EQ(1, ifx5[61]);
    EXPECT_EQ(0, ifx5[62]);
    for (int t = 121; t <= 134; ++t)
        EXPECT_EQ(0, ifx5[t]) << t;
    EXPECT_EQ(nullptr, FindParamBlockMask(2, 0x2000));
    EXPECT_EQ(nullptr, FindParamBlockMask(2, -1));

    // Adding up the bytes counts the allowed types only while each entry is 0 or 1.
    auto allowed = [](const std::uint8_t* mask) {
        int n = 0;
        for (int t = 0; t < kEffectTypeMaskSize; ++t)
            n += mask[t];
        return n;
    };
    // The combination id is the program id + 0x0F00 and the sequencer id is the program id +
    // 0x0E00: 0x0A00 gives 0x1900 and 0x1800.
    const struct {
        int id; // program ids; combination and sequencer use theirs
        int combi, seq;
        int count;
        int lastType;
    } slots[] = {
        {0x0A00, 0x1900, 0x1800, 64 + 11, 131}, {0x0A02, 0x1902, 0x1802, 62 + 10, 130},
        {0x0A04, 0x1904, 0x1804, 62, 61},       {0x1000, 0x1F00, 0x1E00, 88 + 14, 134},
        {0x1001, 0x1F01, 0x1E01, 121, 120},
    };
    for (const auto& s : slots) {
        for (auto [mode, id] : {std::pair<int, int>{2, s.id}, {0, s.combi}, {4, s.seq}}) {
            const std::uint8_t* mask = FindParamBlockMask(mode, id);
            ASSERT_NE(nullptr, mask) << mode << " " << id;
            EXPECT_EQ(s.count, allowed(mask));
            EXPECT_EQ(1, mask[s.lastType]);
            // Compares addresses, not contents: the modes must share one mask.
            EXPECT_EQ(mask, FindParamBlockMask(2, s.id));
        }
    }
    // An id counts only in its own mode, so a program id is unknown in combination mode.
    EXPECT_EQ(nullptr, FindParamBlockMask(0, 0x0A00));
}

// Numbers run over the entries with the same first field as the system ports, not over list
// positions: b is third in the list but becomes #2. With a single such port the number is dropped,
// and a device that is not in the list gets an empty name.
TEST(MidiDeviceNamesTest, SystemPortsAreNumberedWhenThereAreSeveral) {
    const MidiDeviceDesc a{1, "Port", {0}};
    const MidiDeviceDesc b{1, "Port", {1}};
    const MidiDeviceDesc other{2, "Net", {0}};
    const MidiDeviceDesc absent{1, "Port", {7}};
    EXPECT_EQ("USB-MIDI", MakeUniqueMidiDeviceName({a}, a));
    EXPECT_EQ("USB-MIDI", MakeUniqueMidiDeviceName({a, other}, a));
    EXPECT_EQ("USB-MIDI #1", MakeUniqueMidiDeviceName({a, other, b}, a));
    EXPECT_EQ("USB-MIDI #2", MakeUniqueMidiDeviceName({a, other, b}, b));
    EXPECT_EQ("Unknown", MakeUniqueMidiDeviceName({a, other, b}, other));
    EXPECT_EQ("", MakeUniqueMidiDeviceName({a, b}, absent));
    EXPECT_EQ("", MakeUniqueMidiDeviceName({}, a));

    druve_test::FakeHostProxy host;
    host.midiInDevices = {a, b};
    host.midiOutDevices = {other};
    EXPECT_EQ(2, GetMidiInDeviceCount(&host));
    EXPECT_EQ(1, GetMidiOutDeviceCount(&host));
    EXPECT_EQ("Port", GetMidiInDeviceName(&host, 1));
    EXPECT_EQ("Net", GetMidiOutDeviceName(&host, 0));
    // An index equal to the count and a negative one both give an empty name.
    EXPECT_EQ("", GetMidiOutDeviceName(&host, 1));
    EXPECT_EQ("", GetMidiInDeviceName(&host, -1));
    EXPECT_EQ(0, GetMidiInDeviceCount(nullptr));
}

// Keeps the arguments of the last Track call and returns a preset answer, so no real menu is
// opened.
class MenuDouble : public IPopupMenu {
public:
    int answer = 0;
    int x = 0, y = 0;
    HWND window = nullptr;
    int Track(int px, int py, HWND w) override {
        x = px;
        y = py;
        window = w;
        return answer;
    }
};

TEST(PopupMenuTest, ShowForwardsToTrack) {
    MenuDouble menu;
    // A made-up handle that the double stores and the test compares, without using it as a window.
    HWND window = reinterpret_cast<HWND>(0x1234);
    for (int answer : {7, 0, -1}) {
        menu.answer = answer;
        EXPECT_EQ(answer, ShowPopupMenu(&menu, 10, 20, window));
    }
    EXPECT_EQ(10, menu.x);
    EXPECT_EQ(20, menu.y);
    EXPECT_EQ(window, menu.window);
    // A null menu gives 0, which a caller can't tell from a menu that answered 0.
    EXPECT_EQ(0, ShowPopupMenu(nullptr, 1, 2, window));
}

// Valid instruments are 0 to 11. Outside that range the group is -1 and the category is null, so a
// caller has to check before reading the name.
TEST(DrumGroupsTest, InstrumentTable) {
    EXPECT_EQ(6, GetDrumInstrumentGroup(11));
    EXPECT_STREQ("SFX", GetDrumInstrumentCategory(11)->name);
    EXPECT_STREQ("Kick", GetDrumInstrumentCategory(0)->name);
    EXPECT_EQ(2, GetDrumInstrumentGroup(4));
    EXPECT_EQ(-1, GetDrumInstrumentGroup(12));
    EXPECT_EQ(-1, GetDrumInstrumentGroup(-1));
    EXPECT_EQ(nullptr, GetDrumInstrumentCategory(12));
}

// The first and last keys span the assigned keys of the group, whatever key is asked for. Key 15
// is 5 away from both 10 and 20 and takes 20, while 14 takes 10. A key of -1 keeps the range but
// has no nearest key, and an empty group gives 0xFF throughout.
TEST(DrumGroupsTest, FindDrumGroupKeysNearestTiesGoUp) {
    struct Case {
        std::vector<int> keys; // assigned keys of group 3
        int key;
        int first, last, nearest;
    } cases[] = {
        {{10, 20}, 15, 10, 20, 20}, {{10, 20}, 14, 10, 20, 10},  {{0}, 5, 0, 0, 0},
        {{}, 5, 0xFF, 0xFF, 0xFF},  {{10, 20}, 20, 10, 20, 20},  {{10, 20, 30}, -1, 10, 30, 0xFF},
        {{40, 50}, 3, 40, 50, 40},  {{40, 50}, 127, 40, 50, 50},
    };
    for (const Case& c : cases) {
        // A kit is a 24-byte name and 128 keys of 68 bytes: 24 + 128 x 68 = 8728. Bytes 89 and 90
        // lie in key 0's part, and each further key adds 68.
        std::vector<std::uint8_t> kit(8728, 0);
        for (int k : c.keys) {
            kit[89 + 68 * k] = 1;
            kit[90 + 68 * k] = 3;
        }
        // Keys 12 and 13 are decoys. For key 14 they are 2 and 1 away, closer than the expected
        // 10, so the search must check both the assigned flag and the group.
        kit[89 + 68 * 12] = 0; // an unassigned key of the group
        kit[90 + 68 * 12] = 3;
        kit[89 + 68 * 13] = 1; // an assigned key of another group
        kit[90 + 68 * 13] = 4;
        const DrumKeyRange r = FindDrumGroupKeys(kit.data(), 3, c.key);
        EXPECT_EQ(3, r.group);
        EXPECT_EQ(c.first, r.first) << c.key;
        EXPECT_EQ(c.last, r.last) << c.key;
        EXPECT_EQ(c.nearest, r.nearest) << c.key;
    }
    const DrumKeyRange none = FindDrumGroupKeys(nullptr, 1, 5);
    EXPECT_EQ(0xFF, none.first);
}

TEST_F(SynthStateTest, ToneRowKitOfTheDrumTrackProgram) {
    // Program mode: parameter 0x0900 names A 9.
    world.progPlay.values[0x0900] = 9;
    world.MakeDrumProgram(0, 9, 150);
    const std::uint8_t* gmKits = GetGMDrumKits();
    // Kit 150 is the GM kit at index 6, so GM numbers start at 144. The result points into the GM
    // data and is not a copy.
    EXPECT_EQ(gmKits + 6 * 8728, GetToneRowKit(synth, 2));
    EXPECT_EQ((SoundRef{0, 9}), GetDrumTrackProgram(synth, 2));
    world.MakeDrumProgram(0, 9, 47);
    EXPECT_EQ(world.UserKit(47), GetToneRowKit(synth, 2));
    // Numbers just outside the two ranges: 48 follows the last user kit, 143 comes before the
    // first GM kit and 153 follows the last one.
    for (int kit : {48, 143, 153}) {
        world.MakeDrumProgram(0, 9, kit);
        EXPECT_EQ(nullptr, GetToneRowKit(synth, 2)) << kit;
    }
    world.MakeDrumProgram(0, 9, 0);
    world.Program(0, 9)[1288] = 1; // a double program has no kit
    EXPECT_EQ(nullptr, GetToneRowKit(synth, 2));
    // The value is bank x 128 + number. The world has program banks 0 to 15, so bank 17 can't be
    // found.
    world.progPlay.values[0x0900] = 17 * 128; // no such bank
    EXPECT_EQ(kNoSoundRef, GetDrumTrackProgram(synth, 2));

    // Combination: timbre 16's program while the drum track is on.
    world.combi.values[0x1800] = 4 * 128 + 2;
    world.MakeDrumProgram(4, 2, 3);
    EXPECT_EQ((SoundRef{4, 2}), GetDrumTrackProgram(synth, 0));
    EXPECT_EQ(world.UserKit(3), GetToneRowKit(synth, 0));
    // This parameter was 0 until now, as unset values read. At 1 the drum track has no program,
    // and so no kit either.
    world.combi.values[0x010E] = 1;
    EXPECT_EQ(kNoSoundRef, GetDrumTrackProgram(synth, 0));
    EXPECT_EQ(nullptr, GetToneRowKit(synth, 0));

    // Multi: track 16's program.
    world.multi.values[0x1700] = 4 * 128 + 2;
    EXPECT_EQ((SoundRef{4, 2}), GetDrumTrackProgram(synth, 4));
    world.multi.values[0x000B] = 1;
    EXPECT_EQ(kNoSoundRef, GetDrumTrackProgram(synth, 4));
    // A mode without a drum track gives no program, and a null synthesizer gives no kit.
    EXPECT_EQ(kNoSoundRef, GetDrumTrackProgram(synth, 8));
    EXPECT_EQ(nullptr, GetToneRowKit(nullptr, 2));
}

} // namespace
