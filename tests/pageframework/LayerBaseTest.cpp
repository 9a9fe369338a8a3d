// The layer base on the memory display: the control map, the tick, the
// paint order, the default background and a click on empty space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/RecordingContext.h"
#include "hfc/FrameworkFixture.h"
#include "pageframework/QJLayerBase.h"

namespace {

using hfctest::Log;

// A control that logs its drawing and counts its deletions.
class PaintedControl : public CHfcControl {
public:
    // The counter may be null. If one is given, it must outlive the control, whose destructor
    // increments it.
    PaintedControl(std::string n, int* deletions = nullptr)
        : name(std::move(n)), deleted(deletions) {}
    ~PaintedControl() override {
        if (deleted)
            ++*deleted;
    }
    void Draw(CHfcDrawContext* context) override {
        // Logged before the base draws, so the log shows the order in which the layer reaches its
        // controls.
        Log().push_back({name, "Draw"});
        CHfcControl::Draw(context);
    }
    std::string name;
    int* deleted;
};

// Paint and DrawBackground log and then run the base, so the log shows the order the base really
// follows. Idle and DrawOverlay only log.
class TestLayer : public QJLayerBase {
public:
    void Idle(int elapsed) override { Log().push_back({"layer", "Idle", elapsed}); }
    void Paint() override {
        Log().push_back({"layer", "Paint"});
        QJLayerBase::Paint();
    }
    void DrawBackground(CHfcDrawContext* context) override {
        Log().push_back({"layer", "Background"});
        QJLayerBase::DrawBackground(context);
    }
    void DrawOverlay(CHfcDrawContext*) override { Log().push_back({"layer", "Overlay"}); }
};

class LayerBaseTest : public hfctest::FrameworkTest {
protected:
    void SetUp() override {
        hfctest::FrameworkTest::SetUp();
        // An ASSERT or skip in the base SetUp returns from that function alone, so its outcome
        // must be checked before window_ is used here.
        if (IsSkipped() || HasFatalFailure())
            return;
        layer_ = new TestLayer();
        ASSERT_TRUE(layer_->Create(0, 0, 300, 200, window_));
        layer_->Show(true);
        owned_.emplace_back(layer_);
    }
    // A created, shown and enabled control that is not on any layer yet.
    PaintedControl* Make(const char* name, int id, int sub, int x = 10, int y = 10) {
        auto* c = new PaintedControl(name);
        c->Create(x, y, 20, 20, id);
        c->SetTag(sub);
        c->Show(false);
        c->Enable(false);
        // The fixture owns the control. Tests must therefore take it off the layer with false,
        // since letting the layer delete it as well would free it twice.
        mine_.emplace_back(c);
        return c;
    }
    TestLayer* layer_ = nullptr;
    std::vector<std::unique_ptr<PaintedControl>> mine_;

public:
    void TearDown() override {
        // Null when SetUp returned early. The controls have to leave the layer before the next
        // line deletes them, or it would keep dangling children until the base tears down.
        if (layer_)
            layer_->RemoveAllControls(false);
        mine_.clear();
        hfctest::FrameworkTest::TearDown();
    }
};

TEST(ControlKeyTest, OrdersByIdThenSubIdSigned) {
    // Would fail if the id were compared as unsigned, because -1 would then be the largest id. The
    // rows below show that the sub id decides only between equal ids: (0, 990) still comes before
    // (1, 0).
    EXPECT_LT(MakeControlKey(-1, 5), MakeControlKey(0, 0));
    EXPECT_LT(MakeControlKey(0, 0), MakeControlKey(0, 100));
    EXPECT_LT(MakeControlKey(0, 990), MakeControlKey(1, 0));
    EXPECT_LT(MakeControlKey(77568, 3), MakeControlKey(80000, 0));
    EXPECT_EQ(ControlKeyId(MakeControlKey(-7, 12)), -7);
    EXPECT_EQ(ControlKeySubId(MakeControlKey(-7, 12)), 12);
}

// The control map's rules, one case per row of what pages rely on.
TEST_F(LayerBaseTest, ControlMapTable) {
    // The same control twice: refused the second time, listed once.
    PaintedControl* a = Make("a", 5, 0);
    EXPECT_TRUE(layer_->AddControl(a, false));
    EXPECT_FALSE(layer_->AddControl(a, false));
    EXPECT_EQ(layer_->GetChildCount(), 1);
    EXPECT_EQ(layer_->FindControl(5, 0), a);
    // The sub id is part of the key, so the right id with another sub id finds nothing.
    EXPECT_EQ(layer_->FindControl(5, 1), nullptr);

    // Id -1 twice: both accepted, never found.
    PaintedControl* anon = Make("anon", -1, 0);
    EXPECT_TRUE(layer_->AddControl(anon, false));
    EXPECT_TRUE(layer_->AddControl(anon, false));
    // One entry for a and two for anon.
    EXPECT_EQ(layer_->GetChildCount(), 3);
    EXPECT_EQ(layer_->FindControl(-1, 0), nullptr);

    // Two controls under one key: the last added is found; removing either
    // erases the key though the other is still a child.
    PaintedControl* b1 = Make("b1", 7, 100);
    PaintedControl* b2 = Make("b2", 7, 100);
    EXPECT_TRUE(layer_->AddControl(b1, false));
    EXPECT_TRUE(layer_->AddControl(b2, false));
    EXPECT_EQ(layer_->FindControl(7, 100), b2);
    EXPECT_TRUE(layer_->RemoveControl(b1, false));
    EXPECT_EQ(layer_->FindControl(7, 100), nullptr);
    std::vector<CHfcControl*> children;
    layer_->GetControls(children);
    // Children stay in the order they were added, with anon listed twice. b2 is still among them
    // although its key is gone.
    EXPECT_EQ(children, (std::vector<CHfcControl*>{a, anon, anon, b2}));
    EXPECT_EQ(b1->GetLayer(), nullptr);

    // Removing everything without the flag: alive and detached, map empty.
    layer_->RemoveAllControls(false);
    EXPECT_EQ(layer_->GetChildCount(), 0);
    EXPECT_EQ(layer_->FindControl(5, 0), nullptr);
    EXPECT_EQ(a->GetLayer(), nullptr);
    // Taking a control off does not undo its Create, so it could be added again.
    EXPECT_TRUE(a->IsCreated());
}

TEST_F(LayerBaseTest, RemoveAllWithDestroyDeletesTwiceListedControlOnce) {
    int deleted = 0;
    auto* anon = new PaintedControl("anon", &deleted);
    // Id -1 is what allows this control to be listed twice; a control with a real id would be
    // refused the second time.
    anon->Create(0, 0, 5, 5, -1);
    auto* keyed = new PaintedControl("keyed", &deleted);
    keyed->Create(0, 0, 5, 5, 9);
    ASSERT_TRUE(layer_->AddControl(anon, false));
    ASSERT_TRUE(layer_->AddControl(keyed, false));
    ASSERT_TRUE(layer_->AddControl(anon, false));
    layer_->RemoveAllControls(true);
    // One deletion each for anon and keyed. Deleting per list entry would count 3 and free anon
    // twice.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(layer_->GetChildCount(), 0);
    EXPECT_EQ(layer_->FindControl(9, 0), nullptr);
}

TEST_F(LayerBaseTest, TickRunsIdleThenPaintsInOrderOnlyWhenDirty) {
    PaintedControl* first = Make("first", 1, 0);
    PaintedControl* second = Make("second", 2, 0);
    layer_->AddControl(first, false);
    layer_->AddControl(second, false);
    Log().clear();
    layer_->Tick(16);
    // A clean layer gets its idle call and no paint.
    EXPECT_EQ(Log(), (std::vector<hfctest::Event>{{"layer", "Idle", 16}}));

    Log().clear();
    layer_->SetDirty(true);
    layer_->Tick(17);
    // The overlay is drawn between the background and the controls, so the controls end up on top
    // of it. The controls follow in the order they were added.
    EXPECT_EQ(Log(), (std::vector<hfctest::Event>{{"layer", "Idle", 17},
                                                  {"layer", "Paint"},
                                                  {"layer", "Background"},
                                                  {"layer", "Overlay"},
                                                  {"first", "Draw"},
                                                  {"second", "Draw"}}));
    EXPECT_FALSE(layer_->IsDirty());
}

TEST_F(LayerBaseTest, HiddenDirtyLayerPaintsOnceWhenShownAndTicked) {
    layer_->Hide(true);
    layer_->SetDirty(true);
    Log().clear();
    layer_->Paint();
    // TestLayer logs the call before passing it to the base, which returns early for a hidden
    // layer. The layer stays dirty, so the paint is postponed and not lost.
    ASSERT_EQ(Log().size(), 1u); // the call itself, nothing drawn
    Log().clear();
    layer_->Show(true);
    layer_->Tick(16);
    // The first tick has already painted and cleared the dirty mark, so this one must add no
    // paint.
    layer_->Tick(16);
    int paints = 0, backgrounds = 0;
    for (const auto& e : Log()) {
        // A comparison adds 0 or 1, so this counts the matching entries.
        paints += e.what == "Paint";
        backgrounds += e.what == "Background";
    }
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_FALSE(layer_->IsDirty());
}

TEST_F(LayerBaseTest, BackgroundIsImageOrTranslucentWhiteOverClear) {
    drawrec::RecordingContext plain;
    // The qualified call skips the logging override and hands the recording context directly to
    // the base.
    layer_->QJLayerBase::DrawBackground(&plain);
    ASSERT_EQ(plain.ops.size(), 2u);
    EXPECT_EQ(plain.ops[0].what, "clear");
    EXPECT_EQ(plain.ops[1].what, "fill");
    EXPECT_EQ(plain.ops[1].colour, 0x80FFFFFFu);
    EXPECT_EQ(plain.ops[1].w, 300);
    EXPECT_EQ(plain.ops[1].h, 200);

    CHfcBmp image;
    image.Create(40, 30);
    drawrec::RecordingContext pictured;
    // Gives the image a name under which the context reports it in its recorded operations.
    pictured.Name(&image, "bg");
    layer_->SetBackgroundImage(&image);
    layer_->QJLayerBase::DrawBackground(&pictured);
    // The image is a local and the layer outlives it, so the pointer is taken back before the
    // image is destroyed.
    layer_->SetBackgroundImage(nullptr);
    ASSERT_EQ(pictured.ops.size(), 2u);
    EXPECT_EQ(pictured.ops[0].what, "clear");
    EXPECT_EQ(pictured.ops[1].what, "bmp");
    EXPECT_EQ(pictured.ops[1].image, "bg");
    // The 40 by 30 image is drawn over the full 300 by 200 of the layer.
    EXPECT_EQ(pictured.ops[1].w, 300);
    EXPECT_EQ(pictured.ops[1].h, 200);
}

TEST_F(LayerBaseTest, LayerWithoutImagePaintsTranslucentWhite) {
    layer_->SetDirty(true);
    layer_->Tick(16);
    hfctest::Pump();
    // Straight alpha: white at half opacity.
    EXPECT_EQ(hfctest::PixelOf(layer_->GetOffscreen(), 150, 100), 0x80FFFFFFu);
    EXPECT_TRUE(Win32Test::SaveScreenshot(hwnd_, ::testing::TempDir() + "druve_layer_base.png"));
}

TEST_F(LayerBaseTest, ClickOnEmptySpaceReleasesKeyFocusAndIsConsumed) {
    PaintedControl* field = Make("field", 3, 0, 10, 10);
    layer_->AddControl(field, false);
    // Asserted first, because losing the focus proves nothing unless the field had it.
    ASSERT_TRUE(field->SetKeyFocus(0));
    ASSERT_TRUE(field->HasKeyFocus());
    // The field covers 20 by 20 from (10, 10), so this point is on the layer alone. The true
    // result means that the click is consumed.
    EXPECT_TRUE(layer_->OnLButtonDown(nullptr, 200, 150, 0));
    EXPECT_FALSE(field->HasKeyFocus());
    // The direct call took the focus away, so it is given back before the same click is repeated
    // through the window.
    ASSERT_TRUE(field->SetKeyFocus(0));
    Win32Test::Click(hwnd_, 200, 150);
    hfctest::Pump();
    EXPECT_FALSE(field->HasKeyFocus());
}

} // namespace
