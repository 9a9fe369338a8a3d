// The Combination and SEQ drum track pages on the page test host: the zone
// bars follow the trigger mode at once (screen and instrument), typed keys
// and dragged bar edges never store a bottom above its top, the multi's
// extra row, the out-channel lists of the two modes, and the page menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/QJDropdownList.h"
#include "controls/W62ZoneSlopeBar.h"
#include "controls/ZoneSlopeBarMath.h"
#include "hfc/CHfcControl.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiDrTrackLayer.h"

namespace {

using druve_test::PageTestHost;

class CombiMultiDrTrackTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        kind = GetParam();
        host.synth->OnModeChange(host.link, kind);
        host.Pump();
        if (kind == 0)
            page = host.Open<CombiDrTrackLayer>(host.Synth());
        else
            page = host.Open<MultiDrTrackLayer>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick(2);
    }
    void TearDown() override { host.Stop(); }
    int Id(int role) { return page->GetParamId(role); }
    int Value(int role) {
        W35807::ISection* section = nullptr;
        host.Synth()->GetSoundSection(kind)->FindSubSection(Id(role), &section);
        return section ? section->GetValue(Id(role)) : -1000;
    }
    // A parameter set on the instrument; a value the model holds already is
    // not sent (nothing would come back).
    void FromInstrument(int role, int value) {
        if (Value(role) != value) {
            ASSERT_TRUE(host.FromInstrument(Id(role), value, kind)) << role;
        }
    }
    void Commit(int role, const char* text) {
        CHfcUiLock ui;
        page->OnControlTextCommitted(page->FindControl(Id(role), 0), const_cast<char*>(text));
    }
    bool BarsEnabled() {
        CHfcControl* a = page->FindControl(CombiMultiDrTrackLayer::kKeyBarId, 0);
        CHfcControl* b = page->FindControl(CombiMultiDrTrackLayer::kVelocityBarId, 0);
        EXPECT_TRUE(a && b);
        EXPECT_EQ(a->IsEnabled(), b->IsEnabled());
        return a->IsEnabled();
    }
    PageTestHost host;
    CombiMultiDrTrackLayer* page = nullptr;
    int kind = 0;
};

TEST_P(CombiMultiDrTrackTest, TriggerModeEnablesTheBarsAtOnce) {
    FromInstrument(9, 0);
    EXPECT_FALSE(BarsEnabled());
    {
        CHfcUiLock ui;
        page->OnControlValueChanged(page->FindControl(Id(9), 0), 1);
    }
    EXPECT_EQ(Value(9), 1);
    EXPECT_TRUE(BarsEnabled()); // before any idle step
    ASSERT_TRUE(host.FromInstrument(Id(9), 0, kind));
    EXPECT_FALSE(BarsEnabled());
    ASSERT_TRUE(host.FromInstrument(Id(9), 1, kind));
    EXPECT_TRUE(BarsEnabled());
    host.Tick(2);
    EXPECT_FALSE(host.Screenshot(kind == 0 ? "combi_drum_track" : "multi_drum_track").empty());
}

TEST_P(CombiMultiDrTrackTest, ZoneEditsNeverStoreABottomAboveItsTop) {
    FromInstrument(9, 1);   // the zone applies while waiting for the keyboard
    FromInstrument(0, 127); // top key
    FromInstrument(1, 0);   // bottom key
    Commit(1, "C4");
    EXPECT_EQ(Value(1), 60);
    Commit(1, "0");
    Commit(1, "60");
    EXPECT_EQ(Value(1), 60);
    Commit(0, "50"); // a top below the bottom becomes the bottom
    EXPECT_EQ(Value(0), 60);
    Commit(0, "100");
    Commit(1, "G#8"); // note 116, above the top: clamped to the top
    EXPECT_EQ(Value(1), 100);

    // The velocity bar's top edge dragged below its bottom.
    FromInstrument(2, 127);
    FromInstrument(3, 20);
    CHfcControl* bar = page->FindControl(CombiMultiDrTrackLayer::kVelocityBarId, 0);
    ASSERT_NE(bar, nullptr);
    ZoneSlopeReport top{kZoneTop, 10};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(bar, &top);
    }
    EXPECT_EQ(Value(2), 20);
    ZoneSlopeReport bottom{kZoneBottom, 5};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(bar, &bottom);
    }
    EXPECT_EQ(Value(3), 5);
    ZoneSlopeReport slope{kTopSlopeStart, 90};
    {
        CHfcUiLock ui;
        page->OnControlTextCommitted(bar, &slope);
    }
    EXPECT_EQ(Value(2), 20);
    EXPECT_EQ(Value(3), 5);
    // The bars follow the model.
    host.Tick(2);
    auto* vbar = dynamic_cast<W62ZoneSlopeBar*>(bar);
    ASSERT_NE(vbar, nullptr);
    EXPECT_EQ(vbar->State().zoneTop, 20);
    EXPECT_EQ(vbar->State().zoneBottom, 5);
}

TEST_P(CombiMultiDrTrackTest, RowsAndMenusOfTheMode) {
    const bool multi = kind == 4;
    EXPECT_EQ(Id(7), multi ? 1036 : -1);
    EXPECT_EQ(Id(12), -1);
    EXPECT_EQ(Id(5), multi ? 1025 : 1281);
    if (multi) {
        EXPECT_NE(page->FindControl(1036, 0), nullptr);
    }
    auto* out = dynamic_cast<QJDropdownList*>(page->FindControl(Id(8), 0));
    ASSERT_NE(out, nullptr);
    ASSERT_GT(out->GetItemCount(), 0);
    std::string last;
    ASSERT_TRUE(out->GetItemText(last, out->GetItemCount() - 1));
    EXPECT_EQ(last, multi ? "Track Channel" : "Global Channel");

    std::vector<PageMenuItem> items;
    page->AppendPageMenuItems(items);
    std::vector<int> ids;
    for (const PageMenuItem& i : items)
        ids.push_back(i.commandId);
    const std::vector<int> combi = {1031, -1,   1040, -1,   1008, 1009, -1,   1010, 1011,
                                    -1,   1012, 1013, 1021, 1022, 1025, 1026, 1023, 1024};
    const std::vector<int> seq = {1038, 1040, -1,   1008, 1009, -1,   1010, 1011,
                                  -1,   1012, 1013, 1027, 1028, 1029, 1030};
    if (multi) {
        EXPECT_EQ(ids, seq);
    } else {
        ASSERT_FALSE(ids.empty());
        ids[0] = 1031; // 1032 while the current combination lies in bank 2
        EXPECT_EQ(ids, combi);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CombiMultiDrTrackTest, ::testing::Values(0, 4));

} // namespace
