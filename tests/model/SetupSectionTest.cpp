// The editor setup section: defaults, registry load and save by label, the
// read-only rules, the notifications and the packed transfer filter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "FakeHostProxy.h"
#include "base/CHfcPreferences.h"
#include "model/CSetupSectionImpl.h"
#include "win32/Win32.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordingSink;

// Exercises the setup section against a fake host and a registry redirected to a fresh temporary
// directory, so a test starts from the default block with nothing saved. Parameter ids have their
// top bit set, so the helper below casts the unsigned literal to the signed id the section takes.
// Writes go through the section into a block the fixture owns, while a recording sink collects the
// notifications and the fake host collects what is handed over. Saved values are read back through
// a separate preferences object and through a second section.
constexpr std::int32_t Id(std::uint32_t v) { return static_cast<std::int32_t>(v); }

class SetupSection : public ::testing::Test {
protected:
    FakeHostProxy host;
    // The section works directly on this block, so tests may overwrite or compare its bytes. It is
    // declared before the section and therefore outlives it.
    std::uint8_t buffer[CSetupSectionImpl::kSize];
    CSetupSectionImpl setup;
    RecordingSink sink;
    std::string root;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // array.
        char dir[] = "/tmp/druve-setup-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        // The redirection has to come before the first load or save, otherwise these would use
        // another registry root.
        Win32SetRegistryRoot(root.c_str());
        std::memcpy(buffer, CSetupSectionImpl::DefaultBlock(), sizeof buffer);
        setup.Init(&host, buffer, nullptr);
        setup.AddSink(&sink);
    }
    void TearDown() override {
        // The sink is destroyed before the section, being declared after it, so it is unregistered
        // while both exist.
        setup.RemoveSink(&sink);
        Win32SetRegistryRoot(nullptr);
        std::system(("rm -rf '" + root + "'").c_str());
    }
    // Each byte adds two hex digits and a blank, which with the terminator fills the four
    // characters of hex; the last blank is cut at the end.
    std::string Packed() {
        TransferFilter f{};
        EXPECT_TRUE(setup.PackMIDIFilter(f));
        std::string out;
        char hex[4];
        for (std::uint8_t b : f.bytes) {
            std::snprintf(hex, sizeof hex, "%02X ", b);
            out += hex;
        }
        return out.substr(0, out.size() - 1);
    }
};

TEST_F(SetupSection, FreshUserLoadsTheDefaults) {
    // Filling the block with a foreign pattern proves that the defaults found afterwards come from
    // the load, not from SetUp.
    std::memset(buffer, 0x55, sizeof buffer);
    ASSERT_TRUE(setup.LoadFromRegistry());
    EXPECT_EQ(sink.Count(1), 1u);
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(setup.GetValue(Id(0x80008100u)), 1);  // Filter.AllSw on
    EXPECT_EQ(setup.GetValue(Id(0x8000A800u)), 1);  // AutoLocalCtrl on
    EXPECT_EQ(setup.GetValue(Id(0x8000AA00u)), 0);  // AutoLoadData off
    EXPECT_EQ(setup.GetValue(Id(0x80009000u)), -1); // ProgNum All
    const std::string noFile = "(no file. Do \"Select Auto Load File\" menu)";
    EXPECT_EQ(setup.GetValueText(Id(0x8000AB00u)).substr(0, noFile.size()), noFile);
    EXPECT_EQ(Packed(), "87 80 80 FF 80 9F 80 80 30 FF 00 00");
    EXPECT_TRUE(host.link.Calls().empty());
    struct stat st{};
    EXPECT_EQ(stat((root + "/Software/PELK/DRUVE Editor/values").c_str(), &st), 0);
}

TEST_F(SetupSection, PackedFilterFollowsTheSwitches) {
    const std::uint32_t off[] = {0x80008100u, 0x80008400u, 0x80008500u, 0x80008600u, 0x80008700u,
                                 0x80009100u, 0x80009200u, 0x80009300u, 0x80009400u, 0x8000A100u,
                                 0x8000A300u, 0x8000A500u};
    // The flag lets a write land on a row that is read-only at that moment. Compared with the
    // defaults, byte 5 falls from 9F to 01, while bytes 3 and 7 keep FF and 80 with these switches
    // off.
    for (std::uint32_t id : off) setup.SetValueEx(Id(id), 0, kWriteReadOnly, 0);
    EXPECT_EQ(Packed(), "00 00 00 FF 00 01 00 80 00 00 00 00");
}

TEST_F(SetupSection, SavedValuesRoundTripByLabel) {
    setup.SetValueEx(Id(0x80008100u), 0, 0, 0);  // AllSw off, so the numbers may change
    setup.SetValue(Id(0x80009100u), 1);
    setup.SetValue(Id(0x8000A000u), 12);
    setup.SetValueText(Id(0x8000AC00u), "USB-MIDI 1");
    setup.SetValueText(Id(0x8000AB00u), "/home/me/all.DRVall");
    ASSERT_TRUE(setup.SaveToRegistry());

    // Reading past the section checks the stored labels themselves; a round trip alone would also
    // pass if both directions used the same wrong label.
    CHfcPreferences prefs;
    ASSERT_TRUE(prefs.Open(CSetupSectionImpl::kRegistryKey));
    EXPECT_EQ(prefs.GetInt("Filter.ProgNum", 0), -1);  // stored as 0xFFFFFFFF
    EXPECT_EQ(prefs.GetInt("Filter.CombiNum", 0), 12);
    char text[300];
    prefs.GetString("MIDIInName", text, sizeof text, "?");
    EXPECT_STREQ(text, "USB-MIDI 1");  // trailing blanks gone
    prefs.GetString("AutoLoadFileName", text, sizeof text, "?");
    EXPECT_STREQ(text, "/home/me/all.DRVall");

    std::uint8_t other[CSetupSectionImpl::kSize];
    std::memcpy(other, CSetupSectionImpl::DefaultBlock(), sizeof other);
    CSetupSectionImpl second;
    second.Init(&host, other, nullptr);
    ASSERT_TRUE(second.LoadFromRegistry());
    EXPECT_EQ(second.GetValue(Id(0x80008100u)), 0);
    EXPECT_EQ(second.GetValue(Id(0x8000A000u)), 12);
    EXPECT_EQ(second.GetValueText(Id(0x8000AC00u)).substr(0, 10), "USB-MIDI 1");
    // Comparing whole blocks also covers the fields not read by id above, and any padding after
    // the texts.
    EXPECT_EQ(std::memcmp(other, buffer, sizeof other), 0);
}

TEST_F(SetupSection, AllSwitchMakesTheDetailRowsReadOnly) {
    // The refused write and the forced one below both return 0, so only reading the value back
    // tells them apart.
    EXPECT_EQ(setup.SetValue(Id(0x80009200u), 0), 0);  // CombiASw read-only under AllSw
    EXPECT_EQ(setup.GetValue(Id(0x80009200u)), 1);
    EXPECT_EQ(setup.SetValueEx(Id(0x80009200u), 0, 0x8001, 0), 0);
    EXPECT_EQ(setup.GetValue(Id(0x80009200u)), 0);  // written with bit 15
    ParamInfo row{};
    ASSERT_TRUE(setup.GetParamInfo(Id(0x80008200u), row));
    EXPECT_TRUE(row.flags & kParamReadOnly);
    setup.SetValue(Id(0x80008100u), 0);
    ASSERT_TRUE(setup.GetParamInfo(Id(0x80008200u), row));
    EXPECT_FALSE(row.flags & kParamReadOnly);
    setup.SetValue(Id(0x80008200u), 0);  // ProgSw off: its banks go read-only
    ASSERT_TRUE(setup.GetParamInfo(Id(0x80008300u), row));
    EXPECT_TRUE(row.flags & kParamReadOnly);
}

TEST_F(SetupSection, NotificationsAndHandOvers) {
    // With AllSw on, the ProgSw row is read-only and the write under test would be refused.
    setup.SetValue(Id(0x80008100u), 0);
    sink.events.clear();
    setup.SetValue(Id(0x80008200u), 0);  // ProgSw: others' read-only state changes
    EXPECT_EQ(sink.Count(1), 1u);
    EXPECT_EQ(sink.Count(3), 0u);
    sink.events.clear();
    setup.SetValue(Id(0x8000A700u), 1);  // GlobalSw
    EXPECT_EQ(sink.Count(3), 1u);
    setup.SetValue(Id(0x8000B000u), 1);
    setup.SetValue(Id(0x8000B200u), 1);
    // Comparing the whole vector demands exactly one call, so a repeated hand-over fails too.
    EXPECT_EQ(host.midiOutToHost, std::vector<bool>{true});
    EXPECT_EQ(host.ignoreTrackProgramChanges, std::vector<bool>{true});
    EXPECT_TRUE(host.link.Calls("SendParameterChange").empty());  // never transmitted
}

TEST_F(SetupSection, FailedSaveIsReported) {
    ASSERT_TRUE(setup.SaveToRegistry());
    const std::string values = root + "/Software/PELK/DRUVE Editor/values";
    ASSERT_EQ(std::remove(values.c_str()), 0);
    // A directory in place of the file blocks writing even for a privileged user, whom permission
    // bits would not stop.
    ASSERT_EQ(mkdir(values.c_str(), 0700), 0);  // nothing can be written there now
    EXPECT_FALSE(setup.SaveToRegistry());
    EXPECT_FALSE(setup.SaveOneToRegistry(Id(0x8000AC00u)));
    EXPECT_FALSE(setup.SaveOneToRegistry(Id(0x12345)));
}

}  // namespace
