// The Drum Kit page on the page test host, against the real drum kit section
// and the simulated instrument: its upper part and three layout-built tab
// pages, key selection from the Key field, host MIDI and the instrument's
// MIDI (the last queued key wins), kit changes, and the Show/Hide rules.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcMouse.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/NoteNames.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalDrumKitLayer.h"

namespace {

using druve_test::PageTestHost;

struct KitMessage {
    int key, kit, code, value;
};

class GlobalDrumKitLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    // In global mode the drum kit section's changes go out to the instrument.
    GlobalDrumKitLayer* OpenPage(int synthMode = 6) {
        {
            CHfcUiLock ui;
            host.Synth()->SetSynthMode(synthMode);
        }
        host.link->RequestMode();
        host.Pump();
        EXPECT_EQ(host.link->GetMode(), synthMode);
        GlobalDrumKitLayer* page = host.Open<GlobalDrumKitLayer>(host.Synth());
        host.Tick();
        return page;
    }
    W35807::IGlobalArraySection* Kits() { return host.Synth()->GetDrumKitSection(); }
    // The drum kit parameter changes the instrument received.
    std::vector<KitMessage> KitSent() {
        std::vector<KitMessage> out;
        for (const auto& m : host.LoopbackSynth::Sent()) {
            if (m.size() != 18 || m[0] != 0xF0 || m[6] != 0x53)
                continue;
            const int kit = m[8] ? (m[8] - 0x3E) * 16 + m[9] : m[9];
            const int value = (m[12] << 28) | (m[13] << 21) | (m[14] << 14) | (m[15] << 7) | m[16];
            out.push_back({m[7], kit, m[11], value});
        }
        return out;
    }
    void SetChase(GlobalDrumKitLayer* page, bool on) {
        CHfcControl* chase = page->FindControl(GlobalDrumKitLayer::kKeyChaseId, 0);
        ASSERT_NE(chase, nullptr);
        if ((chase->GetValue() != 0) != on) {
            CHfcUiLock ui;
            EXPECT_TRUE(page->OnControlClicked(chase, 3, 3, 0));
        }
    }
    int Key(GlobalDrumKitLayer* page) {
        return page->FindControl(GlobalDrumKitLayer::kKeyFieldId, 0)->GetValue();
    }
    CTabPageLayer* TabLayer(GlobalDrumKitLayer* page, int index) {
        ITabPage* tab = page->GetOwnTabControl()->GetPage(index);
        return tab ? dynamic_cast<CTabPageLayer*>(tab->GetTabPageLayer()) : nullptr;
    }
    void ShowTab(GlobalDrumKitLayer* page, int index) {
        page->GetOwnTabControl()->SelectPage(index);
        {
            CHfcUiLock ui;
            page->GetOwnTabControl()->Refresh();
        }
        host.Tick(2);
    }
    // Every bound control of a layer sits in the key's block.
    void ExpectBoundToKey(QJSynthLayer* layer, int key) {
        int bound = 0;
        for (int i = 0; i < layer->GetChildCount(); ++i) {
            const ParamBinding b = layer->FindBindingOfControl(layer->GetChild(i));
            if (!b.section)
                continue;
            ++bound;
            EXPECT_EQ(b.paramId >> 8, key) << std::hex << b.paramId;
            EXPECT_EQ(b.section, static_cast<W35807::ISection*>(Kits()));
        }
        EXPECT_GT(bound, 0);
    }

    PageTestHost host;
};

// The upper part: four panes, every control bound to the drum kit section in
// key 0's block; the lower tab bar with the three layout pages.
TEST_F(GlobalDrumKitLayerTest, BuildsUpperPartAndThreeTabPagesBoundToKeyZero) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSectionKind(), 9);
    EXPECT_FALSE(page->HasDumpSwitch());
    EXPECT_EQ(page->GetDumpSwitchId(), -1);

    const auto& panes = page->GetOwnedChildren();
    ASSERT_EQ(panes.size(), 4u);
    const int rects[4][3] = {{5, 798, 20}, {25, 798, 20}, {46, 798, 39}, {86, 798, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panes[i]->rect.left, 9) << i;
        EXPECT_EQ(panes[i]->rect.top, rects[i][0]) << i;
        EXPECT_EQ(panes[i]->rect.right - panes[i]->rect.left, rects[i][1]) << i;
        EXPECT_EQ(panes[i]->rect.bottom - panes[i]->rect.top, rects[i][2]) << i;
    }
    // id, page position
    const int controls[][3] = {
        {0, 9 + 60, 25 + 4},          {3, 9 + 60, 46 + 23},        {0x100001, 9 + 710, 46 + 13},
        {0x100002, 161, 49},          {13, 9 + 37 + 23, 86 + 5},   {14, 9 + 37 + 43, 86 + 5},
        {15, 9 + 37 + 116, 86 + 5},   {30, 9 + 37 + 116, 86 + 23}, {45, 9 + 436 + 116, 86 + 5},
        {60, 9 + 436 + 116, 86 + 23},
    };
    for (const auto& c : controls) {
        CHfcControl* control = page->FindControl(c[0], 0);
        ASSERT_NE(control, nullptr) << std::hex << c[0];
        EXPECT_EQ(control->GetRect().left, c[1]) << std::hex << c[0];
        EXPECT_EQ(control->GetRect().top, c[2]) << std::hex << c[0];
        const bool bound = c[0] < 0x100000;
        EXPECT_EQ(page->FindBindingOfControl(control).section != nullptr, bound) << c[0];
    }
    // The Key field's text area lies inside its frame at (60, 5) of the row.
    CHfcControl* field = page->FindControl(0x100000, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->GetRect().Contains(9 + 60 + 4, 46 + 5 + 4));
    EXPECT_EQ(page->FindBindingOfControl(field).section, nullptr);
    CHfcControl* display = page->FindControl(0x100002, 0);
    EXPECT_EQ(display->GetRect().Width(), 530);
    EXPECT_EQ(display->GetRect().Height(), 30);
    EXPECT_EQ(page->FindControl(0x100001, 0)->GetValue(), 0);
    EXPECT_EQ(Kits()->GetSelection().index, 0);
    EXPECT_EQ(Kits()->GetSelection().sub, 0);

    CTabControl* tabs = page->GetOwnTabControl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 3);
    EXPECT_EQ(tabs->GetRect().top, 130);
    const int keys[3] = {1111, 1112, 1114};
    const int counts[3] = {40, 39, 26};
    for (int t = 0; t < 3; ++t) {
        const PageLayoutRecord* record = GetPageLayoutTable()->FindPageLayout(keys[t]);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->itemCount, counts[t]);
        EXPECT_EQ(record->w, 559);
        EXPECT_EQ(record->h, 230);
        bool graph = false;
        for (int i = 0; i < record->itemCount; ++i)
            graph |= record->items[i].parameter == 75266;
        EXPECT_EQ(graph, t < 2) << keys[t];
        EXPECT_EQ(TabLayer(page, t), page->GetTabPage(t));
        EXPECT_EQ(page->GetTabPage(t)->GetSectionKind(), 9);
        ExpectBoundToKey(page->GetTabPage(t), 0);
    }
    ExpectBoundToKey(page, 0);

    std::vector<PageMenuItem> menu;
    page->AppendPageMenuItems(menu);
    ASSERT_EQ(menu.size(), 16u);
    EXPECT_EQ(menu[0].commandId, 1065);
    EXPECT_EQ(menu[5].commandId, -1);
    EXPECT_EQ(menu[15].label, "Transmit Drum Kit...");

    EXPECT_FALSE(host.Screenshot("druve_global_drumkit_setup").empty());
    ShowTab(page, 1);
    EXPECT_FALSE(host.Screenshot("druve_global_drumkit_params").empty());
    ShowTab(page, 2);
    EXPECT_FALSE(host.Screenshot("druve_global_drumkit_assign").empty());
}

// Notes arriving before one idle step: only the last is selected, the
// selection reaches the instrument, and every bound control of the page and
// its tab pages moves to that key's block.
TEST_F(GlobalDrumKitLayerTest, LastQueuedNoteWinsAndEveryControlFollowsTheKey) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SetChase(page, true);
    host.ClearSent();
    // Host MIDI reaches the page through the screen's receiver list.
    host.Screen()->OnMIDIMessage(0x90, 36, 100);
    EXPECT_EQ(page->QueuedKeyCount(), 1u);
    page->OnMIDIMessage(0x91, 38, 100);
    const std::uint8_t note[4] = {0x90, 42, 0, 3};
    page->OnSynthMIDI(host.Synth(), note, 3); // velocity 0 chases too
    EXPECT_EQ(page->QueuedKeyCount(), 3u);
    host.Tick();
    EXPECT_EQ(page->QueuedKeyCount(), 0u);
    EXPECT_EQ(Key(page), 42);
    EXPECT_EQ(page->FindControl(0x100002, 0)->GetValue(), 42);
    EXPECT_EQ(Kits()->GetSelection().sub, 42);
    bool selected = false;
    for (const KitMessage& m : KitSent()) {
        EXPECT_NE(m.key, 36);
        EXPECT_NE(m.key, 38);
        selected |= m.key == 42 && m.code == 1 && m.value == 42 && m.kit == 0;
    }
    EXPECT_TRUE(selected);
    ExpectBoundToKey(page, 42);
    for (int t = 0; t < 3; ++t)
        ExpectBoundToKey(page->GetTabPage(t), 42);

    // The sample 2 selector of key 36.
    {
        CHfcUiLock ui;
        page->SelectKey(36);
    }
    EXPECT_EQ(page->FindBindingOfControl(page->FindControl(30, 0)).paramId, 0x241E);

    // An edit on a tab page sends the key's parameter.
    CHfcUiLock* ui = new CHfcUiLock;
    for (CGlobalDrumkitTabPageLayer* tab :
         {page->GetTabPage(0), page->GetTabPage(1), page->GetTabPage(2)})
        tab->RebindToKey(36);
    delete ui;
    host.ClearSent();
    CTabPageLayer* mixer = page->GetTabPage(2);
    CHfcControl* pan = nullptr;
    for (int i = 0; i < mixer->GetChildCount() && !pan; ++i)
        if (mixer->FindBindingOfControl(mixer->GetChild(i)).paramId == (36 << 8 | 10))
            pan = mixer->GetChild(i);
    ASSERT_NE(pan, nullptr);
    {
        CHfcUiLock lock;
        mixer->SetParamValue(9, 36 << 8 | 10, 20);
    }
    host.Pump();
    bool panSent = false;
    for (const KitMessage& m : KitSent())
        panSent |= m.key == 36 && m.code == 10 && m.value == 20;
    EXPECT_TRUE(panSent);
}

// What chases: note-ons of any channel and velocity, from either source,
// while the page is shown with Key Chase on; nothing else.
TEST_F(GlobalDrumKitLayerTest, KeyChaseTakesOnlyNoteOnsWhileShownWithChaseOn) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        std::uint8_t bytes[3];
        int length;
        bool chase, shown;
        bool queued;
    };
    const Case cases[] = {
        {"note-on", {0x95, 50, 90}, 3, true, true, true},
        {"note-on velocity 0", {0x90, 51, 0}, 3, true, true, true},
        {"note-off", {0x80, 52, 0}, 3, true, true, false},
        {"controller", {0xB0, 53, 1}, 3, true, true, false},
        {"one byte", {0x90, 0, 0}, 1, true, true, false},
        {"chase off", {0x90, 54, 90}, 3, false, true, false},
        {"hidden", {0x90, 55, 90}, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChase(page, c.chase);
        if (!c.shown) {
            CHfcUiLock ui;
            page->Hide(false);
        }
        const std::uint8_t message[4] = {c.bytes[0], c.bytes[1], c.bytes[2],
                                         static_cast<std::uint8_t>(c.length)};
        page->OnSynthMIDI(host.Synth(), message, c.length);
        EXPECT_EQ(page->QueuedKeyCount(), c.queued ? 1u : 0u);
        if (c.length >= 2)
            page->OnMIDIMessage(c.bytes[0], c.bytes[1], c.bytes[2]);
        EXPECT_EQ(page->QueuedKeyCount(), c.queued ? 2u : 0u);
        if (!c.shown) {
            CHfcUiLock ui;
            page->Show(false);
        }
        host.Tick();
        EXPECT_EQ(page->QueuedKeyCount(), 0u);
        if (c.queued) {
            EXPECT_EQ(Key(page), c.bytes[1]);
        }
    }
}

// Typed keys: a number clamped to the key range, or an exact note name.
TEST_F(GlobalDrumKitLayerTest, TypedKeysAreClampedOrReadAsNoteNames) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(GetNoteName(37), "C#2");
    const struct {
        const char* text;
        int key;
    } cases[] = {{"200", 127}, {"-3", 0}, {"C#2", 37}, {"xyz", 0}, {"64", 64}, {"0", 0}};
    CHfcControl* field = page->FindControl(0x100000, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            CHfcUiLock ui;
            page->SelectKey(5);
            std::string text = c.text;
            page->OnControlTextCommitted(field, text.data());
        }
        host.Tick();
        EXPECT_EQ(Key(page), c.key);
        EXPECT_EQ(static_cast<const char*>(field->GetData()), GetNoteName(c.key));
    }
}

// A real click into the Key field and typed text select the key at the next
// idle step and the selection reaches the instrument.
TEST_F(GlobalDrumKitLayerTest, TypingIntoTheKeyFieldSelectsTheKey) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    host.ClearSent();
    auto* field = dynamic_cast<CHfcCtrlCharEditText*>(page->FindControl(0x100000, 0));
    ASSERT_NE(field, nullptr);
    {
        CHfcUiLock ui;
        field->OnLButtonDblClk(HfcGetMouse(), 2, 2, 0);
        ASSERT_TRUE(field->IsEditing());
        field->SetData(const_cast<char*>(""), false);
    }
    host.Type("48");
    {
        CHfcUiLock ui;
        field->OnKeyDown(kHfcKeyEnter, 0, 0);
    }
    host.Tick();
    EXPECT_EQ(Key(page), 48);
    bool selected = false;
    for (const KitMessage& m : KitSent())
        selected |= m.key == 48 && m.code == 1;
    EXPECT_TRUE(selected);
}

// Change notices: a kit number clamps into the 48 kits at the next idle
// step; a key parameter notice selects its block's key.
TEST_F(GlobalDrumKitLayerTest, KitAndKeyNoticesSelectAtTheNextIdleStep) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Kits()->SetValueEx(0, 60, kWriteReadOnly, kOriginLocal);
    {
        CHfcUiLock ui;
        page->HandleParamValueChanged(Kits(), 0);
    }
    host.Tick();
    EXPECT_EQ(Kits()->GetSelection().index, 47);

    {
        CHfcUiLock ui;
        page->HandleParamValueChanged(Kits(), 0x2A01);
    }
    EXPECT_EQ(Key(page), 0);
    host.Tick();
    EXPECT_EQ(Key(page), 42);
    EXPECT_EQ(Kits()->GetSelection().index, 47);
    EXPECT_EQ(Kits()->GetSelection().sub, 42);

    // The kit selector's write (as a kit browse makes it) selects that kit
    // at the next idle step, and the selection reaches the instrument.
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->SetParamValue(9, 42 << 8, 5);
    }
    host.Pump();
    host.Tick(2); // the notice is worked off after the page's own step
    EXPECT_EQ(Kits()->GetSelection().index, 5);
    EXPECT_EQ(Kits()->GetSelection().sub, 42);
    bool selected = false;
    for (const KitMessage& m : KitSent())
        selected |= m.kit == 5 && m.key == 42 && m.code == 1;
    EXPECT_TRUE(selected);
}

// Show in program mode with a drum program takes its kit over without
// sending; in other modes it sends the key's Assign back, and Hide returns
// the instrument to global mode.
TEST_F(GlobalDrumKitLayerTest, ShowTakesTheProgramsKitOrRewritesAssign) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    {
        CHfcUiLock ui;
        page->Hide(false);
    }
    ASSERT_EQ(host.Synth()->GetMode(), 2);
    W35807::ISection* program = page->FindSection(3, 0);
    ASSERT_NE(program, nullptr);
    program->SetValueEx(0, 2, 0, kOriginLocal);
    program->SetValueEx(0x302, 5, 0, kOriginLocal);
    ASSERT_EQ(page->GetParamValue(3, 0), 2);
    const int kit = page->GetParamValue(3, 0x302);
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->Show(false);
    }
    host.Pump();
    EXPECT_EQ(page->GetProgramDrumKit(), kit);
    EXPECT_EQ(Kits()->GetValue(0), kit);
    EXPECT_FALSE(page->IsAssignRewritten());
    EXPECT_TRUE(KitSent().empty());

    // Not a drum program any more: the kit taken over counts as any mode.
    program->SetValueEx(0, 0, 0, kOriginLocal);
    {
        CHfcUiLock ui;
        page->Hide(false);
        page->SelectKey(7);
    }
    host.ClearSent();
    {
        CHfcUiLock ui;
        page->Show(false);
    }
    host.Pump();
    EXPECT_TRUE(page->IsAssignRewritten());
    bool assign = false;
    for (const KitMessage& m : KitSent())
        assign |= m.key == 7 && m.code == 3;
    EXPECT_TRUE(assign);
    {
        CHfcUiLock ui;
        page->Hide(false);
    }
    EXPECT_FALSE(page->IsAssignRewritten());
}

// Producers on several threads fill the queue while the idle step empties it;
// the idle step ends on the last key pushed.
TEST_F(GlobalDrumKitLayerTest, KeysQueuedFromSeveralThreadsWhileIdleRuns) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SetChase(page, true);
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t)
        producers.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < 200; ++i) {
                const std::uint8_t note[4] = {0x90, static_cast<std::uint8_t>(t * 40 + i % 40), 64,
                                              3};
                if (t == 0)
                    page->OnSynthMIDI(host.Synth(), note, 3);
                else if (t == 1)
                    page->OnMIDIMessage(0x90, note[1], 64);
                else
                    page->QueueKey(note[1]);
            }
        });
    go = true;
    for (int i = 0; i < 5; ++i)
        host.Tick();
    for (std::thread& t : producers)
        t.join();
    page->QueueKey(99);
    host.Tick();
    EXPECT_EQ(page->QueuedKeyCount(), 0u);
    EXPECT_EQ(Key(page), 99);
}

// A mode-change notice to global mode selects the current key again; other
// modes, or a hidden page, queue nothing.
TEST_F(GlobalDrumKitLayerTest, ModeChangeToGlobalQueuesTheCurrentKey) {
    GlobalDrumKitLayer* page = OpenPage();
    ASSERT_NE(page, nullptr);
    {
        CHfcUiLock ui;
        page->SelectKey(50);
    }
    const struct {
        int mode;
        bool shown;
        std::size_t queued;
    } cases[] = {{6, true, 1}, {9, true, 1}, {2, true, 0}, {0, true, 0}, {6, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CHfcUiLock ui;
        if (!c.shown)
            page->Hide(false);
        page->HandleModeChanged(host.Synth(), c.mode);
        EXPECT_EQ(page->QueuedKeyCount(), c.queued);
        if (!c.shown)
            page->Show(false);
        page->Idle(16);
        EXPECT_EQ(page->QueuedKeyCount(), 0u);
        EXPECT_EQ(Key(page), 50);
    }
}

} // namespace
