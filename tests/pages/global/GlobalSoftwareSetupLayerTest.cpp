// The Software Setup page: the port popups' contents for an open or closed
// port, a stored name or none, and any number of devices; a chosen port's
// name stored in the setup section unless it is a placeholder; both popups
// refilled at a connection change while the page is hidden; the check boxes
// bound to the setup section; the page menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlobalEditPageFixture.h"
#include "controls/QJDropdownList.h"
#include "midi/IRemoteMIDI.h"
#include "pages/global/GlobalSoftwareSetupLayer.h"

namespace {

using global_page_test::GlobalEditPageTest;
using global_page_test::P;
using Items = std::vector<std::string>;

struct FillCase {
    const char* name;
    const char* open;
    const char* stored;
    Items devices;
    Items items;
    int selected;
};

TEST(GlobalSoftwareSetupPorts, PopupItemsForEveryPortState) {
    const Items two = {"Port A", "Port B"};
    const Items twins = {"Port A", "Port A"};
    const FillCase cases[] = {
        // Open port: exactly the devices, the open one (the last match) selected.
        {"open, no stored name", "Port B", "", two, two, 1},
        {"open, stored name ignored", "Port A", "Port B", two, two, 0},
        {"open, two devices of one name", "Port A", "", twins, twins, 1},
        {"open, no device matches", "Gone", "", two, two, 0},
        {"open, no devices", "Port A", "", {}, {}, 0},
        // Closed port.
        {"closed, nothing stored", "", "", two, {"(none)", "Port A", "Port B"}, 0},
        {"closed, nothing stored, no devices", "", "", {}, {"(none)"}, 0},
        {"closed, stored device 1", "", "Port B", two, {"Port A", "Port B (not connected)"}, 1},
        {"closed, stored name twice", "", "Port A", twins, {"Port A (not connected)", "Port A"}, 0},
        {"closed, stored name unknown", "", "X", two, {"X (not connected)", "Port A", "Port B"}, 0},
        {"closed, stored name, no devices", "", "X", {}, {"X (not connected)"}, 0},
    };
    for (const FillCase& c : cases) {
        const auto fill = GlobalSoftwareSetupLayer::MakePortItems(c.open, c.stored, c.devices);
        EXPECT_EQ(fill.items, c.items) << c.name;
        EXPECT_EQ(fill.selected, c.selected) << c.name;
    }
}

class GlobalSoftwareSetupTest : public GlobalEditPageTest {
protected:
    static Items ItemsOf(QJDropdownList* popup) {
        Items out;
        for (int i = 0; i < popup->GetItemCount(); ++i) {
            std::string text;
            popup->GetItemText(text, i);
            out.push_back(text);
        }
        return out;
    }
    std::string Stored(int id) { return host.Synth()->GetSetupSection()->GetValueText(id).c_str(); }
};

TEST_F(GlobalSoftwareSetupTest, OpenPortsAreListedAndAChoiceStoresItsName) {
    auto* page = OpenPage<GlobalSoftwareSetupLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionKind(), 11);
    EXPECT_FALSE(page->HasDumpSwitch());
    EXPECT_EQ(page->FindControl(0x100000, 0), nullptr);
    QJDropdownList* in = page->GetMidiInPopup();
    QJDropdownList* out = page->GetMidiOutPopup();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(page->FindControl(GlobalSoftwareSetupLayer::kMidiInPopupId, 0), in);

    // The instrument's loopback ports, the open ones selected.
    const Items ins = ItemsOf(in);
    ASSERT_FALSE(ins.empty());
    EXPECT_EQ(in->CHfcControl::GetMax(), static_cast<int>(ins.size()) - 1);
    std::string shown;
    ASSERT_TRUE(in->GetItemText(shown, in->GetValue()));
    EXPECT_EQ(shown, "Instrument Out");
    ASSERT_TRUE(out->GetItemText(shown, out->GetValue()));
    EXPECT_EQ(shown, "Instrument In");
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_global_software_setup").empty());

    // Choosing a port stores its name and leaves the link as it is.
    Value(page, in, in->GetValue());
    EXPECT_EQ(Stored(GlobalSoftwareSetupLayer::kMidiInNameId), "Instrument Out");
    Value(page, out, out->GetValue());
    EXPECT_EQ(Stored(GlobalSoftwareSetupLayer::kMidiOutNameId), "Instrument In");
    EXPECT_TRUE(host.synth->ArePortsOpen());

    EXPECT_EQ(MenuIds(page),
              (std::vector<int>{1060, -1, 1008, 1009, -1, 1071, -1, 1010, 1011, -1, 1012, 1013}));
}

TEST_F(GlobalSoftwareSetupTest, ConnectionChangeRefillsBothPopupsWhileHidden) {
    auto* page = OpenPage<GlobalSoftwareSetupLayer>();
    ASSERT_NE(page, nullptr);
    QJDropdownList* in = page->GetMidiInPopup();
    QJDropdownList* out = page->GetMidiOutPopup();
    const Items devicesIn = ItemsOf(in);
    const Items devicesOut = ItemsOf(out);
    W35807::ISection* setup = host.Synth()->GetSetupSection();
    setup->SetValueText(GlobalSoftwareSetupLayer::kMidiInNameId, "");
    setup->SetValueText(GlobalSoftwareSetupLayer::kMidiOutNameId, "Somewhere Else");
    {
        CHfcUiLock ui;
        page->Hide(false);
    }
    host.link->Close();
    page->OnConnectionChanged(host.Synth(), false, false);

    Items expectIn = {"(none)"};
    expectIn.insert(expectIn.end(), devicesIn.begin(), devicesIn.end());
    EXPECT_EQ(ItemsOf(in), expectIn);
    EXPECT_EQ(in->GetValue(), 0);
    EXPECT_EQ(in->CHfcControl::GetMax(), static_cast<int>(devicesIn.size()));
    Items expectOut = {"Somewhere Else (not connected)"};
    expectOut.insert(expectOut.end(), devicesOut.begin(), devicesOut.end());
    EXPECT_EQ(ItemsOf(out), expectOut);
    EXPECT_EQ(out->CHfcControl::GetMax(), static_cast<int>(devicesOut.size()));

    // The placeholders store nothing; a device does.
    Value(page, in, 0);
    Value(page, out, 0);
    EXPECT_EQ(Stored(GlobalSoftwareSetupLayer::kMidiInNameId), "");
    EXPECT_EQ(Stored(GlobalSoftwareSetupLayer::kMidiOutNameId), "Somewhere Else");
    Value(page, out, 1);
    EXPECT_EQ(Stored(GlobalSoftwareSetupLayer::kMidiOutNameId), devicesOut[0]);
}

TEST_F(GlobalSoftwareSetupTest, CheckBoxesChangeOnlyTheirOwnSetting) {
    auto* page = OpenPage<GlobalSoftwareSetupLayer>();
    ASSERT_NE(page, nullptr);
    const int ids[] = {P(0x80008100u), P(0x80008200u), P(0x80008300u), P(0x80008400u),
                       P(0x80008500u), P(0x80008600u), P(0x80008700u), P(0x80009100u),
                       P(0x80009200u), P(0x80009300u), P(0x80009400u), P(0x8000a100u),
                       P(0x8000a300u), P(0x8000a500u), P(0x8000a800u), P(0x8000aa00u),
                       P(0x8000b000u)};
    std::vector<int> before;
    for (int id : ids) {
        CHfcControl* box = page->FindControl(id, 0);
        ASSERT_NE(box, nullptr) << std::hex << id;
        ASSERT_NE(page->FindBindingOfControl(box).section, nullptr) << std::hex << id;
        before.push_back(page->GetParamValue(11, id));
    }
    // "ALL" off (it makes the others read-only while on), program bank B,
    // then "PROG": each click changes its own setting only.
    const int clicks[][3] = {{0, 19, 32}, {3, 39, 81 + 26}, {1, 19, 60}};
    for (const auto& c : clicks) {
        host.Click(c[1] + 6, c[2] + 6);
        host.Tick(); // the boxes that ALL held read-only come free
        before[c[0]] = before[c[0]] ? 0 : 1;
        for (std::size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(page->GetParamValue(11, ids[i]), before[i]) << std::hex << ids[i];
    }
    CHfcControl* path = page->FindControl(GlobalSoftwareSetupLayer::kAutoLoadFileNameId, 0);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(page->FindBindingOfControl(path).paramId,
              GlobalSoftwareSetupLayer::kAutoLoadFileNameId);
}

} // namespace
