// The sections wired over one initialized memory image in the order the
// remote synthesizer uses: the global proxies reach the real sound sections,
// the pattern section follows them, and every section reads the initial data.
#include <gtest/gtest.h>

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
        host.link.Clear();
    }
};

TEST_F(ModelWiring, SectionsReadTheInitialData) {
    EXPECT_EQ(progPlay.GetValueText(kName).c_str(), "InitProg" + std::string(16, ' '));
    EXPECT_EQ(combi.GetValueText(kName).c_str(), "InitCombi" + std::string(15, ' '));
    EXPECT_EQ(multi.GetValueText(kName).c_str(), "NEW SONG" + std::string(16, ' '));
    EXPECT_EQ(kits.GetBank()->GetSound(7)->GetName(), "Drumkit007" + std::string(14, ' '));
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
    for (const auto& m : kModes) {
        host.playMode = m.playMode;
        EXPECT_EQ(global.GetValue(0x6210), m.tempo) << int(m.playMode);
        EXPECT_EQ(global.GetValue(0x6200), 0) << int(m.playMode);
    }
    host.playMode = 2;
    patterns.SyncCurrentPattern();
    EXPECT_EQ(patterns.GetValueText(kName).c_str(), "UP" + std::string(22, ' '));

    // Choosing user pattern 2 writes the current program and goes to the instrument.
    patterns.SelectIndex(7);
    EXPECT_EQ(progPlay.GetValue(0x0700), 7);
    auto sent = host.link.Calls("SendParameterChange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<std::int64_t>{6, 0x6200, 7}));
    EXPECT_EQ(patterns.GetValueText(kName).c_str(), "ArpeggioPat0002" + std::string(9, ' '));

    // In combination mode arpeggiator B is the combination's second one.
    host.playMode = 0;
    host.mode = 0;
    combi.SetValueEx(0x0400, 12, 0, 0);
    patterns.SetValue(0x17, 1);
    EXPECT_EQ(patterns.GetCurrentIndex(), 12);
    EXPECT_EQ(global.GetValue(0x6200), 12);
}

} // namespace
