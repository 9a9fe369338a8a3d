// Bound controls and graph binders on the page test host, against the real
// program edit section and the simulated instrument: what the instrument
// changes shows at the next tick, what the page edits reaches it as bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeSection.h"
#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CategoryImageBinder.h"
#include "pageframework/EnvelopeGraphBinder.h"
#include "pageframework/FxRoutingGraphBinder.h"
#include "pageframework/QJSynthLayer.h"

namespace {

using druve_test::PageTestHost;
using Change = PageTestHost::ParamChange;

constexpr int kProgramEdit = 3;
// The filter envelope (signed levels) and the amp envelope of oscillator 1.
constexpr int kFilterLevels[6] = {0x0A00, 0x0A02, 0x0A04, 0x0A06, -1, -1};
constexpr int kFilterTimes[6] = {-1, 0x0A01, 0x0A03, 0x0A05, -1, 0x0A07};
constexpr int kAmpLevels[6] = {0x0D00, 0x0D02, 0x0D04, 0x0D06, -1, -1};
constexpr int kAmpTimes[6] = {-1, 0x0D01, 0x0D03, 0x0D05, -1, 0x0D07};
constexpr int kBarId = 0x0C01;      // -99..99
constexpr int kKnobId = 0x0C00;     // 0..127
constexpr int kDropdownId = 0x0A09; // a list
constexpr int kSelectorId = 0x0C02; // a list, shown as text

// A program edit page with one control of each kind and two envelope graphs.
class EditPage : public QJSynthLayer {
public:
    explicit EditPage(W35807::IRemoteSynth* synth) : QJSynthLayer(synth) {
        SetSectionKind(kProgramEdit);
    }
    bool OnCreate() override {
        QJControlCreater creater(GetBackgroundImage(), 0, 0);
        bar = creater.CreateValueBar96(20, 40, 0, 127, 0, kBarId, false);
        knob = creater.CreateKnob(140, 30, 0, 127, 0, 0, 3, kKnobId, false);
        dropdown = creater.CreateDropdownList(200, 40, 4, kDropdownId);
        selector = creater.CreateSoundSelector(20, 90, 10, 12, kSelectorId, 0);
        filter = creater.CreateEnvelopeGraph(20, 150, 1, 74800);
        amp = creater.CreateEnvelopeGraph(200, 150, 2, 74801);
        for (CHfcControl* c :
             {static_cast<CHfcControl*>(bar), static_cast<CHfcControl*>(knob),
              static_cast<CHfcControl*>(dropdown), static_cast<CHfcControl*>(selector),
              static_cast<CHfcControl*>(filter), static_cast<CHfcControl*>(amp)}) {
            if (!c || !c->IsCreated())
                return false;
            c->SetListener(this);
            c->Show(false);
            AddControl(c, false);
        }
        for (CHfcControl* c :
             {static_cast<CHfcControl*>(bar), static_cast<CHfcControl*>(knob),
              static_cast<CHfcControl*>(dropdown), static_cast<CHfcControl*>(selector)})
            BindControl(c, GetSectionKind(), c->GetId());
        filterBinder = new EnvelopeGraphBinder(this, filter, kFilterLevels, kFilterTimes);
        ampBinder = new EnvelopeGraphBinder(this, amp, kAmpLevels, kAmpTimes);
        AddEnvelopeBinder(filterBinder);
        AddEnvelopeBinder(ampBinder);
        return QJSynthLayer::OnCreate();
    }
    bool OnDestroy() override {
        QJSynthLayer::OnDestroy();
        RemoveAllControls(true); // the controls and the binders' proxies
        return true;
    }
    // As tab pages do: the refreshed controls draw themselves in the same tick.
    void Idle(int elapsedMs) override {
        QJSynthLayer::Idle(elapsedMs);
        std::vector<CHfcControl*> children;
        GetControls(children);
        for (CHfcControl* c : children)
            c->Update(false, false);
    }
    W35807::ISection* Section() { return FindSection(GetSectionKind(), 0); }

    CQWCtrlHorizontalValueBar* bar = nullptr;
    QJKnob* knob = nullptr;
    QJDropdownList* dropdown = nullptr;
    QJSoundSelector* selector = nullptr;
    CQWCtrlEnvelopeGraph* filter = nullptr;
    CQWCtrlEnvelopeGraph* amp = nullptr;
    EnvelopeGraphBinder* filterBinder = nullptr;
    EnvelopeGraphBinder* ampBinder = nullptr;
};

class PageRefreshHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Start());
        page = host.Open<EditPage>(host.Synth());
        ASSERT_NE(page, nullptr);
        host.Tick();
        host.ClearSent();
    }
    GraphPoint Point(CQWCtrlEnvelopeGraph* graph, int i) {
        GraphPoint p{};
        graph->GetPoint(&p, i);
        return p;
    }
    // The changes sent for one parameter, values only.
    std::vector<int> SentFor(int id) {
        std::vector<int> out;
        for (const Change& c : host.Sent())
            if (c.id == id)
                out.push_back(c.value);
        return out;
    }
    PageTestHost host;
    EditPage* page = nullptr;
};

TEST_F(PageRefreshHostTest, ControlsFollowTheInstrumentAtTheNextTick) {
    W35807::ISection* section = page->Section();
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(host.FromInstrument(kBarId, -40, kProgramEdit));
    ASSERT_TRUE(host.FromInstrument(kKnobId, 100, kProgramEdit));
    const int listValue = section->GetValue(kDropdownId) == 1 ? 2 : 1;
    ASSERT_TRUE(host.FromInstrument(kDropdownId, listValue, kProgramEdit));
    const int selectorValue = section->GetValue(kSelectorId) == 1 ? 2 : 1;
    ASSERT_TRUE(host.FromInstrument(kSelectorId, selectorValue, kProgramEdit));
    ASSERT_TRUE(host.FromInstrument(0x0D04, 60, kProgramEdit));  // amp point 2 level
    ASSERT_TRUE(host.FromInstrument(0x0A02, -30, kProgramEdit)); // filter point 1 level
    EXPECT_NE(page->knob->GetValue(), 100);                      // queued until the tick
    host.Tick();

    EXPECT_EQ(page->bar->GetValue(), -40);
    EXPECT_EQ(page->bar->GetMin(), -99);
    EXPECT_TRUE(page->bar->IsBipolar());
    EXPECT_EQ(page->knob->GetValue(), 100);
    EXPECT_STREQ(page->knob->GetValueText(), "100");
    EXPECT_EQ(page->dropdown->GetValue(), listValue);
    std::string shown;
    EXPECT_TRUE(page->dropdown->GetShownText(shown));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(page->selector->GetValue(), selectorValue);
    EXPECT_FALSE(page->selector->GetText().empty());
    EXPECT_EQ(Point(page->amp, 2).level, 120);
    EXPECT_EQ(Point(page->filter, 1).level, 69);
    EXPECT_TRUE(host.Sent().empty()); // nothing echoed back
    EXPECT_FALSE(host.Screenshot("druve_page_refresh").empty());
}

// A graph's edit record: the binder converts and writes it, the instrument
// gets the bytes, and the clamped model value comes back into the graph.
TEST_F(PageRefreshHostTest, GraphEditsReachTheInstrument) {
    struct Case {
        const char* name;
        CQWCtrlEnvelopeGraph* graph;
        GraphPoint point;
        int levelId, timeId;
        int levelSent, timeSent;
        int levelShown;
    };
    const Case cases[] = {
        {"centred point 1", page->filter, {1, 150, 61}, 0x0A02, 0x0A01, 51, 30, 150},
        {"amp point 2", page->amp, {2, 151, 40}, 0x0D04, 0x0D03, 75, 20, 150},
    };
    for (const Case& c : cases) {
        host.ClearSent();
        GraphPoint point = c.point;
        page->OnControlTextCommitted(c.graph, &point);
        host.Tick();
        EXPECT_EQ(SentFor(c.levelId), std::vector<int>{c.levelSent}) << c.name;
        EXPECT_EQ(SentFor(c.timeId), std::vector<int>{c.timeSent}) << c.name;
        EXPECT_EQ(Point(c.graph, c.point.index).level, c.levelShown) << c.name;
        EXPECT_EQ(Point(c.graph, c.point.index).time, 2 * c.timeSent) << c.name;
    }
    // Point 3 of the amp graph carries point 4.
    ASSERT_TRUE(host.FromInstrument(0x0D06, 40, kProgramEdit));
    host.Tick();
    EXPECT_EQ(Point(page->amp, 3).level, 80);
    EXPECT_EQ(Point(page->amp, 4).level, 80);
}

// A drag as the user makes it, the editor ticking between the moves: every
// move sends the level, the graph follows the model, and the release leaves
// the last level in place.
TEST_F(PageRefreshHostTest, DraggingAGraphPointSendsItsParameter) {
    W35807::ISection* section = page->Section();
    const int before = section->GetValue(0x0D02);
    const GraphPosition at = page->amp->GetPositions()[1];
    const int x = page->GetRect().left + page->amp->GetRect().left + at.x;
    const int y = page->GetRect().top + page->amp->GetRect().top + at.y;
    Win32Test::AdvanceClock(2000);
    Win32Test::MouseDown(host.Hwnd(), x, y);
    host.Tick();
    for (int dy = 8; dy <= 24; dy += 8) {
        Win32Test::MouseMove(host.Hwnd(), x, y + dy); // downwards: a lower level
        host.Tick();
    }
    Win32Test::MouseUp(host.Hwnd(), x, y + 24);
    host.Tick();
    const std::vector<int> sent = SentFor(0x0D02);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_LT(sent.back(), before);
    EXPECT_TRUE(std::is_sorted(sent.rbegin(), sent.rend())); // only ever lower
    EXPECT_EQ(section->GetValue(0x0D02), sent.back());
    EXPECT_EQ(Point(page->amp, 1).level, 2 * sent.back());
    EXPECT_FALSE(host.Screenshot("druve_page_refresh_drag").empty());
}

// Selector labels that name sounds, patterns and samples of the real model.
TEST_F(PageRefreshHostTest, SelectorLabelsByKind) {
    W35807::IRemoteSynth* synth = host.Synth();
    pftest::FakeSection values;
    values.AddParam(1, -1, 4096);
    W35807::IBank* programsB = synth->GetBankList(2)->GetBank(1);
    ASSERT_NE(programsB, nullptr);
    const std::string program = programsB->GetSound(2)->GetName();
    const std::string combination = synth->GetBankList(0)->GetBank(0)->GetSound(0)->GetName();
    struct Case {
        int kind, value;
        std::string label;
    };
    const Case cases[] = {
        {4, 130, program},
        {5, 130, "B002: " + program},
        {7, 0, combination}, // the favorites' default entry names combination A000
        {8, 0, GetArpPatternName(synth, 0)},
        {12, 60, GetDrumKitKeyWaveName(synth, 60, nullptr, nullptr)},
        {10, 5, "Item5"},
    };
    EXPECT_EQ(GetArpPatternName(synth, 0).rfind("UP", 0), 0u); // as stored, padded
    EXPECT_EQ(GetArpPatternName(synth, 1033), "");
    EXPECT_EQ(GetArpPatternName(synth, -1), "");
    EXPECT_FALSE(GetArpPatternName(synth, 1032).empty());
    QJControlCreater creater(page->GetBackgroundImage(), 0, 0);
    for (const Case& c : cases) {
        QJSoundSelector* selector = creater.CreateSoundSelector(0, 0, c.kind, 12, 1, 0);
        ASSERT_NE(selector, nullptr);
        values.values[1] = c.value;
        page->UpdateControlFromParam(selector, &values, 1, true);
        EXPECT_EQ(selector->GetText(), c.label) << c.kind;
        delete selector;
    }
}

} // namespace

namespace {

// A layer deleted without Close leaves no sink behind: the synthesizer no
// longer lists it and its section's next change reaches nobody.
TEST(PageRefreshHostLifetime, DestructorUnregistersWithoutClose) {
    PageTestHost host;
    ASSERT_TRUE(host.Start());
    W35807::IRemoteSynth* synth = host.Synth();
    auto* layer = new QJSynthLayer(synth);
    layer->SetSectionKind(kProgramEdit);
    CHfcControl control;
    control.Create(0, 0, 5, 5, kKnobId);
    {
        CHfcUiLock ui;
        ASSERT_TRUE(layer->Create(0, 0, 10, 10, nullptr));
        layer->AddControl(&control, false);
        layer->BindControl(&control, kProgramEdit, kKnobId);
        ASSERT_NE(layer->FindBindingOfControl(&control).section, nullptr);
        layer->RemoveControl(&control, false);
        auto* sink = static_cast<W35807::IRemoteSynthSink*>(layer);
        delete layer;
        EXPECT_FALSE(synth->RemoveSink(sink)); // no longer listed
    }
    // The section notifies its sinks: ASan reports a sink left dangling.
    ASSERT_TRUE(host.FromInstrument(kKnobId, 17, kProgramEdit));
    host.Tick();
}

} // namespace

namespace {

// A program page (section kind 2) with a routing graph whose oscillator
// mode list names parameter 0 of the program edit section.
class RoutingPage : public QJSynthLayer {
public:
    explicit RoutingPage(W35807::IRemoteSynth* synth) : QJSynthLayer(synth) { SetSectionKind(2); }
    bool OnCreate() override {
        QJControlCreater creater(GetBackgroundImage(), 0, 0);
        graph = creater.CreateFxRoutingGraph(10, 10, 250, 1, 75300);
        if (!graph)
            return false;
        AddControl(graph, false);
        FxRoutingGraphBinder::Lists lists;
        lists[7] = {0};
        AddFxRoutingBinder(new FxRoutingGraphBinder(this, graph, lists));
        return QJSynthLayer::OnCreate();
    }
    bool OnDestroy() override {
        QJSynthLayer::OnDestroy();
        RemoveAllControls(true);
        return true;
    }
    W35807::ISection* Section(int kind) { return FindSection(kind, 0); }
    CQWCtrlFxRoutingGraph* graph = nullptr;
};

} // namespace

TEST(PageRefreshHostRouting, OscillatorModeFollowsTheEditSectionOnAProgramPage) {
    PageTestHost host;
    ASSERT_TRUE(host.Start());
    auto* page = host.Open<RoutingPage>(host.Synth());
    ASSERT_NE(page, nullptr);
    CHfcControl* proxy = page->FindControl(0, FxRoutingGraphBinder::kWideSubId);
    ASSERT_NE(proxy, nullptr);
    const ParamBinding binding = page->FindBindingOfControl(proxy);
    ASSERT_NE(page->Section(3), nullptr);
    EXPECT_EQ(binding.section, page->Section(3));
    EXPECT_NE(binding.section, page->Section(2));
    ASSERT_TRUE(host.FromInstrument(0, 1, kProgramEdit)); // "Double"
    host.Tick();
    FxRoutingSlot slot{};
    ASSERT_TRUE(page->graph->GetSlot(&slot, 0));
    EXPECT_EQ(slot.programMarker, 1);
}

// A category image's program value names a program of the instrument: the
// image shows that program's category.
TEST(PageRefreshHostRouting, CategoryImageShowsTheProgramsCategory) {
    PageTestHost host;
    ASSERT_TRUE(host.Start());
    auto* page = host.Open<RoutingPage>(host.Synth());
    ASSERT_NE(page, nullptr);
    CQWCtrlCatImage image;
    QWCatImageParam p{};
    ASSERT_TRUE(image.Setup(&p, 75520, 0));
    CategoryImageBinder binder(nullptr, &image, host.Synth(), 0x900, -1);
    CHfcControl proxy;
    proxy.Create(0, 1000, 0, 0, 0x900);
    proxy.SetTag(CategoryImageBinder::kProxySubId);
    proxy.SetMax(2047);
    proxy.SetValue(130);
    EXPECT_TRUE(binder.OnParamChanged(&proxy, 0x900));
    std::int32_t values[6] = {};
    image.GetData(values);
    EXPECT_EQ(values[1], 130);
    const std::int32_t category = GetSoundCategoryByBank(host.Synth(), 2, 1, 2, nullptr);
    EXPECT_GE(category, 0);
    EXPECT_EQ(values[0], category);
}
