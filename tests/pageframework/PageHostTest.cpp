// A synth layer on the page test host: a bound switch clicked on the memory
// display sends one parameter change per click to the simulated instrument;
// a change made on the instrument reaches the layer at its next tick; the
// sections the layer finds and keeps following in the real model.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PageTestHost.h"
#include "controls/QJControlCreater.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "model/ISection.h"
#include "pageframework/QJSynthLayer.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

using druve_test::PageTestHost;
using Change = PageTestHost::ParamChange;

// An on/off parameter of the program section that it sends to the
// instrument: not read-only, not hidden, owned by the section itself.
int FindOnOffParameter(W35807::IRemoteSynth* synth) {
    W35807::ISoundSection* program = synth->GetSoundSection(2);
    for (int i = 0; program && i < program->GetParamCount(); ++i) {
        ParamInfo info{};
        const int id = program->GetParamId(i);
        if (id < 0 || !program->GetParamInfoByIndex(i, info))
            continue;
        W35807::ISection* owner = nullptr;
        program->FindSubSection(id, &owner);
        if (owner == program && info.minimum == 0 && info.maximum == 1 && (info.flags & 7) == 0)
            return id;
    }
    return -1;
}

// A page with one check box bound to a program parameter and a record of the
// value changes it is handed on its ticks.
class SwitchPage : public QJSynthLayer, public IMIDIReceiver {
public:
    SwitchPage(W35807::IRemoteSynth* synth, int paramId) : QJSynthLayer(synth), id(paramId) {
        SetSectionKind(2);
    }
    ~SwitchPage() override {
        if (box) {
            RemoveControl(box, false);
            delete box;
        }
    }
    bool OnCreate() override {
        QJControlCreater creater(GetBackgroundImage(), 0, 0);
        box = creater.CreateCheckBoxForParam(100, 60, id, 0);
        if (!box)
            return false;
        box->SetListener(this);
        box->Show(false);
        box->Enable(false);
        AddControl(box, false);
        BindControl(box, GetSectionKind(), id);
        box->SetValue(GetParamValue(GetSectionKind(), id), true);
        return QJSynthLayer::OnCreate();
    }
    bool OnDestroy() override {
        UnbindAllControls();
        return QJSynthLayer::OnDestroy();
    }
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t paramId) override {
        seen.push_back(paramId);
        if (paramId == id) {
            box->SetValue(section->GetValue(paramId), true);
            SetDirty(true);
        }
    }
    void OnMIDIMessage(std::uint8_t status, std::uint8_t note, std::uint8_t velocity) override {
        notes.push_back({status, note, velocity});
    }

    int id;
    CHfcCtrlSwitch* box = nullptr;
    std::vector<int> seen;
    std::vector<std::vector<int>> notes;
};

class PageHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        id = FindOnOffParameter(host.Synth());
        ASSERT_NE(id, -1);
        page = host.Open<SwitchPage>(host.Synth(), id);
        ASSERT_NE(page, nullptr);
        host.Tick();
        host.ClearSent();
    }
    PageTestHost host;
    int id = -1;
    SwitchPage* page = nullptr;
};

TEST_F(PageHostTest, EachClickOnABoundSwitchSendsOneChange) {
    const int before = page->box->GetValue();
    const int middleX = 100 + page->box->GetRect().Width() / 2;
    const int middleY = 60 + page->box->GetRect().Height() / 2;
    host.Click(middleX, middleY);
    host.Tick();
    EXPECT_EQ(host.Sent(), (std::vector<Change>{{2, id, 1 - before}}));
    EXPECT_EQ(page->box->GetValue(), 1 - before);
    EXPECT_EQ(host.Synth()->GetSoundSection(2)->GetValue(id), 1 - before);
    EXPECT_FALSE(host.Screenshot("druve_page_switch_on").empty());

    host.ClearSent();
    host.Click(middleX, middleY);
    host.Tick();
    EXPECT_EQ(host.Sent(), (std::vector<Change>{{2, id, before}}));
    EXPECT_EQ(page->box->GetValue(), before);
}

TEST_F(PageHostTest, ChangeOnTheInstrumentReachesTheLayerAtItsNextTick) {
    const int value = 1 - page->box->GetValue();
    ASSERT_TRUE(host.FromInstrument(id, value));
    EXPECT_TRUE(page->seen.empty()); // queued, not yet handled
    host.Tick();
    ASSERT_FALSE(page->seen.empty());
    EXPECT_EQ(page->seen.back(), id);
    EXPECT_EQ(page->box->GetValue(), value);
    EXPECT_TRUE(host.Sent().empty()); // nothing echoed back
}

TEST_F(PageHostTest, HiddenLayerWaitsAndFoldsUntilShown) {
    page->Hide(false);
    for (int v = 0; v < 6; ++v)
        ASSERT_TRUE(host.FromInstrument(id, v % 2));
    host.Tick(3);
    EXPECT_TRUE(page->seen.empty());
    EXPECT_EQ(page->PendingEvents(), 1u);
    page->Show(false);
    host.Tick();
    EXPECT_EQ(page->seen, std::vector<int>{id});
}

TEST_F(PageHostTest, FindSectionByKind) {
    W35807::IRemoteSynth* synth = host.Synth();
    W35807::ISection* global = synth->GetGlobalSection();
    ASSERT_NE(global, nullptr);
    const int globalId = global->GetParamId(1);
    ASSERT_NE(globalId, -1);
    struct Case {
        int kind, id;
        W35807::ISection* expected;
    };
    const std::vector<Case> cases = {
        {0, 0x7FFF0000, nullptr /* any section: checked below */},
        {2, id, synth->GetSoundSection(2)},
        {3, 0, nullptr},
        {6, globalId, global},
        {6, 0x7654321, nullptr},
        {5, id, nullptr},
        {7, id, nullptr},
        {255, id, nullptr},
        {12, id, nullptr},
    };
    for (const Case& c : cases) {
        W35807::ISection* found = page->FindSection(c.kind, c.id);
        if (c.kind <= 4) {
            EXPECT_NE(found, nullptr) << c.kind; // the id's range alone decides
        }
        if (c.expected || c.kind > 4) {
            EXPECT_EQ(found, c.expected) << c.kind << " " << c.id;
        }
    }
    // Kinds 8 to 11 answer their section only for an id it holds.
    W35807::ISection* kinds[] = {synth->GetFavoriteSection(), synth->GetDrumKitSection(),
                                 synth->GetArpPatternSection(), synth->GetSetupSection()};
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(kinds[k], nullptr);
        int held = -1;
        for (int i = 0; i < kinds[k]->GetParamCount() && held == -1; ++i)
            held = kinds[k]->GetParamId(i);
        if (held != -1) {
            EXPECT_EQ(page->FindSection(8 + k, held), kinds[k]) << 8 + k;
        }
        EXPECT_EQ(page->FindSection(8 + k, 0x7654321), nullptr) << 8 + k;
    }
    // Unheld ids of kinds 6 to 11 bind nothing.
    CHfcControl extra;
    extra.Create(0, 0, 5, 5, 0x7654321);
    page->AddControl(&extra, false);
    page->BindControl(&extra, 6, 0x7654321);
    EXPECT_EQ(page->FindBindingOfControl(&extra), ParamBinding{});
    page->RemoveControl(&extra, false);
}

// Of two controls on one section, one unbound or rebound elsewhere: the
// section still reports to the layer; a failed rebind changes nothing.
TEST_F(PageHostTest, SectionKeepsReportingWhileAnyBindingNamesIt) {
    W35807::ISection* program = host.Synth()->GetSoundSection(2);
    CHfcControl second;
    second.Create(0, 0, 5, 5, 65536);
    page->AddControl(&second, false);
    page->BindControl(&second, 2, id);

    page->RebindControl(&second, 6, 0x7654321); // no such global parameter
    EXPECT_EQ(page->FindBindingOfControl(&second), (ParamBinding{program, id}));

    page->UnbindControl(&second);
    page->RemoveControl(&second, false);
    program->SetValue(id, 1 - program->GetValue(id));
    host.Tick();
    ASSERT_FALSE(page->seen.empty());
    EXPECT_EQ(page->seen.back(), id);

    page->RebindControl(page->box, 6, host.Synth()->GetGlobalSection()->GetParamId(1));
    page->seen.clear();
    program->SetValue(id, 1 - program->GetValue(id));
    host.Tick();
    EXPECT_TRUE(page->seen.empty()); // the last binding left the section
}

TEST_F(PageHostTest, ScreenPassesNoteOnsAndRecordsRequests) {
    host.Screen()->OnMIDIMessage(0x90, 60, 100);
    host.Screen()->OnMIDIMessage(0x90, 61, 0);
    host.Screen()->OnMIDIMessage(0x80, 60, 0);
    EXPECT_EQ(page->notes, (std::vector<std::vector<int>>{{0x90, 60, 100}}));

    auto* root = dynamic_cast<IRootScreen*>(host.Screen());
    ASSERT_NE(root, nullptr);
    root->SelectModePage(2, 3, 1);
    root->PostParamBrowserRequest(4, 2, id);
    EXPECT_EQ(host.Screen()->jumps.size(), 1u);
    EXPECT_EQ(host.Screen()->requests.size(), 1u);
    EXPECT_EQ(host.Screen()->requests[0].code, 3);
}

} // namespace
