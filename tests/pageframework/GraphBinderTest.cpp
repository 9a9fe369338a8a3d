// The graph binders' model-to-graph direction and their proxies, on a page
// without a synthesizer (the proxies stay unbound; the tests set their
// values). The graph-to-model direction runs against the real model in the
// page host test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "FakeSection.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "pageframework/EnvelopeGraphBinder.h"
#include "pageframework/FxRoutingGraphBinder.h"
#include "pageframework/KeyTrkGraphBinder.h"
#include "pageframework/QJSynthLayer.h"
#include "pageframework/VeloZoneGraphBinder.h"

namespace {

// The page is a member, so it outlives the body of each test but not the test's own locals.
class GraphBinderTest : public ::testing::Test {
protected:
    ~GraphBinderTest() override {
        // Bindings go first, while the controls they name still exist; the removal below then
        // deletes the controls.
        page.UnbindAllControls();
        page.RemoveAllControls(true); // graphs and proxies
    }
    CQWCtrlEnvelopeGraph* Envelope(bool centred) {
        auto* graph = new CQWCtrlEnvelopeGraph();
        QWCtrlEnvelopeGraphParam p{};
        p.width = 140;
        p.height = 65;
        p.pointCount = 6;
        p.maximum = 198;
        p.levelMode = centred ? 1 : 0;
        EXPECT_TRUE(graph->Setup(&p, 74800, 0));
        // Point i starts at level 10 + i and time 20 + i, so a field that a binder left alone can
        // be recognised later: point 3 begins with 13 and 23.
        for (int i = 0; i < 6; ++i)
            graph->SetPoint(i, GraphPoint{i, 10 + i, 20 + i}, false);
        page.AddControl(graph, false);
        return graph;
    }
    CQWCtrlKeyTrkGraph* KeyTrk(int id) {
        auto* graph = new CQWCtrlKeyTrkGraph();
        QWCtrlKeyTrkGraphParam p{};
        p.width = 100;
        p.height = 50;
        p.pointCount = 4;
        p.maximum = 127;
        EXPECT_TRUE(graph->Setup(&p, id, 0));
        page.AddControl(graph, false);
        return graph;
    }
    CQWCtrlVeloZoneGraph* VeloZone() {
        auto* graph = new CQWCtrlVeloZoneGraph();
        QWCtrlVeloZoneGraphParam p{};
        p.width = 50;
        p.height = 175;
        p.areaWidth = 50;
        p.zoneCount = 4;
        p.maximum = 127;
        EXPECT_TRUE(graph->Setup(&p, 75266, 0));
        page.AddControl(graph, false);
        return graph;
    }
    // The proxy under (id, sub id) with its value set, as a refresh leaves it.
    CHfcControl* Proxy(int id, int sub, int value) {
        // The id alone is not enough: the lookup needs the sub id under which the binder filed the
        // proxy.
        CHfcControl* proxy = page.FindControl(id, sub);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing proxy is
        // reported here and the caller receives null.
        EXPECT_NE(proxy, nullptr) << id << " " << sub;
        if (proxy)
            proxy->SetValue(value);
        return proxy;
    }
    GraphPoint Point(CQWCtrlEnvelopeGraph* graph, int i) {
        GraphPoint p{};
        graph->GetPoint(&p, i);
        return p;
    }
    QJSynthLayer page{nullptr};
};

// The index is the point and -1 means that the point has no such parameter: points 4 and 5 have no
// level of their own, points 0 and 4 no time.
const int kAmpLevels[6] = {0xd00, 0xd02, 0xd04, 0xd06, -1, -1};
const int kAmpTimes[6] = {-1, 0xd01, 0xd03, 0xd05, -1, 0xd07};

TEST_F(GraphBinderTest, EnvelopeProxiesOnePerParameterOffThePage) {
    CQWCtrlEnvelopeGraph* graph = Envelope(false);
    page.AddEnvelopeBinder(new EnvelopeGraphBinder(&page, graph, kAmpLevels, kAmpTimes));
    std::vector<CHfcControl*> children;
    page.GetControls(children);
    std::set<std::pair<int, int>> keys;
    for (CHfcControl* c : children) {
        // The graph is a child of the page too, and only the proxies are of interest.
        if (c == graph)
            continue;
        keys.insert({c->GetId(), c->GetTag()});
        EXPECT_NE(dynamic_cast<CQWCtrlHorizontalValueBar*>(c), nullptr);
        EXPECT_FALSE(c->IsVisible());
        EXPECT_TRUE(c->IsEnabled());
        // Far down, without size and hidden, a proxy cannot cover anything on the page or be hit
        // by the mouse, yet it stays enabled.
        EXPECT_GE(c->GetRect().top, 1000);
        EXPECT_EQ(c->GetRect().Width(), 0);
        EXPECT_EQ(c->GetRect().Height(), 0);
    }
    // The sub id tells the field and the point: 610 + point for a level, 620 + point for a time.
    // 0xd05 is the time of point 3, hence 623. The -1 entries get no proxy, which leaves four
    // levels and four times.
    const std::set<std::pair<int, int>> expected = {{0xd00, 610}, {0xd02, 611}, {0xd04, 612},
                                                    {0xd06, 613}, {0xd01, 621}, {0xd03, 622},
                                                    {0xd05, 623}, {0xd07, 625}};
    EXPECT_EQ(keys, expected);
}

TEST_F(GraphBinderTest, EnvelopeFollowsItsProxies) {
    CQWCtrlEnvelopeGraph* amp = Envelope(false);
    // Both graphs are set up with the same id, but the two binders use different parameter ids, so
    // their proxies do not collide.
    CQWCtrlEnvelopeGraph* filter = Envelope(true);
    const int filterLevels[6] = {0x900, 0x902, 0x904, 0x906, -1, -1};
    const int filterTimes[6] = {-1, 0x901, 0x903, 0x905, -1, 0x907};
    auto* ampBinder = new EnvelopeGraphBinder(&page, amp, kAmpLevels, kAmpTimes);
    auto* filterBinder = new EnvelopeGraphBinder(&page, filter, filterLevels, filterTimes);
    page.AddEnvelopeBinder(ampBinder);
    page.AddEnvelopeBinder(filterBinder);

    struct Case {
        const char* name;
        EnvelopeGraphBinder* binder;
        CQWCtrlEnvelopeGraph* graph;
        int id, sub, value;
        int point, level, time; // the point afterwards
    };
    // A plain level is doubled, 75 to 150, while a centred one is shifted by 99, so 51 gives 150
    // and -99 gives 0. Times are doubled in both modes, 33 to 66. The other field of each row is
    // the starting value from Envelope, which shows that a change of level leaves the time alone
    // and the reverse.
    const Case cases[] = {
        {"amp level", ampBinder, amp, 0xd02, 611, 75, 1, 150, 21},
        {"amp time", ampBinder, amp, 0xd05, 623, 33, 3, 13, 66},
        {"centred level", filterBinder, filter, 0x902, 611, 51, 1, 150, 21},
        {"centred negative", filterBinder, filter, 0x900, 610, -99, 0, 0, 20},
        {"centred time", filterBinder, filter, 0x907, 625, 30, 5, 15, 60},
    };
    for (const Case& c : cases) {
        // The binder is given only the control and the id, so the new value has to be in the proxy
        // before the call; Proxy sets it there.
        EXPECT_TRUE(c.binder->OnParamChanged(Proxy(c.id, c.sub, c.value), c.id)) << c.name;
        const GraphPoint p = Point(c.graph, c.point);
        EXPECT_EQ(p.level, c.level) << c.name;
        EXPECT_EQ(p.time, c.time) << c.name;
    }

    // Point 3's level carries point 4 along; point 4 keeps its time.
    EXPECT_TRUE(ampBinder->OnParamChanged(Proxy(0xd06, 613, 40), 0xd06));
    // 40 doubled is 80. The time of point 4 is still its starting 20 + 4.
    EXPECT_EQ(Point(amp, 3).level, 80);
    EXPECT_EQ(Point(amp, 4).level, 80);
    EXPECT_EQ(Point(amp, 4).time, 24);

    // Not this binder's id: refused, so the page asks the next one.
    EXPECT_FALSE(ampBinder->OnParamChanged(Proxy(0x902, 611, 1), 0x902));
    // An ordinary control of a level parameter names no point: taken, no change.
    CHfcControl plain;
    // Its sub id is never set, so nothing says which point it would stand for.
    plain.Create(0, 0, 5, 5, 0xd02);
    plain.SetValue(3);
    EXPECT_TRUE(ampBinder->OnParamChanged(&plain, 0xd02));
    // Still the 150 from the first case, not 6, which a plain value of 3 would have given.
    EXPECT_EQ(Point(amp, 1).level, 150);
    // Without a graph a binder takes nothing.
    EnvelopeGraphBinder none(&page, nullptr, nullptr, nullptr);
    EXPECT_FALSE(none.OnParamChanged(&plain, 0xd02));
}

TEST_F(GraphBinderTest, KeyTrackingByListAndProxySubId) {
    const int keys[3] = {0x1200, 0x1201, 0x1202};
    const int intensities[4] = {0x1203, 0x1204, 0x1205, 0x1206};
    CQWCtrlKeyTrkGraph* graph = KeyTrk(75009);
    // The last argument is the id of the extra value, here 0, which the fourth case uses. The
    // tests below pass -1 where they need none.
    auto* binder = new KeyTrkGraphBinder(&page, graph, keys, intensities, 0);
    page.AddKeyTrkBinder(binder);
    struct Case {
        int id, sub, value, point;
        // A pointer to member lets one table check different fields of the point.
        int KeyTrkGraphPoint::*field;
    };
    // The list that holds the id decides the field, and the sub id is 100 + the position in that
    // list, which is also the point. 0x1205 stands at position 2 of the intensities, so sub id 102
    // changes the slope of point 2. Negative slopes such as -50 arrive unchanged.
    const Case cases[] = {
        {0x1201, 101, 64, 1, &KeyTrkGraphPoint::key},
        {0x1205, 102, -50, 2, &KeyTrkGraphPoint::slope},
        {0x1206, 103, 99, 3, &KeyTrkGraphPoint::slope},
        {0, 100, 1, 0, &KeyTrkGraphPoint::switchValue}, // the extra value lives in point 0
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(binder->OnParamChanged(Proxy(c.id, c.sub, c.value), c.id)) << c.id;
        KeyTrkGraphPoint p{};
        ASSERT_TRUE(graph->GetPoint(&p, c.point));
        EXPECT_EQ(p.*c.field, c.value) << c.id;
    }
    // A proxy with a valid sub id is not enough: 0x1300 is in neither list and is not the extra
    // id.
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0x1201, 101, 1), 0x1300));
}

// A refresh of an ordinary control bound to a key tracking parameter: the
// first binder refuses it (sub id below 100) and the page asks the next.
TEST_F(GraphBinderTest, KeyTrackingRefusesOrdinaryControls) {
    // A second binder without graph or lists that only counts how often the page turns to it.
    class Asked : public KeyTrkGraphBinder {
    public:
        Asked(QJSynthLayer* page, int* asked)
            : KeyTrkGraphBinder(page, nullptr, nullptr, nullptr, -1), asked_(asked) {}
        // The comma operator counts the call first and then yields true, so the change counts as
        // taken.
        bool OnParamChanged(CHfcControl*, int) override { return ++*asked_, true; }
        int* asked_;
    };
    const int keys[3] = {0x1200, 0x1201, 0x1202};
    page.AddKeyTrkBinder(new KeyTrkGraphBinder(&page, KeyTrk(75008), keys, nullptr, -1));
    int asked = 0;
    page.AddKeyTrkBinder(new Asked(&page, &asked));
    pftest::FakeSection section;
    section.AddParam(0x1201, 0, 127);
    auto* knob = new CHfcControl();
    knob->Create(0, 0, 5, 5, 0x1201);
    page.AddControl(knob, false);
    // Bound to the section by pointer, since this page has no synthesizer in which to look one up.
    page.BindControlToSection(knob, &section, 0x1201);
    page.UpdateBoundControl(knob, false);
    EXPECT_EQ(asked, 1);
    // The section is a local and is destroyed before the fixture's destructor runs, so the binding
    // has to go while the section still exists.
    page.UnbindAllControls();
}

TEST_F(GraphBinderTest, VelocityZonesByListAndSubIdBase) {
    const int zones[4] = {13, 28, 43, 58};
    const int second[3] = {25, 40, 55};
    const int third[3] = {27, 42, 57};
    const int fourth[3] = {26, 41, 56};
    CQWCtrlVeloZoneGraph* graph = VeloZone();
    auto* binder = new VeloZoneGraphBinder(&page, graph, zones, second, third, fourth, -1, -1, -1);
    page.AddVeloZoneBinder(binder);
    struct Case {
        const char* name;
        // The first id is what the binder is told, the second is the one its proxy was made under.
        // They differ only in the rows that pass a whole drum kit id.
        int id, proxyId, sub, kind, value;
        bool taken;
        int zone;
        int VeloZoneGraphZone::*field;
    };
    // Each list has its own sub id base, 1610, 1620, 1630 and 1640 in the order of the lists, plus
    // the zone. For kind 9 only the low byte of the id is compared: 0x0A1C & 0xFF is 0x1C, or 28,
    // the second entry of zones and so zone 1. For kind 3 the same id is compared whole and
    // matches nothing. In the last row 40 belongs to the second list, but 1611 lies below that
    // list's base of 1620.
    const Case cases[] = {
        {"drum kit: low 8 bits", 0x0A1C, 28, 1611, 9, 1, true, 1, &VeloZoneGraphZone::on},
        {"second list", 40, 40, 1621, 9, 64, true, 1, &VeloZoneGraphZone::bottom},
        {"third list", 57, 57, 1632, 3, 9, true, 2, &VeloZoneGraphZone::xfade},
        {"fourth list", 26, 26, 1640, 3, 1, true, 0, &VeloZoneGraphZone::curve},
        {"not a drum kit: whole id", 0x0A1C, 28, 1611, 3, 0, false, 1, nullptr},
        {"sub id below the base", 40, 28, 1611, 9, 0, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(binder->OnParamChanged(Proxy(c.proxyId, c.sub, c.value), c.id, c.kind), c.taken)
            << c.name;
        // The refused rows name no field, so there is nothing to compare.
        if (!c.field)
            continue;
        VeloZoneGraphZone z{};
        ASSERT_TRUE(graph->GetZone(&z, c.zone));
        EXPECT_EQ(z.*c.field, c.value) << c.name;
    }
    // Every velocity zone binder hears of every refresh.
    CHfcControl other;
    other.Create(0, 0, 5, 5, 1);
    EXPECT_FALSE(binder->OnParamChanged(&other, 1, 9));
}

} // namespace

// ---- effect routing -----------------------------------------------------------------------

namespace {

// The position in a list is the slot it serves, and the list number decides which field is fed.
// Lists 10 to 12 are left empty.
std::array<std::vector<int>, FxRoutingGraphBinder::kListCount> ProgramRoutingLists() {
    std::array<std::vector<int>, FxRoutingGraphBinder::kListCount> l;
    l[0] = {0xA00, 0xA01, 0xA02, 0xA03, 0xA04, 0xAFF}; // a sixth entry is never read
    l[1] = {0xA05, 0xA06, 0xA07, 0xA08, 0xA09};
    l[2] = {0xA0A, 0xA0B};                              // shorter than its rule: read as given
    l[3] = {0xA0D, 0xA0E, 0xA0F, 0xA10};
    l[4] = {0xA11, 0xA12, 0xA13, 0xA14, 0xA15};
    l[5] = {0x800, -1};
    l[6] = {0x103, -1, 0x104};
    l[7] = {0};
    // Negative as an int, but not -1, so it is an ordinary entry and gets a proxy. Only the -1
    // further on ends this list, and 0x909 behind it is dropped.
    l[8] = {static_cast<int>(0xFFFF0003), 0x808, 0x908, -1, 0x909};
    l[9] = {0x809, -1};
    l[13] = {0xB00};
    l[14] = {0xB01};
    return l;
}

} // namespace

TEST_F(GraphBinderTest, RoutingListsAndProxies) {
    auto* graph = new CQWCtrlFxRoutingGraph();
    QWCtrlFxRoutingGraphParam p{};
    ASSERT_TRUE(graph->Setup(&p, 75300, 0));
    page.AddControl(graph, false);
    auto* binder = new FxRoutingGraphBinder(&page, graph, ProgramRoutingLists());
    page.AddFxRoutingBinder(binder);

    EXPECT_EQ(binder->List(0).size(), 5u);
    EXPECT_EQ(binder->List(2).size(), 2u);
    // Here -1 keeps its place as an entry and the list is cut after two, which drops 0x104. Lists
    // 8 and 9 below end in front of their first -1 instead.
    EXPECT_EQ(binder->List(6), (std::vector<int>{0x103, -1}));
    EXPECT_EQ(binder->List(8), (std::vector<int>{static_cast<int>(0xFFFF0003), 0x808, 0x908}));
    EXPECT_EQ(binder->List(9), (std::vector<int>{0x809}));
    EXPECT_TRUE(binder->List(10).empty());

    std::vector<CHfcControl*> children;
    page.GetControls(children);
    std::set<std::pair<int, int>> keys;
    for (CHfcControl* c : children)
        if (c != graph)
            keys.insert({c->GetId(), c->GetTag()});
    // 105 is the sub id a sixth entry would have had, at 100 + position 5.
    EXPECT_EQ(keys.count({0xAFF, 105}), 0u);
    EXPECT_EQ(keys.count({0x103, 100}), 1u);
    EXPECT_EQ(keys.count({0x104, 102}), 0u);
    EXPECT_EQ(keys.count({0x908, 102}), 1u);
    // Graph-wide parameters share the sub id 990 in place of a position, so only their ids tell
    // them apart.
    EXPECT_EQ(keys.count({0, 990}), 1u);
    EXPECT_EQ(keys.count({0xB01, 990}), 1u);
    // 5 + 5 + 2 + 4 + 5 + 1 + 1 + 1 + 3 + 1 + 1 + 1 proxies, none for -1.
    EXPECT_EQ(keys.size(), 30u);
}

TEST_F(GraphBinderTest, RoutingFollowsItsProxies) {
    auto* graph = new CQWCtrlFxRoutingGraph();
    QWCtrlFxRoutingGraphParam p{};
    ASSERT_TRUE(graph->Setup(&p, 75300, 0));
    page.AddControl(graph, false);
    auto* binder = new FxRoutingGraphBinder(&page, graph, ProgramRoutingLists());
    page.AddFxRoutingBinder(binder);
    // Reads a fresh copy on every call, so each check sees the graph as the last change left it.
    auto slot = [&](int i) {
        FxRoutingSlot s{};
        EXPECT_TRUE(graph->GetSlot(&s, i));
        return s;
    };
    struct Case {
        int id, sub, value, slot;
        std::int32_t FxRoutingSlot::*field;
    };
    // For the slot lists the sub id is 100 + slot: 0xA07 is the third entry of list 1, so 102
    // reaches extra1 of slot 2. The rows with 990 are graph-wide and land in slot 0.
    const Case cases[] = {
        {0xA07, 102, 1, 2, &FxRoutingSlot::extra1},
        {0xA02, 102, 40, 2, &FxRoutingSlot::effectType},
        {0xA10, 103, 3, 3, &FxRoutingSlot::chainOn},
        {0xA0B, 101, 4, 1, &FxRoutingSlot::chainTo},
        {0xA15, 104, 6, 4, &FxRoutingSlot::outputBus},
        {0x800, 100, 2, 0, &FxRoutingSlot::sourceKind},
        {0x103, 100, 5, 0, &FxRoutingSlot::busSelect},
        {0, 990, 1, 0, &FxRoutingSlot::programMarker},
        {0xB00, 990, 7, 0, &FxRoutingSlot::drumTrackBus},
        {0xB01, 990, 8, 0, &FxRoutingSlot::stepSeqBus},
    };
    for (const Case& c : cases) {
        CHfcControl* proxy = Proxy(c.id, c.sub, c.value);
        // Fatal, because the next line uses the pointer.
        ASSERT_NE(proxy, nullptr);
        // The false is not the wanted state: this call enables the proxy, and Disable is the call
        // that turns it off, as the source steps further down show.
        proxy->Enable(false);
        EXPECT_TRUE(binder->OnParamChanged(proxy, c.id)) << c.id;
        EXPECT_EQ(slot(c.slot).*c.field, c.value) << c.id;
    }
    // Sources: 0x908 feeds the first kit field of slot 2; 0x809 the second
    // of slot 0. A disabled source shows no connection until it is enabled.
    CHfcControl* source = Proxy(0x908, 102, 10);
    source->Enable(false);
    EXPECT_TRUE(binder->OnParamChanged(source, 0x908));
    EXPECT_EQ(slot(2).kitIfx[0], 10);
    source->Disable(false);
    EXPECT_TRUE(binder->OnParamChanged(source, 0x908));
    // The proxy still holds 10; only its enabled state makes the binder show -1. That is why
    // enabling it again brings the 10 back without a new value.
    EXPECT_EQ(slot(2).kitIfx[0], -1);
    source->Enable(false);
    EXPECT_TRUE(binder->OnParamChanged(source, 0x908));
    EXPECT_EQ(slot(2).kitIfx[0], 10);
    EXPECT_TRUE(binder->OnParamChanged(Proxy(0x809, 100, 3), 0x809));
    EXPECT_EQ(slot(0).kitIfx[1], 3);

    // An ordinary control of a routed parameter (sub id 0) is refused, so
    // is an id of no list; a graph-wide id needs sub id 990.
    CHfcControl plain;
    plain.Create(0, 0, 5, 5, 0xA07);
    plain.SetValue(9);
    EXPECT_FALSE(binder->OnParamChanged(&plain, 0xA07));
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0xA07, 102, 1), 0x1234));
    // Id 0 is in list 7, but this proxy carries 100 instead of 990.
    EXPECT_FALSE(binder->OnParamChanged(Proxy(0x103, 100, 1), 0));
    // Still the 1 from the first case: the 9 of the plain control never reached the slot.
    EXPECT_EQ(slot(2).extra1, 1);
    // Without a graph nothing is taken.
    FxRoutingGraphBinder none(&page, nullptr, {});
    EXPECT_FALSE(none.OnParamChanged(source, 0x908));
}
