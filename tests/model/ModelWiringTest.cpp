// The sections wired over one initialized memory image in the order the
// remote synthesizer uses: the global proxies reach the real sound sections,
// the pattern section follows them, and every section reads the initial data.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FakeHostProxy.h"
#include "model/CArpPatSectionImpl.h"
#include "model/CCombiPlaySectionImpl.h"
#include "model/CDrumKitSectionImpl.h"
#include "model/CFavoriteSectionImpl.h"
#include "model/CGlobalSectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CProgEditSectionImpl.h"
#include "model/CProgPlaySectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/DefaultRecords.h"
#include "model/ExpansionBankList.h"
#include "model/IBank.h"
#include "model/ISound.h"
#include "model/MemoryImage.h"

namespace {

using namespace MemoryImageLayout;
// Drives the real section classes over one shared image and checks that a change made through one
// is seen through the others. SetUp fills the image, binds each section to the host, its part of
// the image and its peers, then drains the host and clears the recorded calls. Tests switch the
// host's mode without binding again, so the sections must look up the current sound on each
// access. The last test reads all rows and compares the image before and after.
constexpr std::int32_t kName = static_cast<std::int32_t>(0xFFFF0000u);

class ModelWiring : public ::testing::Test {
protected:
    druve_test::FakeHostProxy host{kSize};
    ExpansionBankList multisamples;
    ExpansionBankList drumSamples;
    CGlobalSectionImpl global;
    CDrumKitSectionImpl kits;
    CArpPatSectionImpl patterns;
    CRTCSectionImpl rtc;
    CProgPlaySectionImpl progPlay;
    CProgEditSectionImpl progEdit;
    CCombiPlaySectionImpl combi;
    CMultiSectionImpl multi;
    W35807::CFavoriteSectionImpl favorites;

    // The image gets its default data before any section is bound to it. Several sections receive
    // the address of one that is not initialized yet, and progPlay and progEdit need each other,
    // so no order avoids this. The addresses are valid because all sections are members of the
    // fixture, but a peer's state can't be relied on until its own Init has run.
    void SetUp() override {
        std::uint8_t* image = host.image.data();
        InitDefaultBlocks(image);
        host.playMode = 2;
        host.mode = 2;
        rtc.Init(&host, &progPlay, &progEdit, &combi, &multi, &global);
        global.Init(&host, &rtc, &patterns, &progPlay, &progEdit, &combi, &multi, &favorites,
                    image);
        favorites.Init(&host, image + kFavoritesOffset);
        kits.Init(&host, image + kDrumKitsOffset, &global, &drumSamples);
        patterns.Init(&host, image + kArpPatternsOffset, &global);
        progPlay.Init(&host, &rtc, &progEdit, image, GetInitProgRecord());
        progEdit.Init(&host, &rtc, &progPlay, image, &multisamples, GetInitProgRecord());
        combi.Init(&host, &rtc, image, &progPlay, &progEdit, GetInitCombiRecord());
        multi.Init(&host, &rtc, image, &global, &progPlay, &progEdit, GetDefaultMultiRecord());
        host.Pump();
        // Clearing comes after the pump, so calls recorded during the wiring don't count in a test
        // that expects exactly one.
        host.link.Clear();
    }
};

// Names fill 24 characters with trailing spaces: "InitProg" has 8 and needs 16 more. The value
// texts are compared through c_str(), which stops at the first zero byte.
TEST_F(ModelWiring, SectionsReadTheInitialData) {
    EXPECT_EQ(progPlay.GetValueText(kName).c_str(), "InitProg" + std::string(16, ' '));
    EXPECT_EQ(combi.GetValueText(kName).c_str(), "InitCombi" + std::string(15, ' '));
    EXPECT_EQ(multi.GetValueText(kName).c_str(), "NEW SONG" + std::string(16, ' '));
    EXPECT_EQ(kits.GetBank()->GetSound(7)->GetName(), "Drumkit007" + std::string(14, ' '));
    // The first five patterns are not user patterns, so index 1032 is user pattern 1027.
    EXPECT_EQ(patterns.GetBank()->GetSound(1032)->GetName(),
              "ArpeggioPat1027" + std::string(9, ' '));
    ParamInfo row{};
    ASSERT_TRUE(progPlay.GetParamInfo(0x0600, row));
    EXPECT_EQ(row.currentDefault, 12000);
}

TEST_F(ModelWiring, ProxiesReachTheCurrentSound) {
    const struct {
        std::uint8_t playMode;
        std::int32_t tempo;
    } kModes[] = {{2, 12000}, {0, 12000}, {4, 12000}};
    // Only the play mode changes between the reads. The global section must find the right sound
    // section from it each time, for both the tempo at 0x6210 and the pattern at 0x6200.
    for (const auto& m : kModes) {
        host.playMode = m.playMode;
        EXPECT_EQ(global.GetValue(0x6210), m.tempo) << int(m.playMode);
        EXPECT_EQ(global.GetValue(0x6200), 0) << int(m.playMode);
    }
    host.playMode = 2;
    // The pattern section keeps a current pattern of its own. This brings it in line with the
    // program's pattern, number 0, whose name is read next.
    patterns.SyncCurrentPattern();
    EXPECT_EQ(patterns.GetValueText(kName).c_str(), "UP" + std::string(22, ' '));

    // Choosing user pattern 2 writes the current program and goes to the instrument.
    patterns.SelectIndex(7);
    // Index 7 is user pattern 2, since five patterns come before the user ones.
    EXPECT_EQ(progPlay.GetValue(0x0700), 7);
    auto sent = host.link.Calls("SendParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    // The instrument is sent the global id 0x6200, although the value is stored in the program
    // under 0x0700.
    EXPECT_EQ(sent[0].args, (std::vector<std::int64_t>{6, 0x6200, 7}));
    EXPECT_EQ(patterns.GetValueText(kName).c_str(), "ArpeggioPat0002" + std::string(9, ' '));

    // In combination mode arpeggiator B is the combination's second one.
    host.playMode = 0;
    host.mode = 0;
    combi.SetValueEx(0x0400, 12, 0, 0);
    // Switching to arpeggiator B must move the pattern section to pattern 12, set just above, and
    // the global section must then report the same pattern.
    patterns.SetValue(0x17, 1);
    EXPECT_EQ(patterns.GetCurrentIndex(), 12);
    EXPECT_EQ(global.GetValue(0x6200), 12);
}

// Showing a page fills every row and reads every value, from any thread, at
// any time: none of that may change a byte of the image, whatever the image
// holds and whatever mode the instrument is in.
TEST_F(ModelWiring, RowFillsAndReadsLeaveTheImageAlone) {
    std::vector<W35807::ISection*> sections = {&global, &kits, &patterns, &rtc, &progPlay,
                                               &progEdit, progEdit.GetOscillatorSection(),
                                               &combi, &multi, &favorites};
    // The casts give the three classes one common pointer type, which the braced list needs.
    for (W35807::ISoundSection* sound : {static_cast<W35807::ISoundSection*>(&progPlay),
                                         static_cast<W35807::ISoundSection*>(&combi),
                                         static_cast<W35807::ISoundSection*>(&multi)}) {
        for (W35807::ISection* fx : {sound->GetIFX1(), sound->GetIFX2(), sound->GetIFX3(),
                                     sound->GetIFX4(), sound->GetIFX5(), sound->GetMFX1(),
                                     sound->GetMFX2()})
            sections.push_back(fx);
        // Not every sound section has a list of parts, so null is skipped.
        if (W35807::ISectionList* parts = sound->GetTimbreList())
            for (std::uint32_t i = 0; i < parts->GetCount(); ++i)
                sections.push_back(parts->Get(i));
    }
    auto readEverything = [&] {
        for (W35807::ISection* section : sections) {
            for (std::int32_t i = 0; i < section->GetParamCount(); ++i) {
                ParamInfo row{};
                // Rows that can't be filled or have no id are passed over, as there is nothing to
                // read by id.
                if (!section->GetParamInfoByIndex(i, row) || row.id == -1)
                    continue;
                // The results are dropped on purpose: what counts is whether a read changes the
                // image.
                section->GetValue(row.id);
                section->GetValueUnclamped(row.id);
                section->GetValueText(row.id);
            }
        }
    };
    // A fixed seed gives the same garbled image on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // Any bytes at all: what a garbled or foreign dump could leave behind.
            for (std::uint8_t& b : host.image)
                b = static_cast<std::uint8_t>(random());
        }
        // Selecting may write or send something, so it happens before the image is copied and
        // before the recorded calls are cleared. What is checked afterwards comes from the reads
        // alone.
        kits.Select(nullptr, 3, 36);
        patterns.SelectIndex(9);
        favorites.SelectIndex(5);
        host.Pump();
        host.link.Clear();
        for (std::uint8_t mode : {2, 3, 0, 1, 4}) {
            host.playMode = mode;
            host.mode = mode;
            // A new copy for each mode ties a changed byte to the mode that was being read.
            const std::vector<std::uint8_t> before = host.image;
            readEverything();
            ASSERT_TRUE(before == host.image) << "pass " << pass << ", play mode " << int(mode);
        }
        // Reading must not send parameter changes to the instrument either.
        EXPECT_TRUE(host.link.Calls("SendParameterChange").empty());
    }
}

} // namespace
