// Layout-built tab pages inside an edit page with a lower tab bar, on the
// page test host against the real model and the simulated instrument:
// building from a layout record (container images, binding kinds,
// composite binders), selector clicks reaching the root screen, closing,
// the modal flag, the edit page's immediate refresh, and a page of every
// kind drawn, edited by a click and following the instrument.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CTabControl.h"
#include "controls/PageLayoutRecord.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcMouse.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pageframework/IModalHost.h"

namespace {

using druve_test::HostScreenLayer;
using druve_test::PageTestHost;
using Request = HostScreenLayer::Request;

constexpr int kProgramEdit = 3;
constexpr int kBarId = 0x0C01;   // -99..99
constexpr int kKnobId = 0x0C00;  // 0..127
constexpr int kAmsId = 0x1101;   // a modulation source
constexpr int kProgId = 0x0A09;  // bound only to be a request's parameter

const char* const kTitleFont = g_hfcFontNames[7];
const char* const kCaptionFont = g_hfcFontNames[3];

// Every kind of item the builder treats apart.
const ControlDescription kItems[] = {
    {"text", "FIRST", kTitleFont, 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_Horizontal_Sub2", 1031, -1, 10, 24, 274, 0, 0, nullptr},
    {"bmp", "", "Image_PCM_No", 1025, -1, 18, 46, 0, 0, 0, nullptr},
    {"valuebar", "", "", 1028, kBarId, 20, 46, 96, 13, 0, nullptr},
    {"text", "Caption", kCaptionFont, 1025, 81665, 130, 46, 60, 13, 0, nullptr},
    {"knob", "", "", 1034, kKnobId, 200, 40, 0, 0, 0, nullptr},
    {"knob", "", "", 1040, kKnobId + 2, 240, 40, 0, 0, 0, nullptr},
    {"knob", "", "", 1030, kKnobId + 3, 280, 40, 0, 0, 0, nullptr},
    {"paramselAMS", "", "", 1026, kAmsId, 20, 90, 0, 0, 0, nullptr},
    {"progselectS", "", "", 1026, kProgId, 20, 110, 0, 0, 0, nullptr},
    {"nosuchkind", "", "", 1025, 5, 0, 0, 0, 0, 0, nullptr},
    {"keytrk", "", "", 1025, 75010, 330, 30, 1, 0, 0, nullptr},
    {"keytrk", "", "", 1025, 75011, 330, 100, 2, 0, 0, nullptr},
    {"velozone", "", "", 1025, 75265, 500, 30, 0, 0, 0, nullptr},
    {"catimage", "", "", 1025, 75535, 20, 140, 0, 0, 0, nullptr},
    {"catimage", "", "", 1025, 75536, 60, 140, 0, 0, 0, nullptr},
    {"arpptsw", "", "", 1025, 74752, 120, 140, 0, 0, 0, nullptr},
    {"arpassign", "", "", 1025, 76032, 250, 140, 0, 0, 0, nullptr},
    {"keytrk", "", "", 1025, 75100, 330, 170, 1, 0, 0, nullptr}, // no binder
};
const PageLayoutRecord kSynthetic = {"Layer", "", "", 9999, -1, 0, 0, 559, 230,
                                     static_cast<int>(std::size(kItems)), kItems};

class CountedTabPage : public CTabPageLayer {
public:
    CountedTabPage(W35807::IRemoteSynth* synth, int* deleted)
        : CTabPageLayer(synth, ""), deleted_(deleted) {}
    ~CountedTabPage() override {
        if (deleted_)
            ++*deleted_;
    }
    W35807::ISection* Section(int kind, int id) { return FindSection(kind, id); }

private:
    int* deleted_;
};

// A mode page with a lower tab bar and a selector of its own.
class ModePage : public EditTabPageLayerBase {
public:
    explicit ModePage(W35807::IRemoteSynth* synth, int kind = kProgramEdit)
        : EditTabPageLayerBase(synth, "") {
        SetSectionKind(kind);
    }
    bool OnCreate() override {
        CreateTabBar("Tab_Low_Prog_AMS", 130, 76);
        QJControlCreater creater(GetBackgroundImage(), 0, 0);
        selector = creater.CreateSoundSelector(20, 20, 4, 5, kProgId, 0);
        bar = creater.CreateValueBar96(20, 60, 0, 127, 0, kBarId, false);
        for (CHfcControl* c : {static_cast<CHfcControl*>(selector), static_cast<CHfcControl*>(bar)}) {
            if (!c)
                return false;
            c->SetListener(this);
            c->Show(false);
            AddControl(c, false);
            BindControl(c, GetSectionKind(), c->GetId());
        }
        return EditTabPageLayerBase::OnCreate();
    }
    // Builds a tab page from the record into the lower tab bar.
    CountedTabPage* AddTabPage(const PageLayoutRecord* record, int* deleted = nullptr,
                               int kind = -1) {
        auto* page = new CountedTabPage(GetSynth(), deleted);
        page->SetSectionKind(kind == -1 ? GetSectionKind() : kind);
        if (!page->CreateFromLayout(record, nullptr, "")) {
            delete page;
            return nullptr;
        }
        GetOwnTabControl()->AddPage(GetWindow(), page);
        return page;
    }
    QJSoundSelector* selector = nullptr;
    CHfcControl* bar = nullptr;
};

class TabPageHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        page = host.Open<ModePage>(host.Synth());
        ASSERT_NE(page, nullptr);
        CHfcUiLock ui;
        tab = page->AddTabPage(&kSynthetic);
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(page->AddTabPage(GetPageLayoutTable()->FindPageLayout(1037)), nullptr);
        host.Tick();
    }
    void TearDown() override {
        host.Stop();
        ReleasePageLayoutTable();
    }
    std::set<std::pair<int, int>> Keys(CHfcWindowLayer* layer) {
        std::set<std::pair<int, int>> keys;
        for (int i = 0; i < layer->GetChildCount(); ++i)
            keys.insert({layer->GetChild(i)->GetId(), layer->GetChild(i)->GetTag()});
        return keys;
    }
    PageTestHost host;
    ModePage* page = nullptr;
    CountedTabPage* tab = nullptr;
};

TEST_F(TabPageHostTest, LowerTabBarOfTheEditPage) {
    CTabControl* bar = page->GetOwnTabControl();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRect().left, 7);
    EXPECT_EQ(bar->GetRect().top, 130);
    EXPECT_EQ(bar->GetTabWidth(), 76);
    EXPECT_EQ(bar->GetTabHeight(), 34);
    EXPECT_EQ(bar->GetId(), -1);
    EXPECT_EQ(page->FindControl(-1, 0), nullptr);
    EXPECT_EQ(bar->GetPageCount(), 2);
    EXPECT_EQ(tab->GetParentTabControl(), bar);
    EXPECT_FALSE(host.Screenshot("druve_tab_pages").empty());
}

TEST_F(TabPageHostTest, LayoutItemsAreBoundByTheirClassCode) {
    struct Case {
        int id, kind; // kind -1: not bound
    };
    const Case cases[] = {
        {kBarId, kProgramEdit}, {kKnobId, 2}, {kKnobId + 2, 3}, {kKnobId + 3, kProgramEdit},
        {kAmsId, kProgramEdit}, {81665, -1},
    };
    for (const Case& c : cases) {
        CHfcControl* control = tab->FindControl(c.id, 0);
        ASSERT_NE(control, nullptr) << c.id;
        const ParamBinding b = tab->FindBindingOfControl(control);
        if (c.kind == -1) {
            EXPECT_EQ(b.paramId, -1) << c.id;
            continue;
        }
        EXPECT_EQ(b.paramId, c.id);
        EXPECT_EQ(b.section, tab->Section(c.kind, c.id)) << c.id;
    }
    EXPECT_NE(tab->Section(2, kKnobId), tab->Section(3, kKnobId));
    auto* ams = dynamic_cast<QJSoundSelector*>(tab->FindControl(kAmsId, 0));
    ASSERT_NE(ams, nullptr);
    EXPECT_EQ(ams->GetKind(), 14);
    EXPECT_EQ(ams->GetSectionKind(), kProgramEdit);
    EXPECT_EQ(tab->FindControl(5, 0), nullptr); // an unknown kind is skipped
}

TEST_F(TabPageHostTest, CompositeItemsGetTheirBinders) {
    const std::set<std::pair<int, int>> keys = Keys(tab);
    const std::pair<int, int> present[] = {
        {0x0B00, 100}, {0x0B06, 103},               // keytrk 75010
        {0x1B00, 100}, {0x1B06, 103}, {0, 100},     // keytrk 75011 with its extra
        {0x1800, 990}, {0x1821, 990}, {270, 990},   // catimage 75535
        {0x0800, 990}, {0x0809, 990},               // catimage 75536
        {0x700, 990},                               // arpptsw 74752
        {0x909, 100},  {0xB09, 102}, {0x1809, 115}, // arpassign 76032
    };
    for (auto k : present)
        EXPECT_EQ(keys.count(k), 1u) << std::hex << k.first << " " << std::dec << k.second;
    EXPECT_EQ(keys.count({11, 990}), 0u);
    std::set<int> ids;
    for (auto k : keys)
        ids.insert(k.first);
    for (int id : {4864, 4870, 4876, 4882, 4900, 4899}) // velozone 75265
        EXPECT_EQ(ids.count(id), 1u) << id;
    EXPECT_EQ(ids.count(0x1200), 0u); // 75100 is no key tracking graph of the table
}

TEST_F(TabPageHostTest, SelectorClicksReachTheRootScreen) {
    std::vector<Request>& requests = host.Screen()->requests;
    requests.clear();
    EXPECT_TRUE(tab->OnControlClicked(tab->FindControl(kAmsId, 0), 0, 0, 0));
    EXPECT_TRUE(tab->OnControlClicked(tab->FindControl(kProgId, 0), 0, 0, 0));
    EXPECT_TRUE(page->OnControlClicked(page->selector, 0, 0, 0));
    const std::vector<Request> expected = {{3, 13, kProgramEdit, kAmsId},
                                           {1, 0, kProgramEdit, kProgId},
                                           {1, 0, kProgramEdit, kProgId}};
    EXPECT_EQ(requests, expected);
    // Not a selector: not taken.
    EXPECT_FALSE(tab->OnControlClicked(tab->FindControl(kBarId, 0), 0, 0, 0));
    EXPECT_FALSE(page->OnControlClicked(page->bar, 0, 0, 0));
    // An unbound selector consumes the click and opens nothing.
    page->UnbindControl(page->selector);
    EXPECT_TRUE(page->OnControlClicked(page->selector, 0, 0, 0));
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(TabPageHostTest, EditPageRefreshesAtOnceOnDataChanges) {
    CHfcControl* sub = tab->FindControl(kBarId, 0);
    ASSERT_TRUE(host.FromInstrument(kBarId, -30, kProgramEdit));
    EXPECT_NE(page->bar->GetValue(), -30);
    {
        CHfcUiLock ui;
        page->OnDataChanged(host.Synth(), 2, nullptr);
        tab->OnDataChanged(host.Synth(), 2, nullptr);
    }
    EXPECT_EQ(page->bar->GetValue(), -30);
    EXPECT_NE(sub->GetValue(), -30); // the plain tab page waits for its tick
    host.Tick();
    EXPECT_EQ(sub->GetValue(), -30);
}

TEST_F(TabPageHostTest, ModalFlagOutsideAModalHost) {
    CHfcUiLock ui;
    tab->Activate();
    EXPECT_TRUE(tab->IsModal());
    tab->Activate();
    EXPECT_TRUE(tab->IsModal());
    tab->EndModal(); // the holder is a mode page: only the flag
    EXPECT_FALSE(tab->IsModal());
    tab->EndModal();
    EXPECT_FALSE(tab->IsModal());
}

// A control that notes whether a browse preview was running when it was pressed.
class Probe : public CHfcControl {
public:
    explicit Probe(W35807::IRemoteSynth* synth) : synth_(synth) {}
    bool OnLButtonDown(CHfcMouse*, int, int, int) override {
        pressed = true;
        browsingWhenPressed = synth_->IsBrowsing();
        return true;
    }
    bool pressed = false;
    bool browsingWhenPressed = true;

private:
    W35807::IRemoteSynth* synth_;
};

TEST_F(TabPageHostTest, AClickEndsABrowsePreviewFirst) {
    auto* probe = new Probe(host.Synth());
    {
        CHfcUiLock ui;
        probe->Create(400, 10, 20, 20, 66000);
        probe->Show(false);
        probe->Enable(false);
        tab->AddControl(probe, false);
    }
    ASSERT_TRUE(host.Synth()->BeginBrowse(1));
    ASSERT_TRUE(host.Synth()->IsBrowsing());
    host.Tick();
    const HfcRect& at = tab->GetRect();
    const HfcRect& origin = page->GetRect();
    host.Click(at.left - origin.left + 410, at.top - origin.top + 20);
    EXPECT_TRUE(probe->pressed);
    EXPECT_FALSE(probe->browsingWhenPressed);
    EXPECT_FALSE(host.Synth()->IsBrowsing());
}

// A layer hosting a browser page modally, as the root screen's modal layer does.
class FakeModalHost : public QJLayerBase, public IModalHost {
public:
    void SetCloseFlag(bool close) override { closeFlag = close; }
    bool GetCloseFlag() const override { return closeFlag; }
    bool closeFlag = false;
};

// The strip tells its pages when they become current and stop being it.
class ShownCounting : public CTabPageLayer {
public:
    explicit ShownCounting(W35807::IRemoteSynth* synth) : CTabPageLayer(synth, "") {}
    void OnPageShown() override { ++shown; }
    void OnPageHidden() override { ++hidden; }
    int shown = 0, hidden = 0;
};

TEST_F(TabPageHostTest, EndModalClosesAModalHostAndStripsTellTheirPages) {
    CHfcUiLock ui;
    FakeModalHost modal;
    ASSERT_TRUE(modal.Create(0, 0, 400, 300, nullptr));
    CTabControl strip;
    TabBarDescription d;
    d.tabWidth = 50;
    d.tabHeight = 20;
    d.tabImage = GetImageCache()->GetImage("Tab_Low_Prog_AMS");
    ASSERT_TRUE(strip.Setup(&d, -1, 0));
    modal.AddControl(&strip, false);
    ShownCounting first(host.Synth()), second(host.Synth());
    for (ShownCounting* p : {&first, &second}) {
        ASSERT_TRUE(p->Create(PageFrame{300, 200, nullptr}, nullptr));
        strip.AddPage(nullptr, p);
    }
    second.Activate();
    EXPECT_TRUE(second.IsModal());
    second.EndModal();
    EXPECT_TRUE(modal.closeFlag);
    EXPECT_FALSE(second.IsModal());

    strip.SelectPage(1);
    strip.Refresh();
    EXPECT_EQ(second.shown, 1);
    EXPECT_EQ(first.hidden, 1);
    EXPECT_EQ(first.shown, 0);
    first.Destroy();
    second.Destroy();
    EXPECT_EQ(strip.GetPageCount(), 0);
    modal.RemoveControl(&strip, false);
    modal.Destroy();
}

std::uint32_t PixelOf(CHfcOffscreenContext* context, int x, int y) {
    CHfcBmp* bmp = context->GetBitmap();
    auto* bits = static_cast<std::uint8_t*>(bmp->LockBits());
    std::uint32_t v = 0;
    if (bits)
        std::memcpy(&v, bits + y * bmp->GetStride() + x * 4, 4);
    bmp->UnlockBits();
    return v;
}

// Panes between background and controls: image or non-zero fill, the red
// frame only on a framed and selected pane, nothing for a hidden one.
TEST_F(TabPageHostTest, PanePainting) {
    struct Pane {
        int x;
        std::uint32_t fill;
        bool visible, framed, selected;
        std::uint32_t centre, edge; // 0: the background's own pixel
    };
    constexpr std::uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
    const Pane panes[] = {
        {300, kGreen, true, false, false, kGreen, kGreen},
        {380, 0, true, true, true, 0, kRed},
        {460, kBlue, true, false, true, kBlue, kBlue},
        {540, kGreen, false, true, true, 0, 0},
        {620, kBlue, true, true, false, kBlue, kBlue},
    };
    CHfcUiLock ui;
    std::vector<std::uint32_t> before;
    page->Paint();
    for (const Pane& p : panes) {
        before.push_back(PixelOf(page->GetOffscreen(), p.x + 30, 50));
        before.push_back(PixelOf(page->GetOffscreen(), p.x, 50));
        auto* pane = new QJControlContainer();
        pane->owner = page;
        pane->rect.Set(p.x, 20, p.x + 60, 80);
        pane->fillColour = p.fill;
        pane->visible = p.visible;
        pane->framed = p.framed;
        pane->selected = p.selected;
        page->AddOwnedChild(pane);
    }
    page->Paint();
    // A new pane is visible, with no id and no grouping of its own.
    QJControlContainer fresh;
    EXPECT_TRUE(fresh.visible);
    EXPECT_EQ(fresh.id, -1);
    EXPECT_EQ(fresh.type, -1);
    for (std::size_t i = 0; i < std::size(panes); ++i) {
        const Pane& p = panes[i];
        const std::uint32_t centre = PixelOf(page->GetOffscreen(), p.x + 30, 50);
        const std::uint32_t edge = PixelOf(page->GetOffscreen(), p.x, 50);
        EXPECT_EQ(centre, p.centre ? p.centre : before[2 * i]) << i;
        EXPECT_EQ(edge, p.edge ? p.edge : before[2 * i + 1]) << i;
    }
}

TEST_F(TabPageHostTest, PageSizeFromFrameImageOrRecord) {
    CHfcUiLock ui;
    CHfcBmp* bg = GetImageCache()->GetImage(CTabPageLayer::kDefaultBackground);
    ASSERT_NE(bg, nullptr);
    struct Case {
        PageFrame frame;
        int width, height;
    };
    const Case cases[] = {
        {{0, 0, bg}, bg->Width(), bg->Height()},
        {{300, 0, bg}, 300, bg->Height()},
        {{300, 200, nullptr}, 300, 200},
    };
    for (const Case& c : cases) {
        CTabPageLayer p(host.Synth(), "Name");
        ASSERT_TRUE(p.Create(c.frame, nullptr));
        EXPECT_EQ(p.GetWidth(), c.width);
        EXPECT_EQ(p.GetHeight(), c.height);
        EXPECT_EQ(p.GetBackgroundImage(), c.frame.background);
        EXPECT_STREQ(p.GetTabPageName(), "Name");
        p.Destroy();
    }
    // A layout page: the default background's size, or without the named
    // image the record's size and no background.
    CTabPageLayer byImage(host.Synth(), "");
    ASSERT_TRUE(byImage.CreateFromLayout(&kSynthetic, nullptr, ""));
    EXPECT_EQ(byImage.GetWidth(), bg->Width());
    EXPECT_EQ(byImage.GetBackgroundImage(), bg);
    byImage.Destroy();
    CTabPageLayer byRecord(host.Synth(), "");
    ASSERT_TRUE(byRecord.CreateFromLayout(&kSynthetic, nullptr, "NoSuchImage"));
    EXPECT_EQ(byRecord.GetWidth(), 559);
    EXPECT_EQ(byRecord.GetHeight(), 230);
    EXPECT_EQ(byRecord.GetBackgroundImage(), nullptr);
    byRecord.Destroy();
}

TEST(TabPageHostClose, CloseDeletesSubPagesTabBarAndControls) {
    PageTestHost host;
    ASSERT_TRUE(host.Start());
    CHfcUiLock ui;
    CTabControl* modeTab = host.Screen()->ModeTab();
    const int before = modeTab->GetPageCount();
    auto* page = new ModePage(host.Synth());
    ASSERT_TRUE(page->Create(PageFrame{PageTestHost::kPageWidth, PageTestHost::kPageHeight,
                                       nullptr},
                             nullptr));
    modeTab->AddPage(host.Window(), page);
    int deleted = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(page->AddTabPage(&kSynthetic, &deleted), nullptr);
    EXPECT_EQ(modeTab->GetPageCount(), before + 1);
    page->Destroy();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(page->GetOwnTabControl(), nullptr);
    EXPECT_EQ(page->GetChildCount(), 0);
    EXPECT_EQ(page->GetParentTabControl(), nullptr);
    EXPECT_EQ(modeTab->GetPageCount(), before);
    delete page;
}

// Parameters of the program edit sound section that the instrument takes
// (not read-only, not hidden): the on/off ones and the others, by id.
struct EditParams {
    std::vector<int> onOff, other;
};
EditParams FindEditParams(W35807::IRemoteSynth* synth) {
    EditParams found;
    W35807::ISoundSection* edit = synth->GetSoundSection(kProgramEdit);
    for (int id = 0; edit && id < 0x2000; ++id) {
        W35807::ISection* owner = nullptr;
        ParamInfo info{};
        if (!edit->FindSubSection(id, &owner) || !owner->GetParamInfo(id, info) || info.id == -1 ||
            (info.flags & 7) != 0 || info.minimum >= info.maximum)
            continue;
        (info.minimum == 0 && info.maximum == 1 ? found.onOff : found.other).push_back(id);
    }
    return found;
}

// A layout page holding every kind the descriptions know, each under a label
// naming it, bound to real parameters: the simple controls and selectors on
// one page, the composite graphs on the other.
struct KindSlot {
    const char* kind;
    std::int32_t code;
    const char* image;
    std::int32_t w, h;
};
constexpr KindSlot kControlKinds[] = {
    {"checkbox", 1027, "", 13, 13},
    {"edittext", 1029, "", 40, 13},
    {"popupmenu", 1026, "", 65, 13},
    {"valuebar", 1028, "", 96, 13},
    {"valuebar2", 1028, "", 96, 13},
    {"push", 1027, "Switch_Mute", 0, 0},
    {"bmp", 1025, "Image_PCM_No", 0, 0},
    {"sndsel", 1026, "", 0, 0},
    {"sndselLL", 1026, "", 0, 0},
    {"sndselLLNUM", 1026, "", 0, 0},
    {"drmsndsel", 1026, "", 0, 0},
    {"drmpatsel", 1026, "", 0, 0},
    {"drmpatselL", 1026, "", 0, 0},
    {"drmkitsndsel", 1026, "", 0, 0},
    {"paramsel", 1026, "", 0, 0},
    {"paramselSS", 1026, "", 0, 0},
    {"paramselS", 1026, "", 0, 0},
    {"paramselM", 1026, "", 0, 0},
    {"paramselML", 1026, "", 0, 0},
    {"paramselL", 1026, "", 0, 0},
    {"paramselLL", 1026, "", 0, 0},
    {"paramselLLL", 1026, "", 0, 0},
    {"paramselAMS", 1026, "", 0, 0},
    {"progselect", 1026, "", 0, 0},
    {"progselectS", 1026, "", 0, 0},
    {"progselectL", 1026, "", 0, 0},
    {"progselectS_SS", 1026, "", 0, 0},
    // Kinds that make no control, and a name that is no kind.
    {"audriffsel", 1026, "", 0, 0},
    {"exctrlsel", 1026, "", 0, 0},
    {"paramselNL", 1026, "", 0, 0},
    {"TEXT", 1025, "", 40, 13},
    {"knob", 1030, "", 0, 0},
    {"knob2", 1030, "", 0, 0},
};
constexpr std::size_t kFirstWithout = 27, kWithoutCount = 4; // the four that make none

std::vector<ControlDescription> ControlKindsLayout(const EditParams& params) {
    std::vector<ControlDescription> items = {
        {"bmp", "", "Container_Horizontal_Sub1", 1032, -1, 10, 4, 0, 0, 0, nullptr},
        {"text", "EVERY KIND", kTitleFont, 1024, -1, 15, 8, 120, 13, 0, nullptr},
        {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 781, 200, 0, nullptr},
    };
    std::size_t other = 0;
    int row = 0, column = 0;
    for (std::size_t i = 0; i < std::size(kControlKinds); ++i) {
        const KindSlot& s = kControlKinds[i];
        // Three columns of eleven rows; the two knobs share a double row.
        const bool firstKnob = std::strcmp(s.kind, "knob") == 0;
        const bool secondKnob = std::strcmp(s.kind, "knob2") == 0;
        const int x = 16 + 260 * column + (secondKnob ? 90 : 0);
        const int y = 28 + 18 * row;
        const int id = i == 0 ? params.onOff.at(0) : params.other.at(other++);
        items.push_back({"text", s.kind, kCaptionFont, 1025, -1, x, y, 80, 13, 0, nullptr});
        items.push_back({s.kind, "", s.image, s.code, id, x + (s.code == kClassKnob ? 40 : 82), y,
                         s.w, s.h, 0, nullptr});
        row += firstKnob ? 0 : secondKnob ? 2 : 1;
        if (row >= 11) {
            row = 0;
            ++column;
        }
    }
    return items;
}

constexpr ControlDescription kGraphKinds[] = {
    {"bmp", "", "Container_Horizontal_Sub1", 1032, -1, 10, 4, 0, 0, 0, nullptr},
    {"text", "GRAPHS", g_hfcFontNames[7], 1024, -1, 15, 8, 120, 13, 0, nullptr},
    {"bmp", "", "Container_SubTab_Base", 1031, -1, 10, 24, 781, 200, 0, nullptr},
    {"keytrk", "", "", 1025, 75008, 16, 28, 0, 0, 0, nullptr},
    {"arpptsw", "", "", 1027, 74752, 16, 110, 0, 0, 0, nullptr},
    {"arpassign", "", "", 1027, 76032, 578, 70, 0, 0, 0, nullptr},
    {"velozone", "", "", 1025, 75264, 410, 28, 0, 0, 0, nullptr},
    {"velozonedr", "", "", 1025, 75266, 520, 28, 0, 0, 0, nullptr},
    {"catimage", "", "", 1027, 75520, 640, 30, 0, 0, 0, nullptr},
};

// Clicks the tab of that index in the page's lower tab bar, as a user does.
void ClickTab(PageTestHost& host, EditTabPageLayerBase* page, int index) {
    CTabControl* bar = page->GetOwnTabControl();
    // A control's rectangle is in its layer's coordinates, here the page's.
    const HfcRect& at = bar->GetRect();
    const int x = at.left + index * (bar->GetTabWidth() + bar->GetGap()) + bar->GetTabWidth() / 2;
    host.Click(x, at.top + bar->GetTabHeight() / 2);
    {
        // The strip's idle refresh, where the page change takes effect; the
        // host runs no idle step for controls of its own.
        CHfcUiLock ui;
        bar->Refresh();
    }
    host.Tick(2);
}

TEST_F(TabPageHostTest, EveryKindDrawsEditsTheInstrumentAndFollowsIt) {
    const EditParams params = FindEditParams(host.Synth());
    ASSERT_FALSE(params.onOff.empty());
    ASSERT_GE(params.other.size(), std::size(kControlKinds));
    const std::vector<ControlDescription> items = ControlKindsLayout(params);
    const PageLayoutRecord controls = {
        "Layer", "", "", 9998, -1, 0, 0, 559, 230, static_cast<int>(items.size()), items.data()};
    const PageLayoutRecord graphs = {
        "Layer",    "", "", 9997, -1, 0, 0, 559, 230, static_cast<int>(std::size(kGraphKinds)),
        kGraphKinds};
    CTabPageLayer* kinds = nullptr;
    CTabPageLayer* graphPage = nullptr;
    {
        CHfcUiLock ui;
        kinds = page->AddTabPage(&controls);
        // The arpeggiator's parameters are the program play section's.
        graphPage = page->AddTabPage(&graphs, nullptr, 2);
    }
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(graphPage, nullptr);
    CTabControl* bar = page->GetOwnTabControl();
    ASSERT_EQ(bar->GetPageCount(), 4);

    // Every kind makes its control, except those that make none.
    for (std::size_t i = 0; i < std::size(kControlKinds); ++i) {
        const ControlDescription& d = items[3 + 2 * i + 1];
        const bool makesNone = i >= kFirstWithout && i < kFirstWithout + kWithoutCount;
        EXPECT_EQ(kinds->FindControl(d.parameter, 0) == nullptr, makesNone) << d.kind;
    }
    ClickTab(host, page, 2);
    EXPECT_EQ(bar->GetCurrentPage(), kinds);
    EXPECT_TRUE(kinds->IsVisible());
    EXPECT_FALSE(host.Screenshot("druve_tab_page_every_kind").empty());
    // The strip's image has three tabs: the fourth page is reached the way
    // a jump to a lower tab reaches it.
    {
        CHfcUiLock ui;
        bar->SelectPage(3);
        bar->Refresh();
    }
    host.Tick(2);
    // The pattern graph follows its pattern parameter: a user pattern shows
    // lit, where a preset shows dimmed.
    auto* pattern = dynamic_cast<CQWCtrlArpPat*>(graphPage->FindControl(74752, 0));
    ASSERT_NE(pattern, nullptr);
    ASSERT_TRUE(host.FromInstrument(0x700, 7));
    host.Tick(2);
    ASSERT_NE(pattern->GetPattern(), nullptr);
    EXPECT_EQ(pattern->GetPattern()->number, 7);
    EXPECT_EQ(bar->GetCurrentPage(), graphPage);
    EXPECT_FALSE(kinds->IsVisible());
    EXPECT_FALSE(host.Screenshot("druve_tab_page_graphs").empty());

    // A click on the layout's check box edits the instrument.
    ClickTab(host, page, 2);
    const int id = params.onOff[0];
    CHfcControl* box = kinds->FindControl(id, 0);
    ASSERT_NE(box, nullptr);
    const int before = box->GetValue();
    host.ClearSent();
    // The box's rectangle is in the tab page's coordinates, the tab page's
    // in the window's, like the page's.
    const HfcRect& at = box->GetRect();
    const HfcRect& tabAt = kinds->GetRect();
    const HfcRect& origin = page->GetRect();
    host.Click(tabAt.left - origin.left + at.left + at.Width() / 2,
               tabAt.top - origin.top + at.top + at.Height() / 2);
    host.Tick();
    bool sent = false;
    for (const PageTestHost::ParamChange& c : host.Sent())
        sent = sent || (c.id == id && c.value == 1 - before);
    EXPECT_TRUE(sent) << "the instrument did not receive " << id;
    EXPECT_EQ(box->GetValue(), 1 - before);
    EXPECT_EQ(host.Synth()->GetSoundSection(kProgramEdit)->GetValue(id), 1 - before);

    // A change on the instrument shows in the layout's controls at the tab
    // page's next tick: the check box and a value bar.
    host.ClearSent();
    ASSERT_TRUE(host.FromInstrument(id, before, kProgramEdit));
    const int barId = items[3 + 2 * 3 + 1].parameter;
    CHfcControl* valueBar = kinds->FindControl(barId, 0);
    ASSERT_NE(valueBar, nullptr);
    ParamInfo info{};
    ASSERT_TRUE(host.Synth()->GetSoundSection(kProgramEdit)->GetParamInfo(barId, info));
    const int target = valueBar->GetValue() == info.maximum ? info.minimum : info.maximum;
    ASSERT_TRUE(host.FromInstrument(barId, target, kProgramEdit));
    host.Tick();
    EXPECT_EQ(box->GetValue(), before);
    EXPECT_EQ(valueBar->GetValue(), target);
    EXPECT_TRUE(host.Sent().empty()); // nothing echoed back
}

// The caret blinks while the user types: every idle step of the page runs the
// controls' own idle step (edit fields, value bars and knobs alike).
TEST_F(TabPageHostTest, TheCaretBlinksAtThePagesIdleSteps) {
    auto* bar = dynamic_cast<CQWCtrlHorizontalValueBar*>(tab->FindControl(kBarId, 0));
    auto* knob = dynamic_cast<QJKnob*>(tab->FindControl(kKnobId, 0));
    ASSERT_TRUE(bar && knob);
    CHfcCtrlCharEditText* field = nullptr;
    {
        CHfcUiLock ui;
        QJControlCreater creater(tab->GetBackgroundImage(), 0, 0);
        field = creater.CreateEditText(400, 200, 40, 13, 4, 0x7777, false, 0, 0);
        ASSERT_NE(field, nullptr);
        field->SetListener(tab);
        tab->AddControl(field, false);
        field->Show(false);
    }
    host.Tick();

    struct Case {
        const char* name;
        CHfcEditTextEngine* engine;
        std::function<bool()> startTyping; // a double click on the text
    };
    const Case cases[] = {
        {"edit field", &field->GetEngine(),
         [&] {
             field->OnLButtonDblClk(HfcGetMouse(), 2, 2, 0);
             return field->IsEditing();
         }},
        {"value bar", &bar->GetEngine(),
         [&] {
             const HfcRect r = bar->TextRect();
             bar->OnLButtonDblClk(HfcGetMouse(), r.left + 1, r.top + 1, 0);
             return bar->IsEditing();
         }},
        {"knob", &knob->GetEngine(),
         [&] {
             knob->OnLButtonDblClk(HfcGetMouse(), knob->GetTextX() + 1, knob->GetTextY() + 1, 0);
             return knob->IsEditing();
         }},
    };
    for (const Case& c : cases) {
        {
            CHfcUiLock ui;
            ASSERT_TRUE(c.startTyping()) << c.name;
        }
        // One blink period is 25 idle steps: the caret shows and hides in it.
        std::set<bool> shown;
        std::set<int> phases;
        for (int i = 0; i < 25; ++i) {
            host.Tick();
            shown.insert(c.engine->IsCaretShown());
            phases.insert(c.engine->GetBlinkPhase());
        }
        EXPECT_EQ(shown.size(), 2u) << c.name << ": the caret never blinks";
        EXPECT_GT(phases.size(), 20u) << c.name;
    }
}

} // namespace
