// The synth layer's refresh direction against sections whose rows the tests
// write: flags, the class table, dropdown filling, the knob's text layout,
// selector labels without a synthesizer, the queued refreshes, Show and the
// layer's ownership of its binders at Close and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeSection.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/FontRegistry.h"
#include "pageframework/ArpAssignBinder.h"
#include "pageframework/ArpPatternSwitchBinder.h"
#include "pageframework/CategoryImageBinder.h"
#include "pageframework/EnvelopeGraphBinder.h"
#include "pageframework/FxRoutingGraphBinder.h"
#include "pageframework/KeyTrkGraphBinder.h"
#include "pageframework/QJSynthLayer.h"
#include "pageframework/VeloZoneGraphBinder.h"

namespace {

using pftest::FakeSection;

// Value texts given by a function: "item\0short" or a plain text.
class TableConverter : public IStringConverter {
public:
    // A row keeps the address of the converter a test gives it, and these converters are locals of
    // the test body, so nothing may ask the section for a text once the body has returned.
    // TearDown only unbinds and removes.
    explicit TableConverter(std::function<std::string(int)> f) : text(std::move(f)) {}
    std::string ToString(int value) const override { return text(value); }
    int FromString(const char*) const override { return 0; }
    // The ranges the tests expect come from the section's rows, so a default range is enough here.
    ConverterRange GetRange() const override { return ConverterRange{}; }
    std::function<std::string(int)> text;
};

// Records the refreshes that found their parameter, in order.
class RecordingLayer : public QJSynthLayer {
public:
    RecordingLayer() : QJSynthLayer(nullptr) {}
    // The layer calls this hook once per refreshed control. Each record is {id, tag, parameter}:
    // the control with id 5 and tag 1, refreshed for parameter 5, gives {5, 1, 5}.
    void UpdateCustomControl(CHfcControl* control, W35807::ISection*, int paramId) override {
        refreshed.push_back({control->GetId(), control->GetTag(), paramId});
    }
    std::vector<std::vector<int>> refreshed;
};

// Fixture that writes the rows directly and drives the layer by hand. With a null synthesizer in
// the layer, whatever a control shows has to come from these sections.
class RefreshTest : public ::testing::Test {
protected:
    // Builds a control of class C, identified by id and sub, and puts it in the layer unbound. Two
    // controls may share a parameter's id as long as their sub ids differ.
    template <class C> C* Add(int id, int sub = 0) {
        auto* c = new C();
        c->Create(0, 0, 10, 10, id);
        c->SetTag(sub);
        // The argument is not the visibility: the control counts as visible after this call, and
        // the flags test relies on that.
        c->Show(false);
        c->SetListener(&layer);
        layer.AddControl(c, false);
        // The fixture owns the control and the layer merely refers to it, which is why TearDown
        // removes the controls without deleting them.
        controls.emplace_back(c);
        return c;
    }
    // Runs before the members are destroyed. The controls vector is declared last and so dies
    // first; the layer has to let go of its bindings and controls before that.
    void TearDown() override {
        layer.UnbindAllControls();
        layer.RemoveAllControls(false);
    }
    // The sections are declared before the layer so that they outlive it: the layer's destructor
    // can still unregister from a section it is bound to.
    FakeSection section;
    FakeSection other;
    RecordingLayer layer;
    std::vector<std::unique_ptr<CHfcControl>> controls;
};

// Flag 0x4 hides, 0x1 and 0x2 each disable. The caption is never bound or refreshed itself; its
// visibility changes along with the control's.
TEST_F(RefreshTest, FlagsHideWithCaptionAndDisableOnlyWhenForced) {
    const int id = 0x1001;
    section.AddParam(id, 0, 127, 0x4);
    CHfcControl* control = Add<CHfcControl>(id);
    CHfcControl* caption = Add<CHfcControl>(81665);
    layer.BindControlToSection(control, &section, id);

    // The row already carries 0x4, yet an unforced refresh applies no flag and leaves the layer
    // clean. The forced one below hides both controls and marks the layer dirty.
    layer.UpdateBoundControl(control, false);
    EXPECT_TRUE(control->IsVisible());
    EXPECT_TRUE(caption->IsVisible());
    EXPECT_FALSE(layer.IsDirty());
    layer.UpdateBoundControl(control, true);
    EXPECT_FALSE(control->IsVisible());
    EXPECT_FALSE(caption->IsVisible());
    EXPECT_TRUE(layer.IsDirty());

    section.rows[id].flags = 0;
    layer.UpdateBoundControl(control, false);
    EXPECT_FALSE(control->IsVisible()); // only a forced refresh shows it again
    layer.UpdateBoundControl(control, true);
    EXPECT_TRUE(control->IsVisible());
    EXPECT_TRUE(caption->IsVisible());

    for (std::uint32_t flag : {0x1u, 0x2u}) {
        section.rows[id].flags = flag;
        layer.UpdateBoundControl(control, false);
        EXPECT_TRUE(control->IsEnabled()) << flag;
        layer.UpdateBoundControl(control, true);
        EXPECT_FALSE(control->IsEnabled()) << flag;
        // Clearing the flag and forcing a refresh enables the control again, so the next round
        // tests its bit alone.
        section.rows[id].flags = 0;
        layer.UpdateBoundControl(control, true);
        EXPECT_TRUE(control->IsEnabled()) << flag;
    }
}

// A parameter the section does not know leaves the control alone and runs
// no hook; a text parameter gives its text and keeps the range.
TEST_F(RefreshTest, UnknownParameterAndTextParameter) {
    // The section has no row for 7, and -1 is not a parameter id at all. Both calls are forced, so
    // even force does not get past the missing row.
    CHfcControl* control = Add<CHfcControl>(7);
    control->SetValue(1);
    layer.UpdateControlFromParam(control, &section, 7, true);
    layer.UpdateControlFromParam(control, &section, -1, true);
    EXPECT_EQ(control->GetValue(), 1);
    EXPECT_TRUE(layer.refreshed.empty());

    // The last argument is the storage kind, 4 for a text. The row's range 0..15 differs from the
    // 0..24 set on the bar, so a copied range would show up in GetMax.
    section.AddParam(8, 0, 15, 0, 4);
    section.valueTexts[8] = "Init Program";
    auto* field = Add<CQWCtrlHorizontalValueBar>(8);
    field->SetMin(0);
    field->SetMax(24);
    layer.UpdateControlFromParam(field, &section, 8, true);
    EXPECT_EQ(field->GetText(), "Init Program");
    EXPECT_EQ(field->GetMax(), 24);
    EXPECT_EQ(layer.refreshed.size(), 1u);
}

// The storage kind decides, not the sign of the range: kinds 7 and 23 both run from -64 to 63 with
// default 0, but only 7 gives a bipolar bar.
TEST_F(RefreshTest, ValueBarOriginAndBipolarByStorageKind) {
    struct Case {
        int kind, minimum, maximum, deflt;
        bool bipolar;
    };
    const Case cases[] = {{7, -64, 63, 0, true},   {8, -64, 63, 0, true},   {9, -2, 2, 0, true},
                          {19, -99, 99, 5, true},  {26, -99, 99, -3, true}, {23, -64, 63, 0, false},
                          {28, -64, 63, 0, false}, {2, 0, 127, 64, false}};
    int id = 100;
    for (const Case& c : cases) {
        section.AddParam(id, c.minimum, c.maximum);
        section.rows[id].kind = c.kind;
        // The origin is the row's own default, never the section's current
        // one (the value a default block holds for the sound).
        section.rows[id].defaultValue = c.deflt;
        // The maximum differs from the default in each case, for example 99 against 5 for kind 19,
        // so a bar that took its origin from this field would fail.
        section.rows[id].currentDefault = c.maximum;
        // One above the minimum, so the value cannot be mistaken for the minimum: the first case
        // expects -63 and the text "Item-63".
        section.values[id] = c.minimum + 1;
        auto* bar = Add<CQWCtrlHorizontalValueBar>(id);
        layer.BindControlToSection(bar, &section, id);
        layer.UpdateBoundControl(bar, false); // a new range counts as forced
        EXPECT_EQ(bar->IsBipolar(), c.bipolar) << c.kind;
        EXPECT_EQ(bar->GetOrigin(), c.deflt) << c.kind;
        EXPECT_EQ(bar->GetMin(), c.minimum);
        EXPECT_EQ(bar->GetMax(), c.maximum);
        EXPECT_EQ(bar->GetValue(), c.minimum + 1);
        EXPECT_EQ(bar->GetText(), "Item" + std::to_string(c.minimum + 1)) << c.kind;
        ++id;
    }
}

// A switch shows minimum + maximum - value: with the range 0..3 the value 1 appears as 0 + 3 - 1 =
// 2, for both orientations.
TEST_F(RefreshTest, SlideSwitchesShowTheOppositeOrder) {
    section.AddParam(3, 0, 3);
    section.values[3] = 1;
    CHfcControl* vertical = Add<CHfcCtrlSlideSwitch>(3, 0);
    CHfcControl* horizontal = Add<CHfcCtrlHorizontalSlideSwitch>(3, 1);
    layer.BindControlToSection(vertical, &section, 3);
    layer.BindControlToSection(horizontal, &section, 3);
    // A null section selects the bindings of whatever section, here both switches on parameter 3.
    layer.RefreshAllControls(nullptr, true);
    EXPECT_EQ(vertical->GetValue(), 2);
    EXPECT_EQ(horizontal->GetValue(), 2);
}

TEST_F(RefreshTest, DropdownItemsAndDisplayTexts) {
    section.AddParam(4, 0, 2);
    // Appending '\0' as a char keeps it inside the std::string: value 2 gives "Item2", a NUL, then
    // "I2". The list shows the part before the NUL, the box the part after it.
    TableConverter plain([](int v) {
        return v == 1 ? std::string("Whole")
                      : "Item" + std::to_string(v) + '\0' + "I" + std::to_string(v);
    });
    section.rows[4].converter = &plain;
    section.values[4] = 2;
    auto* dropdown = Add<QJDropdownList>(4);
    layer.BindControlToSection(dropdown, &section, 4);
    layer.UpdateBoundControl(dropdown, true);
    ASSERT_EQ(dropdown->GetItemCount(), 3);
    std::string text;
    ASSERT_TRUE(dropdown->GetItemText(text, 0));
    EXPECT_EQ(text, "Item0");
    ASSERT_TRUE(dropdown->GetItemText(text, 2));
    EXPECT_EQ(text, "Item2");
    ASSERT_TRUE(dropdown->GetShownText(text));
    EXPECT_EQ(text, "I2");
    // A text without the NUL is shown whole in the list and on the box.
    section.values[4] = 1;
    // An unforced refresh is enough for a new value to reach the text on the box.
    layer.UpdateBoundControl(dropdown, false);
    ASSERT_TRUE(dropdown->GetItemText(text, 1));
    EXPECT_EQ(text, "Whole");
    ASSERT_TRUE(dropdown->GetShownText(text));
    EXPECT_EQ(text, "Whole");
    EXPECT_EQ(dropdown->GetMin(), 0);

    // Without a converter: no items, the range still set.
    section.AddParam(5, 0, 4);
    // AddParam supplies a converter by default, which the range test below needs for its 128
    // items, so it has to be cleared explicitly.
    section.rows[5].converter = nullptr;
    auto* empty = Add<QJDropdownList>(5);
    layer.BindControlToSection(empty, &section, 5);
    // Binding alone fills a dropdown, so the count can be read without a refresh first.
    EXPECT_EQ(empty->GetItemCount(), 0);
}

TEST_F(RefreshTest, KnobValueTextLayout) {
    // The expected fonts are compared by address with what the knob reports, so the registry stays
    // acquired until the cases are done.
    ASSERT_TRUE(AcquireFontRegistry());
    const HfcFont* geneva = GetFontRegistry()->FindFont("FontGeneva9ForControls");
    const HfcFont* narrow = GetFontRegistry()->FindFont("TextW4H9");
    ASSERT_NE(geneva, nullptr);
    ASSERT_NE(narrow, nullptr);
    TableConverter numbers([](int v) { return std::to_string(v); });
    TableConverter fives([](int v) { return std::string("abcd") + char('0' + v % 10); });
    // The lengths differ on purpose: for the range 0..1 a width of 2 proves that value 0 was
    // measured, since value 1 would give 8.
    TableConverter measured([](int v) { return v == 0 ? std::string("ab") : "abcdefgh"; });
    struct Case {
        const char* name;
        TableConverter* converter;
        int minimum, maximum;
        // Expected text width in characters and its position. The text moves left 3 pixels per
        // character from 19: three characters start at 19 - 9 = 10, five at 19 - 15 = 4. Five
        // characters also switch to the narrow font, one pixel lower.
        int w, x, y;
        const HfcFont* font;
    };
    const Case cases[] = {
        {"0..127", &numbers, 0, 127, 3, 10, 15, geneva},
        {"five characters", &fives, 0, 9, 5, 4, 16, narrow},
        {"two values measure the minimum", &measured, 0, 1, 2, 13, 15, geneva},
        {"one value measures nothing", &measured, 3, 3, 0, 19, 15, geneva},
        {"empty range", &numbers, 5, 4, 0, 19, 15, geneva},
    };
    int id = 200;
    for (const Case& c : cases) {
        section.AddParam(id, c.minimum, c.maximum);
        section.rows[id].converter = c.converter;
        section.rows[id].defaultValue = c.minimum;
        // Set apart from defaultValue so that the reference value checked below can only come from
        // the row's own default, except in the one-value case, where both are 3.
        section.rows[id].currentDefault = c.maximum;
        auto* knob = Add<QJKnob>(id);
        layer.BindControlToSection(knob, &section, id);
        layer.UpdateBoundControl(knob, true);
        EXPECT_EQ(knob->GetTextChars(), c.w) << c.name;
        EXPECT_EQ(knob->GetTextX(), c.x) << c.name;
        EXPECT_EQ(knob->GetTextY(), c.y) << c.name;
        EXPECT_EQ(knob->GetTextFont(), c.font) << c.name;
        EXPECT_EQ(knob->GetReferenceValue(), c.minimum) << c.name;
        ++id;
    }
    ReleaseFontRegistry();
}

// Without a synthesizer only the converter's text is there to show: the
// first colon opens up, and program labels whose index names no program
// keep it.
TEST_F(RefreshTest, SelectorLabelsFallBackToTheConverterText) {
    // Value 3 gives "P3:Name:x", a NUL and "s". The label stops at the NUL and only the first
    // colon gets spaces around it: "P3 : Name:x".
    TableConverter text([](int v) { return "P" + std::to_string(v) + ":Name:x" + '\0' + "s"; });
    struct Case {
        int kind, value;
        std::string label;
    };
    // Program values count 128 to a bank, so 2048 is sound 0 of bank 16. Kind 8 differs from the
    // others: without a pattern list its label is empty rather than the converter's text.
    const Case cases[] = {
        {10, 3, "P3 : Name:x"},
        {0, 3, "P3 : Name:x"},
        {4, -1, "P-1 : Name:x"},     // no such program index
        {5, 2048, "P2048 : Name:x"}, // bank index 16
        {7, 3, "P3 : Name:x"},       // no favorite section
        {8, 3, ""},                  // no pattern list
    };
    int id = 300;
    for (const Case& c : cases) {
        section.AddParam(id, -1, 4096);
        section.rows[id].converter = &text;
        section.values[id] = c.value;
        auto* selector = Add<QJSoundSelector>(id);
        // The kind selects how the label is made, so it is set before the control is bound and
        // refreshed.
        selector->SetKind(c.kind);
        layer.BindControlToSection(selector, &section, id);
        layer.UpdateBoundControl(selector, true);
        EXPECT_EQ(selector->GetText(), c.label) << c.kind;
        ++id;
    }
}

TEST_F(RefreshTest, ValueChangeRefreshesEveryControlOfTheParameterInKeyOrder) {
    section.AddParam(5, 0, 127, 0x4);
    section.AddParam(6, 0, 127);
    // Tag 1 is added and bound before tag 0, so the expected order {5, 0}, {5, 1} can only come
    // from sorting by id and tag, not from insertion.
    CHfcControl* second = Add<CHfcControl>(5, 1);
    CHfcControl* first = Add<CHfcControl>(5, 0);
    CHfcControl* unrelated = Add<CHfcControl>(6, 0);
    layer.BindControlToSection(second, &section, 5);
    layer.BindControlToSection(first, &section, 5);
    layer.BindControlToSection(unrelated, &section, 6);
    layer.RefreshAllControls(nullptr, false);
    // Drops the records of the initial refresh, so that what remains at the end was caused by the
    // value change.
    layer.refreshed.clear();

    // The section notifies the layer, which only queues the change; the controls are refreshed in
    // Idle.
    section.SetValue(5, 42);
    layer.Idle(16);
    EXPECT_EQ(layer.refreshed, (std::vector<std::vector<int>>{{5, 0, 5}, {5, 1, 5}}));
    EXPECT_EQ(first->GetValue(), 42);
    EXPECT_EQ(second->GetValue(), 42);
    EXPECT_TRUE(first->IsVisible()); // not forced: the hidden flag waits
}

TEST_F(RefreshTest, RangeChangeRefillsADropdown) {
    section.AddParam(9, 0, 127);
    auto* dropdown = Add<QJDropdownList>(9);
    layer.BindControlToSection(dropdown, &section, 9);
    ASSERT_EQ(dropdown->GetItemCount(), 128);
    // Writing the row notifies nobody, so the test reports the new range to the layer itself.
    // 0..63 then gives 64 items in place of 128.
    section.rows[9].maximum = 63;
    layer.OnParamInfoChanged(&section, 9);
    layer.Idle(16);
    EXPECT_EQ(dropdown->GetItemCount(), 64);
    EXPECT_EQ(dropdown->GetMin(), 0);
}

TEST_F(RefreshTest, SectionChangesWhileHiddenWaitForShow) {
    section.AddParam(1, 0, 127);
    other.AddParam(2, 0, 127);
    layer.BindControlToSection(Add<CHfcControl>(1), &section, 1);
    layer.BindControlToSection(Add<CHfcControl>(2), &other, 2);
    ASSERT_TRUE(layer.Create(0, 0, 20, 20, nullptr));

    // Show without anything deferred: every control refreshed, still clean.
    layer.SetDirty(false);
    ASSERT_TRUE(layer.Show(false));
    // One record for each of the two controls.
    EXPECT_EQ(layer.refreshed.size(), 2u);
    EXPECT_FALSE(layer.IsDirty());

    // Visible: two section changes back to back make one full refresh.
    layer.refreshed.clear();
    layer.OnSectionChanged(&section);
    layer.OnSectionChanged(&other);
    layer.Idle(16);
    // Two records, not four: the second section change is merged into the full refresh already
    // queued.
    EXPECT_EQ(layer.refreshed.size(), 2u);
    EXPECT_TRUE(layer.IsDirty());

    // Hidden: the change waits, and the next Show marks the layer dirty.
    layer.Hide(false);
    // The visible part above left the layer dirty. Without this reset the check after the next
    // Show would pass on the old state.
    layer.SetDirty(false);
    layer.refreshed.clear();
    layer.OnSectionChanged(&section);
    layer.Idle(16);
    EXPECT_TRUE(layer.refreshed.empty());
    EXPECT_EQ(layer.GetDeferredSections(), std::vector<W35807::ISection*>{&section});
    layer.Show(false);
    EXPECT_TRUE(layer.IsDirty());
    // Only one section was deferred, yet Show refreshes the controls of both.
    EXPECT_EQ(layer.refreshed.size(), 2u);
    layer.UnbindAllControls();
    layer.Destroy();
}

// Wraps a binder class to count its deletions. The override on the destructor compiles only if
// Base has a virtual one, so a delete through a Base pointer is counted too.
template <class Base> class Counted : public Base {
public:
    // Arguments are taken by value, so a nullptr keeps its own type and converts to whichever
    // pointer the Base constructor wants. The counter must outlive the binder.
    template <class... A> explicit Counted(int* deleted, A... a) : Base(a...), deleted_(deleted) {}
    ~Counted() override { ++*deleted_; }

private:
    int* deleted_;
};

// The layer owns the binders of all seven kinds; a layer deleted without
// Close leaves no sink in the sections it was bound to.
TEST_F(RefreshTest, CloseAndDestructionDeleteEveryBinderAndUnregister) {
    int deleted = 0;
    // Adds one binder of each kind, seven in all. Null controls and -1 as parameter ids leave them
    // nothing to bind, so they add no sink to the section.
    auto addAll = [&deleted](QJSynthLayer& l) {
        l.AddEnvelopeBinder(
            new Counted<EnvelopeGraphBinder>(&deleted, nullptr, nullptr, nullptr, nullptr));
        l.AddKeyTrkBinder(
            new Counted<KeyTrkGraphBinder>(&deleted, nullptr, nullptr, nullptr, nullptr, -1));
        l.AddVeloZoneBinder(new Counted<VeloZoneGraphBinder>(
            &deleted, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, -1, -1));
        l.AddFxRoutingBinder(new Counted<FxRoutingGraphBinder>(&deleted, nullptr, nullptr,
                                                                FxRoutingGraphBinder::Lists{}));
        l.AddArpPatternBinder(new Counted<ArpPatternSwitchBinder>(&deleted, nullptr, nullptr, -1,
                                                                   nullptr));
        l.AddArpAssignBinder(new Counted<ArpAssignBinder>(&deleted, nullptr, nullptr,
                                                             std::vector<int>{}));
        l.AddCategoryImageBinder(new Counted<CategoryImageBinder>(&deleted, nullptr, nullptr, nullptr, -1,
                                                                 -1));
    };
    addAll(layer);
    // The layer outlives this test body but the counter does not, so these binders have to be
    // deleted here.
    layer.OnDestroy();
    EXPECT_EQ(deleted, 7);

    deleted = 0;
    section.AddParam(1, 0, 127);
    CHfcControl control;
    control.Create(0, 0, 5, 5, 1);
    {
        auto page = std::make_unique<QJSynthLayer>(nullptr);
        page->AddControl(&control, false);
        page->BindControlToSection(&control, &section, 1);
        addAll(*page);
        // Proves that the page is registered before it goes, as otherwise the empty list after the
        // block would mean nothing.
        ASSERT_EQ(section.sinks.size(), 1u);
        // The control is a local that outlives the page, so it is taken out without being deleted.
        page->RemoveControl(&control, false);
    }
    // The page was deleted at the end of the block without OnDestroy being called first, so its
    // destructor did both the unregistering and the deletion of the binders.
    EXPECT_TRUE(section.sinks.empty());
    EXPECT_EQ(deleted, 7);
}

} // namespace
