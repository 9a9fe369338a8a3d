// The synth layer's bindings and edits against sections whose rows the tests
// write: registrations per section, the value reports of switches, typed
// numbers and texts, and the binders asked by a graph's class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeSection.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/QJControlContainer.h"
#include "controls/QJDropdownList.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "pageframework/EnvelopeGraphBinder.h"
#include "pageframework/KeyTrkGraphBinder.h"
#include "pageframework/QJSynthLayer.h"

namespace {

using pftest::FakeSection;
using Writes = std::vector<std::pair<int, int>>;

// The layer and both sections are members, so a test starts with an empty layer and sections that
// know nothing of it. The declaration order matters: members are destroyed from the last up, so
// the controls go first, then the layer, then the sections it may be registered with.
class SynthLayerTest : public ::testing::Test {
protected:
    // A control of class C on the layer under (id, sub id), with range 0..max.
    template <class C> C* Add(int id, int sub = 0, int max = 1) {
        auto* c = new C();
        c->Create(0, 0, 10, 10, id);
        // The tag is the second half of the control's key: a control added with (9, 100) is the
        // one MakeControlKey(9, 100) names, and two controls may share an id when their tags
        // differ.
        c->SetTag(sub);
        c->SetMin(0);
        c->SetMax(max);
        c->SetListener(&layer);
        layer.AddControl(c, false);
        // The fixture deletes the control at its end, so tests use the returned pointer without
        // freeing it.
        controls.emplace_back(c);
        return c;
    }
    void TearDown() override {
        // GoogleTest also runs this after a failed ASSERT. The layer has to let go of sections and
        // controls here, because the controls are deleted before it and it would otherwise hold
        // dangling pointers.
        layer.UnbindAllControls();
        layer.RemoveAllControls(false);
    }
    FakeSection section;
    FakeSection other;
    QJSynthLayer layer{nullptr};
    std::vector<std::unique_ptr<CHfcControl>> controls;
};

TEST_F(SynthLayerTest, NewLayerIsEmptyAndKindNone) {
    EXPECT_EQ(layer.GetSectionKind(), 255);
    EXPECT_EQ(layer.FindSection(0, 1), nullptr); // no synthesizer
    EXPECT_EQ(layer.GetParamValue(2, 1), -1);
    EXPECT_FALSE(layer.SetParamValue(2, 1, 5));
    ParamInfo info{};
    EXPECT_FALSE(layer.GetParamInfo(info, 2, 1));
    EXPECT_EQ(layer.FindBinding(1, 0), ParamBinding{});
}

// Two controls on one section: unbinding or moving one keeps the layer
// registered for the other; the last one going unregisters it.
TEST_F(SynthLayerTest, RegistrationsAreCountedPerSection) {
    section.AddParam(1, 0, 127);
    section.AddParam(2, 0, 127);
    other.AddParam(3, 0, 127);
    CHfcControl* a = Add<CHfcControl>(1);
    CHfcControl* b = Add<CHfcControl>(2);
    layer.BindControlToSection(a, &section, 1);
    layer.BindControlToSection(b, &section, 2);
    // Two bindings, but the layer stands in the section's list once. A second entry would make one
    // value change arrive twice.
    ASSERT_EQ(section.sinks.size(), 1u);

    layer.UnbindControl(a);
    EXPECT_TRUE(section.Holds(&layer));
    section.SetValue(2, 9);
    EXPECT_EQ(layer.PendingEvents(), 1u); // the section still reports to the layer

    // Binding the same control again on the same section keeps one count.
    layer.BindControlToSection(b, &section, 2);
    // Moves b by its key alone, from section to other. With a already unbound, this was the
    // section's last binding; had the repeated bind above counted twice, one count would remain
    // and the section would still hold the layer.
    layer.SetBinding(MakeControlKey(2, 0), {&other, 3});
    EXPECT_FALSE(section.Holds(&layer));
    EXPECT_TRUE(other.Holds(&layer));
    layer.UnbindControl(b);
    EXPECT_FALSE(other.Holds(&layer));
    EXPECT_EQ(layer.GetBindingCount(), 0u);
}

// Three bindings, of which only a's still has a control on the layer when everything is unbound.
// An unbind that walked the layer's controls instead of its bindings would miss the other two and
// leave their sections reporting to it.
TEST_F(SynthLayerTest, UnbindAllDropsBindingsWhoseControlIsGone) {
    section.AddParam(1, 0, 127);
    section.AddParam(2, 0, 127);
    CHfcControl* a = Add<CHfcControl>(1);
    layer.BindControlToSection(a, &section, 1);
    layer.SetBinding(MakeControlKey(77, 0), {&section, 2}); // no control 77
    CHfcControl* c = Add<CHfcControl>(5);
    layer.BindControlToSection(c, &other, 1);
    layer.RemoveControl(c, false);
    layer.UnbindAllControls();
    EXPECT_EQ(layer.GetBindingCount(), 0u);
    EXPECT_FALSE(section.Holds(&layer));
    EXPECT_FALSE(other.Holds(&layer));
}

// The new section has to be found before the old binding is given up; in the other order, a failed
// lookup would leave the control bound to nothing.
TEST_F(SynthLayerTest, FailedRebindKeepsTheOldBinding) {
    section.AddParam(1, 0, 127);
    CHfcControl* a = Add<CHfcControl>(1);
    layer.BindControlToSection(a, &section, 1);
    layer.RebindControl(a, 6, 99); // no synthesizer: no section for any kind
    EXPECT_EQ(layer.FindBindingOfControl(a), (ParamBinding{&section, 1}));
    EXPECT_TRUE(section.Holds(&layer));
    // A null control is ignored and the existing binding stays.
    layer.RebindControl(nullptr, 2, 1);
    EXPECT_EQ(layer.GetBindingCount(), 1u);
}

// The keys go in out of order and come out sorted by id, then by tag. A key is collected only if
// section and parameter id both match: key 2 has another parameter, key 3 another section.
TEST_F(SynthLayerTest, CollectBoundControlsInKeyOrder) {
    section.AddParam(1, 0, 127);
    section.AddParam(2, 0, 127);
    layer.SetBinding(MakeControlKey(9, 100), {&section, 1});
    layer.SetBinding(MakeControlKey(1, 0), {&section, 1});
    layer.SetBinding(MakeControlKey(9, 0), {&section, 1});
    layer.SetBinding(MakeControlKey(2, 0), {&section, 2});
    layer.SetBinding(MakeControlKey(3, 0), {&other, 1});
    // The leftover 123 is missing from the expected result, so the call replaces the vector's
    // content instead of appending to it.
    std::vector<ControlKey> keys{123};
    layer.CollectBoundControls(keys, {&section, 1});
    EXPECT_EQ(keys, (std::vector<ControlKey>{MakeControlKey(1, 0), MakeControlKey(9, 0),
                                             MakeControlKey(9, 100)}));
}

TEST_F(SynthLayerTest, BindingFillsAnExactDropdownOnly) {
    section.AddParam(1, 2, 4);
    auto* list = Add<QJDropdownList>(1);
    auto* text = Add<CHfcCtrlTextSwitch>(2);
    layer.BindControlToSection(list, &section, 1);
    layer.BindControlToSection(text, &section, 1);
    // The range 2..4 gives 4 - 2 + 1 = 3 items. Index 0 stands for value 2, and the list's minimum
    // moves from the 0 set by Add to 2.
    ASSERT_EQ(list->GetItemCount(), 3);
    std::string item;
    ASSERT_TRUE(list->GetItemText(item, 0));
    EXPECT_EQ(item, "Item2");
    EXPECT_EQ(list->GetMin(), 2);
}

// Value reports: what each class's report writes into the bound parameter.
TEST_F(SynthLayerTest, ValueReportTable) {
    section.AddParam(1, 0, 1);
    section.AddParam(2, 0, 2);
    section.AddParam(3, 0, 2);
    section.AddParam(4, 0, 2);
    section.AddParam(5, -64, 63);
    auto* onOff = Add<CHfcCtrlSwitch>(1, 0, 1);
    auto* three = Add<CHfcCtrlSwitch>(2, 0, 2);
    auto* slide = Add<CHfcCtrlHorizontalSlideSwitch>(3, 0, 2);
    auto* vslide = Add<CHfcCtrlSlideSwitch>(4, 0, 2);
    auto* knob = Add<CHfcControl>(5, 0, 63);
    auto* textSwitch = Add<CHfcCtrlTextSwitch>(6, 0, 1);
    auto* unbound = Add<CHfcCtrlSwitch>(7, 0, 1);
    for (auto [c, id] : std::vector<std::pair<CHfcControl*, int>>{
             {onOff, 1}, {three, 2}, {slide, 3}, {vslide, 4}, {knob, 5}, {textSwitch, 1}})
        layer.BindControlToSection(c, &section, id);
    // A flag added to the value shown: a switch's press reports both in one integer, while a plain
    // report carries the value alone.
    const int kPressed = static_cast<int>(CHfcCtrlSwitch::kPressed);
    struct Case {
        const char* name;
        CHfcControl* control;
        int report;
        Writes expected;
    };
    // The order of the first rows matters, since the release is swallowed only because a press
    // came before it. A press writes the value after the one shown, wrapping at the maximum: 0
    // gives 1, and 2 of 0..2 gives 0. Both slide switches run against their values, so position 0
    // writes 2 and position 2 writes 0. A text switch ignores the press and writes on the plain
    // value.
    const std::vector<Case> cases = {
        {"off/on press showing 0", onOff, kPressed | 0, {{1, 1}}},
        {"off/on release after it", onOff, 1, {}},
        {"off/on press showing 1", onOff, kPressed | 1, {{1, 0}}},
        {"three-way press showing 2", three, kPressed | 2, {{2, 0}}},
        {"three-way plain report", three, 2, {{2, 2}}},
        {"horizontal slide position 0", slide, 0, {{3, 2}}},
        {"vertical slide position 2", vslide, 2, {{4, 0}}},
        {"bipolar knob", knob, -12, {{5, -12}}},
        {"text switch press", textSwitch, kPressed | 0, {}},
        {"text switch value", textSwitch, 1, {{1, 1}}},
        {"unbound switch", unbound, kPressed | 0, {}},
    };
    for (const Case& c : cases) {
        section.writes.clear();
        layer.OnControlValueChanged(c.control, c.report);
        EXPECT_EQ(section.writes, c.expected) << c.name;
    }
}

// A press and its release write once, and the switch shows the value written.
TEST_F(SynthLayerTest, SwitchPressAndReleaseWriteOnce) {
    section.AddParam(1, 0, 1);
    auto* sw = Add<CHfcCtrlSwitch>(1, 0, 1);
    layer.BindControlToSection(sw, &section, 1);
    // Four clicks from 0 expect 1, 0, 1, 0, so a release that wrongly wrote, or a press state left
    // over from the last click, shows in a later round.
    for (int click = 0; click < 4; ++click) {
        section.writes.clear();
        layer.OnControlValueChanged(sw,
                                    static_cast<int>(CHfcCtrlSwitch::kPressed) | sw->GetValue());
        // The value is read again here, so the release reports what the press left on the switch,
        // not what it showed before.
        layer.OnControlValueChanged(sw, sw->GetValue());
        const int expected = click % 2 == 0 ? 1 : 0;
        EXPECT_EQ(section.writes, (Writes{{1, expected}})) << click;
        EXPECT_EQ(sw->GetValue(), expected);
    }
}

// Typed texts: the number rule, the converter, text parameters.
TEST_F(SynthLayerTest, CommittedTextTable) {
    section.AddParam(1, 0, 127, 0x100);        // a key: note numbers or names
    section.AddParam(2, 0, 15, 0x100 | 0x200); // shown one higher
    section.AddParam(3, 0, 127, 0, 4);         // a text parameter
    section.AddParam(4, 0, 127, 0);            // converter only
    section.AddParam(5, -10, 10, 0x100);
    auto* key = Add<CHfcControl>(1);
    auto* channel = Add<CHfcControl>(2);
    auto* name = Add<CHfcControl>(3);
    auto* list = Add<CHfcControl>(4);
    auto* signedField = Add<CHfcControl>(5);
    auto* unbound = Add<CHfcControl>(6);
    layer.BindControlToSection(key, &section, 1);
    layer.BindControlToSection(channel, &section, 2);
    layer.BindControlToSection(name, &section, 3);
    layer.BindControlToSection(list, &section, 4);
    layer.BindControlToSection(signedField, &section, 5);
    // The call count tells which path produced the value, which the write alone may not: typing 15
    // for the channel writes 15 whether 16 or the converter's 99 is clamped.
    struct Case {
        CHfcControl* control;
        const char* text;
        Writes expected;
        int converterCalls;
    };
    // A number out of range is clamped for the key but goes to the converter for the channel. The
    // channel's rows expect one more than was typed, 7 giving 8; for 2147483647 that sum does not
    // fit an int, and a wrapped negative would be clamped to 0 instead of 15.
    const std::vector<Case> cases = {
        {key, "0", {{1, 0}}, 0},
        {key, "200", {{1, 127}}, 0},
        {key, "-5", {{1, 0}}, 0},
        {key, " +64 ", {{1, 64}}, 0},
        {key, "C4", {{1, 60}}, 1},
        {key, "00", {{1, 99}}, 1}, // a leading 0 that is not the text "0"
        {key, "99999999999999999999", {{1, 127}}, 0},
        {key, "-99999999999999999999", {{1, 0}}, 0},
        {channel, "0", {{2, 1}}, 0},
        {channel, "7", {{2, 8}}, 0},
        {channel, "15", {{2, 15}}, 1}, // 16 is out of range: the converter's 99, clamped
        {channel, "2147483647", {{2, 15}}, 1},
        {list, "C4", {{4, 60}}, 1},
        {signedField, "-3", {{5, -3}}, 0},
        {signedField, "-30", {{5, -10}}, 0},
        {unbound, "5", {}, 0},
    };
    for (const Case& c : cases) {
        section.writes.clear();
        section.converter.fromStringCalls = 0;
        std::string text = c.text;
        // The result is false even for rows that write a value; in these tests only a graph's
        // binder makes it true.
        EXPECT_FALSE(layer.CommitControlText(c.control, text.data())) << c.text;
        EXPECT_EQ(section.writes, c.expected) << c.text;
        EXPECT_EQ(section.converter.fromStringCalls, c.converterCalls) << c.text;
    }
    std::string typed = "My Name";
    layer.OnControlTextCommitted(name, typed.data());
    // A text parameter takes the text whole through the section's texts, so no number is written.
    EXPECT_TRUE(section.writes.empty());
    ASSERT_EQ(section.texts.size(), 1u);
    EXPECT_EQ(section.texts[0], (std::pair<int, std::string>{3, "My Name"}));

    // A zone bar's record {edge, position} is no text, bound or not.
    auto* bar = Add<W62ZoneSlopeBar>(1, 1);
    // Parameter 1 accepts numbers and names, so a record misread as text would show up as a write
    // or a converter call. The bar's tag 1 keeps its key apart from the control already bound as
    // (1, 0).
    layer.BindControlToSection(bar, &section, 1);
    section.writes.clear();
    section.converter.fromStringCalls = 0;
    std::int32_t edge[2] = {1, 64};
    EXPECT_FALSE(layer.CommitControlText(bar, edge));
    EXPECT_TRUE(section.writes.empty());
    EXPECT_EQ(section.converter.fromStringCalls, 0);

    // A bound parameter the section does not hold: false before any binder.
    layer.SetBinding(MakeControlKey(6, 0), {&section, 42});
    std::string five = "5";
    EXPECT_FALSE(layer.CommitControlText(unbound, five.data()));
}

// Stands in for a real binder: it counts the calls and gives a fixed answer, without touching the
// graph. The counter belongs to the test and must outlive the binder.
class CountingEnvelopeBinder : public EnvelopeGraphBinder {
public:
    CountingEnvelopeBinder(bool take, int* asked)
        : EnvelopeGraphBinder(nullptr, nullptr, nullptr, nullptr), take_(take), asked_(asked) {}
    bool OnGraphChanged(CHfcControl*, void*) override {
        ++*asked_;
        return take_;
    }

private:
    bool take_;
    int* asked_;
};

class CountingKeyTrkBinder : public KeyTrkGraphBinder {
public:
    explicit CountingKeyTrkBinder(int* asked)
        : KeyTrkGraphBinder(nullptr, nullptr, nullptr, nullptr, -1), asked_(asked) {}
    bool OnGraphChanged(CHfcControl*, void*) override { return ++*asked_, true; }
    int* asked_;
};

// A graph's edit goes to the binders of its exact class, in order, until one
// takes it.
TEST_F(SynthLayerTest, GraphEditsGoToTheirClassBinders) {
    int asked = 0;
    auto* envelope = Add<CQWCtrlEnvelopeGraph>(74752);
    // The layer owns the binders from here on. The first declines, the second takes the edit and
    // the third must not be asked, hence a count of 2.
    layer.AddEnvelopeBinder(new CountingEnvelopeBinder(false, &asked));
    layer.AddEnvelopeBinder(new CountingEnvelopeBinder(true, &asked));
    layer.AddEnvelopeBinder(new CountingEnvelopeBinder(true, &asked));
    int keyTrkAsked = 0;
    layer.AddKeyTrkBinder(new CountingKeyTrkBinder(&keyTrkAsked));
    int record[3] = {1, 2, 3};
    EXPECT_TRUE(layer.CommitControlText(envelope, record));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(keyTrkAsked, 0);
    auto* plain = Add<CHfcControl>(74753);
    // An unbound control that is no graph reaches no binder, so the same record is refused and the
    // count stays.
    EXPECT_FALSE(layer.CommitControlText(plain, record));
    EXPECT_EQ(asked, 2);
    layer.OnDestroy(); // deletes the binders (ASan checks)
}

TEST_F(SynthLayerTest, OwnedChildSelection) {
    for (int i = 0; i < 3; ++i)
        layer.AddOwnedChild(new QJControlContainer());
    // A null child is not added, so the count stays at 3 and the valid indices are 0 to 2.
    layer.AddOwnedChild(nullptr);
    ASSERT_EQ(layer.GetOwnedChildren().size(), 3u);
    EXPECT_EQ(layer.GetSelectedOwnedChild(), -1);
    layer.SelectOwnedChild(1);
    EXPECT_EQ(layer.GetSelectedOwnedChild(), 1);
    EXPECT_TRUE(layer.IsDirty());
    // Cleared so that the next check proves that deselecting marks the layer dirty by itself.
    layer.SetDirty(false);
    layer.SelectOwnedChild(-1);
    EXPECT_EQ(layer.GetSelectedOwnedChild(), -1);
    EXPECT_TRUE(layer.IsDirty());
    layer.SelectOwnedChild(2);
    // Index 3 is one past the last child. It clears the selection rather than keeping the 2 chosen
    // just before, which is why 2 is selected first.
    layer.SelectOwnedChild(3);
    EXPECT_EQ(layer.GetSelectedOwnedChild(), -1);
}

} // namespace
