// The effect routing graph drawn through a recording context: which source
// lines, input lines, chains and bus cells each routing gives, in both
// layouts, and that damaged chains end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RecordingContext.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"

namespace {

using drawrec::Op;
using drawrec::RecordingContext;
using G = CQWCtrlFxRoutingGraph;

constexpr int X = 10, Y = 25, W = 695, H = 90;
constexpr int kBgX = 40, kBgY = 60;
constexpr int kDouble = 121; // a double-size effect type
constexpr int kSingle = 5;

// Where the graph's lines lie for effect row j.
constexpr int InputY(int j) {
    return Y + 18 * j + 7;
}
constexpr int OutputY(int j) {
    return Y + 18 * j + 13;
}
constexpr int InputEnd = X + W - 321;
constexpr int OutputStart = X + W - 120;
constexpr int OutputEnd = X + W - 18;
constexpr int Column(int g) {
    return X + 19 * g + 7;
}

class FxRoutingGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquireImageCache());
        background_.Create(800, 200);
        context_.Name(&background_, "bg");
        context_.NameImages({"FxArrowB", "FxArrowE", "FxArrowDr", "FxArrowStepSeq", "FxBusSelect",
                             "FxSrc", "FxSrc_Prog"});
    }
    void TearDown() override {
        graph_.reset();
        background_.Release();
        ReleaseImageCache();
    }
    // A visible combination-layout graph (or the program layout's size and
    // strip, with programMarker 0 in slot 0).
    void Make(bool program = false) {
        graph_ = std::make_unique<G>();
        QWCtrlFxRoutingGraphParam p;
        p.x = X;
        p.y = Y;
        p.width = W;
        p.height = H;
        p.background = &background_;
        p.bgX = kBgX;
        p.bgY = kBgY;
        p.sourceStrip = GetImageCache()->GetImage(program ? "FxSrc_Prog" : "FxSrc");
        p.sourceOffsetX = program ? -14 : 0;
        ASSERT_TRUE(graph_->Setup(&p, 9, 3));
        graph_->Show(false);
        if (program)
            Edit(0, [](FxRoutingSlot& s) { s.programMarker = 0; });
    }
    template <class F> void Edit(int index, F change) {
        FxRoutingSlot s;
        ASSERT_TRUE(graph_->GetSlot(&s, index));
        change(s);
        graph_->SetSlot(index, s, true);
    }
    const std::vector<Op>& Draw() {
        context_.ops.clear();
        graph_->Draw(&context_);
        return context_.ops;
    }
    std::vector<Op> Lines() const { return context_.Of("line"); }
    // The number of ops beyond the background and the strip.
    size_t RoutingOps() const { return context_.ops.size() - 3; }

    CHfcBmp background_;
    RecordingContext context_;
    std::unique_ptr<G> graph_;
};

TEST_F(FxRoutingGraphTest, SetupRefusesBadRecordsAndStartsUnrouted) {
    G graph;
    FxRoutingSlot slot;
    EXPECT_FALSE(graph.GetSlot(&slot, 0));
    graph.SetSlot(0, slot, true); // no slots yet: ignored
    EXPECT_FALSE(graph.Setup(nullptr, 1, 0));
    QWCtrlFxRoutingGraphParam p;
    p.width = 0;
    EXPECT_FALSE(graph.Setup(&p, 1, 0));
    p.width = 480;
    p.height = -1;
    EXPECT_FALSE(graph.Setup(&p, 1, 0));
    EXPECT_FALSE(graph.IsCreated());

    p = QWCtrlFxRoutingGraphParam{};
    EXPECT_EQ(p.width, 250);
    EXPECT_EQ(p.height, 100);
    p.x = 3;
    p.y = 4;
    p.width = 480;
    p.height = 90;
    ASSERT_TRUE(graph.Setup(&p, 11, 2));
    EXPECT_TRUE(graph.IsCreated());
    EXPECT_TRUE(graph.IsEnabled());
    EXPECT_TRUE(graph.IsDirty());
    EXPECT_EQ(graph.GetId(), 11);
    EXPECT_EQ(graph.GetTag(), 2);
    EXPECT_EQ(graph.GetRect().right, 483);
    for (int k = 0; k < G::kSlotCount; ++k) {
        ASSERT_TRUE(graph.GetSlot(&slot, k));
        EXPECT_EQ(slot.index, k);
        EXPECT_EQ(slot.chainTo, k + 2);
        EXPECT_EQ(slot.busSelect, 0);
        EXPECT_EQ(slot.kitIfx[4], -1);
        EXPECT_EQ(slot.programMarker, -1);
        EXPECT_EQ(slot.drumTrackBus, -1);
        EXPECT_EQ(slot.stepSeqBus, -1);
    }
    EXPECT_FALSE(graph.GetSlot(&slot, -1));
    EXPECT_FALSE(graph.GetSlot(&slot, 16));

    graph.Destroy();
    EXPECT_FALSE(graph.IsCreated());
    EXPECT_FALSE(graph.GetSlot(&slot, 0));
}

TEST_F(FxRoutingGraphTest, SlotsStoreTheirFieldsAndSlotZeroTheLayoutWideOnes) {
    Make();
    FxRoutingSlot in;
    in.index = 99; // the index of SetSlot wins over the record's
    in.extra1 = 7;
    in.effectType = 130;
    in.chainOn = 1;
    in.chainTo = 5;
    in.outputBus = 3;
    in.extra2 = 8;
    in.extra3 = 9;
    in.sourceKind = 1;
    in.busSelect = 4;
    in.kitIfx[0] = 2;
    in.kitIfx[4] = 5;
    in.programMarker = 0;
    in.drumTrackBus = 3;
    in.stepSeqBus = 6;
    graph_->SetDirty(false);
    graph_->SetSlot(7, in, false);
    EXPECT_FALSE(graph_->IsDirty());
    FxRoutingSlot out;
    ASSERT_TRUE(graph_->GetSlot(&out, 7));
    EXPECT_EQ(out.index, 7);
    EXPECT_EQ(out.extra1, 7);
    EXPECT_EQ(out.effectType, 130);
    EXPECT_EQ(out.chainOn, 1);
    EXPECT_EQ(out.chainTo, 5);
    EXPECT_EQ(out.outputBus, 3);
    EXPECT_EQ(out.extra2, 8);
    EXPECT_EQ(out.extra3, 9);
    EXPECT_EQ(out.sourceKind, 1);
    EXPECT_EQ(out.busSelect, 4);
    EXPECT_EQ(out.kitIfx[0], 2);
    EXPECT_EQ(out.kitIfx[4], 5);
    // The layout-wide fields went to slot 0 and come with every slot.
    EXPECT_EQ(out.programMarker, 0);
    EXPECT_EQ(out.stepSeqBus, 6);
    ASSERT_TRUE(graph_->GetSlot(&out, 0));
    EXPECT_EQ(out.drumTrackBus, 3);
    EXPECT_EQ(out.busSelect, 0);

    // SetData takes the record's own index.
    in.index = 15;
    in.busSelect = 6;
    graph_->SetData(&in, true);
    EXPECT_TRUE(graph_->IsDirty());
    ASSERT_TRUE(graph_->GetSlot(&out, 15));
    EXPECT_EQ(out.busSelect, 6);
    in.index = 16; // outside the slots: nothing happens
    in.busSelect = 2;
    graph_->SetData(&in, true);
    graph_->SetData(nullptr, true);
    ASSERT_TRUE(graph_->GetSlot(&out, 15));
    EXPECT_EQ(out.busSelect, 6);
}

TEST_F(FxRoutingGraphTest, FreshGraphDrawsOnlyBackgroundAndSourceStrip) {
    for (bool program : {false, true}) {
        SCOPED_TRACE(program ? "program layout" : "combination layout");
        Make(program);
        const auto ops = Draw();
        ASSERT_EQ(ops.size(), 3u);
        // The left part and the right part; the effect boxes' band is left alone.
        EXPECT_EQ(ops[0].image, "bg");
        EXPECT_EQ(ops[0].x, X);
        EXPECT_EQ(ops[0].y, Y);
        EXPECT_EQ(ops[0].w, W - 320);
        EXPECT_EQ(ops[0].h, H);
        EXPECT_EQ(ops[0].sx, kBgX);
        EXPECT_EQ(ops[0].sy, kBgY);
        EXPECT_EQ(ops[1].image, "bg");
        EXPECT_EQ(ops[1].x, X + W - 120);
        EXPECT_EQ(ops[1].w, 120);
        EXPECT_EQ(ops[1].sx, kBgX + W - 120);
        EXPECT_EQ(ops[1].sy, kBgY);
        // The strip at its fixed layer row.
        EXPECT_EQ(ops[2].image, program ? "FxSrc_Prog" : "FxSrc");
        EXPECT_EQ(ops[2].x, X + (program ? -14 : 0));
        EXPECT_EQ(ops[2].y, 115);
        EXPECT_EQ(ops[2].w, program ? 208 : 314);
        EXPECT_EQ(ops[2].h, 9);
    }
}

TEST_F(FxRoutingGraphTest, HiddenDisabledAndHiddenRepaint) {
    Make();
    graph_->Hide(false);
    EXPECT_TRUE(Draw().empty());
    graph_->DrawHidden(&context_);
    ASSERT_EQ(context_.ops.size(), 1u);
    EXPECT_EQ(context_.ops[0].image, "bg");
    EXPECT_EQ(context_.ops[0].w, W);
    EXPECT_EQ(context_.ops[0].h, H);

    graph_->Show(false);
    Edit(0, [](FxRoutingSlot& s) { s.busSelect = 2; });
    graph_->Disable(false);
    const auto ops = Draw();
    ASSERT_GT(ops.size(), 4u);
    // Everything is drawn, then the white veil over the whole rectangle.
    EXPECT_FALSE(context_.Of("line").empty());
    EXPECT_EQ(ops.back().what, "fill");
    EXPECT_EQ(ops.back().colour, G::kVeilColor);
    EXPECT_EQ(ops.back().x, X);
    EXPECT_EQ(ops.back().y, Y);
    EXPECT_EQ(ops.back().w, W);
    EXPECT_EQ(ops.back().h, H);
}

TEST_F(FxRoutingGraphTest, CombinationBusSelectFeedsOneEffectOrNone) {
    // busSelect -> the effect row fed, -1 for none.
    const struct {
        int bus, row;
    } cases[] = {{1, -1}, {7, -1}, {8, -1}, {100, -1}, {-3, -1},
                 {2, 0},  {3, 1},  {4, 2},  {5, 3},    {6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bus);
        Make();
        Edit(3, [&](FxRoutingSlot& s) { s.busSelect = c.bus; });
        Edit(c.row < 0 ? 0 : c.row, [](FxRoutingSlot& s) { s.outputBus = 6; });
        Draw();
        if (c.row < 0) {
            EXPECT_EQ(RoutingOps(), 0u);
            continue;
        }
        const int x = Column(3), y = InputY(c.row), out = OutputY(c.row);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE(context_.HasLine(x, 114, x, y, G::kTimbreColor));
        EXPECT_TRUE(context_.HasLine(x, y, InputEnd, y, G::kTimbreColor));
        EXPECT_TRUE(context_.HasLine(OutputStart, out, OutputEnd, out, G::kTimbreColor));
        EXPECT_TRUE(context_.HasCell("FxArrowB", InputEnd - 4 + 1, y - 4 + 1, 0));
        EXPECT_TRUE(context_.HasCell("FxArrowB", x + 1 - 2, y - 2 + 1, 12));
        EXPECT_TRUE(context_.HasCell("FxArrowB", OutputEnd - 4 + 1, out - 4 + 1, 0));
        // Bus cell 6 of the 17 x 11 cells.
        EXPECT_TRUE(context_.HasCell("FxBusSelect", X + W - 17, out - 5 - 1, 66));
    }
}

TEST_F(FxRoutingGraphTest, CoveredEffectIsFedInGrey) {
    Make();
    // IFX2 holds a double-size effect, so IFX3's place is covered.
    Edit(1, [](FxRoutingSlot& s) { s.effectType = kDouble; });
    Edit(0, [](FxRoutingSlot& s) { s.busSelect = 4; });
    Draw();
    const int x = Column(0), y = InputY(2);
    EXPECT_TRUE(context_.HasLine(x, 114, x, y, G::kCoveredColor));
    EXPECT_TRUE(context_.HasLine(x, y, InputEnd, y, G::kCoveredColor));
    EXPECT_TRUE(context_.HasCell("FxArrowE", InputEnd - 3, y - 3, 0));
    EXPECT_TRUE(context_.HasCell("FxArrowE", x - 1, y - 1, 12));
    EXPECT_TRUE(context_.Of("bmp", "FxArrowB").empty());
    // A covered row is not fed: no chain pass, no output.
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(context_.Of("bmp", "FxBusSelect").empty());

    // Kit routing into IFX1 and the covered IFX3: the covered row's source line
    // takes the timbre's look, its input line stays grey.
    Edit(0, [](FxRoutingSlot& s) {
        s.busSelect = 0;
        s.kitIfx[0] = 1;
        s.kitIfx[1] = 3;
    });
    Draw();
    EXPECT_TRUE(context_.HasLine(x, 114, x, y, G::kTimbreColor));
    EXPECT_TRUE(context_.HasLine(x, y, InputEnd, y, G::kCoveredColor));
    EXPECT_TRUE(context_.HasCell("FxArrowB", InputEnd - 3, y - 3, 0));
    EXPECT_TRUE(context_.Of("bmp", "FxArrowE").empty());
    EXPECT_TRUE(context_.HasLine(x, InputY(0), InputEnd, InputY(0), G::kTimbreColor));
    // Only IFX1 goes out.
    ASSERT_EQ(context_.Of("bmp", "FxBusSelect").size(), 1u);
    EXPECT_EQ(context_.Of("bmp", "FxBusSelect")[0].y, OutputY(0) - 6);
}

TEST_F(FxRoutingGraphTest, TimbresShareAnInputLineAndEachGetsAJunction) {
    Make();
    for (int g : {2, 5, 9})
        Edit(g, [](FxRoutingSlot& s) { s.busSelect = 3; });
    Draw();
    const int y = InputY(1);
    int inputs = 0;
    for (const Op& op : Lines())
        if (op.h == y && op.w == InputEnd)
            ++inputs;
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(context_.Of("bmp", "FxArrowB").size(),
              1u /* input */ + 3 /* junctions */ + 1 /* output */);
    for (int g : {2, 5, 9}) {
        EXPECT_TRUE(context_.HasLine(Column(g), 114, Column(g), y, G::kTimbreColor));
        EXPECT_TRUE(context_.HasCell("FxArrowB", Column(g) - 1, y - 1, 12));
    }
    // The row is fed three times and goes out once.
    EXPECT_EQ(context_.Of("bmp", "FxBusSelect").size(), 1u);
}

TEST_F(FxRoutingGraphTest, ChainLeadsToTheTargetsBus) {
    Make();
    Edit(0, [](FxRoutingSlot& s) {
        s.busSelect = 2; // timbre 1 into IFX1
        s.chainOn = 1;
        s.chainTo = 2; // IFX1 into IFX2
        s.outputBus = 4;
    });
    Edit(1, [](FxRoutingSlot& s) {
        s.effectType = kSingle;
        s.outputBus = 5;
    });
    Draw();
    const int y = OutputY(0), y2 = Y + 18 * 2 - 14, xc = X + W - 70;
    EXPECT_TRUE(context_.HasLine(OutputStart, y, xc, y, G::kTimbreColor));
    EXPECT_TRUE(context_.HasLine(xc, y, xc, y2, G::kTimbreColor));
    EXPECT_TRUE(context_.HasLine(xc, y2, OutputStart, y2, G::kTimbreColor));
    EXPECT_TRUE(context_.HasCell("FxArrowB", OutputStart, y2 - 3, 4));
    // IFX2 ends the chain: its bus at its row, none at IFX1's.
    const auto bus = context_.Of("bmp", "FxBusSelect");
    ASSERT_EQ(bus.size(), 1u);
    EXPECT_EQ(bus[0].y, OutputY(1) - 6);
    EXPECT_EQ(bus[0].sy, 55);
    EXPECT_TRUE(context_.HasLine(OutputStart, OutputY(1), OutputEnd, OutputY(1), G::kTimbreColor));

    // A double-size IFX1 takes IFX2's place: no chain, IFX1 goes out itself.
    Edit(0, [](FxRoutingSlot& s) { s.effectType = kDouble; });
    Draw();
    EXPECT_FALSE(context_.HasLine(OutputStart, y, xc, y, G::kTimbreColor));
    EXPECT_TRUE(context_.Of("bmp", "FxArrowB").size() >= 1);
    const auto own = context_.Of("bmp", "FxBusSelect");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].y, OutputY(0) - 6);
    EXPECT_EQ(own[0].sy, 44);
}

TEST_F(FxRoutingGraphTest, ChainsMeetingOneEffectMarkAllButTheFirst) {
    Make();
    Edit(0, [](FxRoutingSlot& s) { s.busSelect = 2; });
    Edit(1, [](FxRoutingSlot& s) { s.busSelect = 3; });
    for (int k : {0, 1})
        Edit(k, [](FxRoutingSlot& s) {
            s.chainOn = 1;
            s.chainTo = 3;
        });
    Draw();
    // Row 2 is reached from rows 0 and 1: the chain from row 1 is marked on
    // its turning column.
    EXPECT_TRUE(context_.HasCell("FxArrowB", X + W - 80 - 2, Y + 36 + 4 - 2, 12));
    EXPECT_FALSE(context_.HasCell("FxArrowB", X + W - 70 - 2, Y + 36 + 4 - 2, 12));
    // Both walks end at IFX3.
    const auto bus = context_.Of("bmp", "FxBusSelect");
    ASSERT_EQ(bus.size(), 2u);
    EXPECT_EQ(bus[0].y, OutputY(2) - 6);
    EXPECT_EQ(bus[1].y, OutputY(2) - 6);
}

TEST_F(FxRoutingGraphTest, DamagedChainsEnd) {
    // The effect fed, its chainTo, and where the signal leaves (-1: at no bus,
    // the chain runs past IFX5).
    const struct {
        int row, chainTo, outRow;
        bool chainDrawn;
    } cases[] = {
        {0, 1, 0, false},    // to itself
        {2, 3, 2, false},    // to itself
        {2, 2, 2, false},    // backwards
        {3, 1, 3, false},    // to IFX1
        {0, 0, 0, false},    // out of range
        {0, -4, 0, false},   //
        {1, 7, 1, false},    //
        {1, 1000, 1, false}, //
        {4, 6, -1, true},    // past IFX5: drawn, no bus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " chainTo " << c.chainTo);
        Make();
        Edit(0, [&](FxRoutingSlot& s) { s.busSelect = c.row + 2; });
        Edit(c.row, [&](FxRoutingSlot& s) {
            s.chainOn = 1;
            s.chainTo = c.chainTo;
        });
        Draw();
        const int y = OutputY(c.row), xc = X + W - 70 - 10 * c.row;
        EXPECT_EQ(context_.HasLine(OutputStart, y, xc, y, G::kTimbreColor), c.chainDrawn);
        const auto bus = context_.Of("bmp", "FxBusSelect");
        if (c.outRow < 0) {
            EXPECT_TRUE(bus.empty());
        } else {
            ASSERT_EQ(bus.size(), 1u);
            EXPECT_EQ(bus[0].y, OutputY(c.outRow) - 6);
        }
    }

    // A walk that turns back halfway: IFX2 -> IFX3 -> IFX2 leaves at IFX3.
    Make();
    Edit(0, [](FxRoutingSlot& s) { s.busSelect = 3; });
    Edit(1, [](FxRoutingSlot& s) {
        s.chainOn = 1;
        s.chainTo = 3;
    });
    Edit(2, [](FxRoutingSlot& s) {
        s.chainOn = 1;
        s.chainTo = 2;
    });
    Draw();
    const auto bus = context_.Of("bmp", "FxBusSelect");
    ASSERT_EQ(bus.size(), 1u);
    EXPECT_EQ(bus[0].y, OutputY(2) - 6);
}

TEST_F(FxRoutingGraphTest, ProgramLayoutDrawsDrumTrackAndStepSequencer) {
    Make(true);
    Edit(0, [](FxRoutingSlot& s) {
        s.sourceKind = 0;
        s.busSelect = 1;    // the program into IFX1
        s.drumTrackBus = 3; // the drum track into IFX2
        s.stepSeqBus = 0;   // the step sequencer by its kit routing
    });
    Edit(2, [](FxRoutingSlot& s) { s.kitIfx[2] = 5; }); // into IFX5
    Draw();
    EXPECT_TRUE(context_.HasLine(X + 7, 114, X + 7, InputY(0), G::kTimbreColor));
    EXPECT_TRUE(context_.HasLine(X + 56, 114, X + 56, InputY(1), G::kDrumTrackColor));
    EXPECT_TRUE(context_.HasLine(X + 108, 114, X + 108, InputY(4), G::kStepSeqColor));
    EXPECT_TRUE(context_.HasCell("FxArrowDr", X + 56 - 1, InputY(1) - 1, 12));
    EXPECT_TRUE(context_.HasCell("FxArrowStepSeq", X + 108 - 1, InputY(4) - 1, 12));
    // The chain passes run step sequencer, drum track, timbres.
    std::vector<std::uint32_t> outputs;
    for (const Op& op : Lines())
        if (op.x == OutputStart && op.w == OutputEnd)
            outputs.push_back(op.colour);
    EXPECT_EQ(outputs,
              (std::vector<std::uint32_t>{G::kStepSeqColor, G::kDrumTrackColor, G::kTimbreColor}));
    EXPECT_TRUE(context_.HasCell("FxArrowStepSeq", OutputEnd - 3, OutputY(4) - 3, 0));

    // A drum program feeds the effects its kit names, and drawing marks it.
    Edit(0, [](FxRoutingSlot& s) {
        s.sourceKind = 1;
        s.kitIfx[0] = 0;
        s.kitIfx[3] = 0;
        s.drumTrackBus = -1;
        s.stepSeqBus = 1;
    });
    Draw();
    EXPECT_TRUE(context_.HasLine(X + 7, 114, X + 7, InputY(0), G::kTimbreColor));
    EXPECT_TRUE(context_.HasLine(X + 7, 114, X + 7, InputY(3), G::kTimbreColor));
    EXPECT_EQ(context_.Of("bmp", "FxBusSelect").size(), 2u);
    FxRoutingSlot s0;
    ASSERT_TRUE(graph_->GetSlot(&s0, 0));
    EXPECT_EQ(s0.programMarker, 2);
}

TEST_F(FxRoutingGraphTest, EveryImageResolves) {
    const struct {
        const char* name;
        int w, h;
    } images[] = {{"FxArrowB", 4, 16},       {"FxArrowE", 4, 16},     {"FxArrowDr", 4, 16},
                  {"FxArrowStepSeq", 4, 16}, {"FxBusSelect", 17, 88}, {"FxSrc", 314, 9},
                  {"FxSrc_Prog", 208, 9}};
    for (const auto& i : images) {
        CHfcBmp* bmp = GetImageCache()->GetImage(i.name);
        ASSERT_NE(bmp, nullptr) << i.name;
        EXPECT_EQ(bmp->Width(), i.w) << i.name;
        EXPECT_EQ(bmp->Height(), i.h) << i.name;
    }
}

} // namespace
