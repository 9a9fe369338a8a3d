// The editor's list on the memory display: setup from a record, the
// selection at the press, the right button, key-focus navigation that passes
// over disabled items, text drawing and the single-cell redraw.
#include "hfc/FrameworkFixture.h"

#include <algorithm>
#include <string>

#include "controls/CZOVCtrlList.h"
#include "hfc/HfcFont.h"
#include "hfc/HfcTestSupport.h"

using namespace hfctest;

namespace {

// A white glyph strip of 9 x 10 cells and a font over it.
struct TestFont {
    TestFont() {
        // The strip stacks 128 cells of 10 rows each, hence 1280, so a character's cell starts at
        // its code times 10.
        strip.Create(9, 1280);
        FillBitmap(strip, Px{255, 255, 255, 255});
        font.glyphStrip = &strip;
        for (int k = 0; k < 128; ++k) {
            // Glyphs of 6 and advances of 7 are narrower than the 9-pixel strip cell, which lets a
            // test tell the font's own widths from the strip's.
            font.glyphWidths[k] = 6;
            font.advanceWidths[k] = 7;
        }
        font.cellHeight = 10;
        font.textHeight = 10;
    }
    CHfcBmp strip;
    // The font holds a pointer to the strip beside it, so a copied TestFont would still point into
    // the object it was copied from.
    HfcFont font{};
};

// Stands in for the page behind the list: it logs each event in order and carries out the
// selection requests, so that Selected() shows what the list asked for.
class ListRecorder : public CHfcControlListener {
public:
    struct Ev {
        int code, value, index;
        bool operator==(const Ev& o) const {
            return code == o.code && value == o.value && index == o.index;
        }
    };
    // What the pointer refers to depends on the code: an item for select and activate, a point for
    // a context click. For the other codes it is left untouched and the index stays -1.
    bool OnControlListEvent(CHfcControl*, int code, int value, void* p) override {
        int index = -1;
        if ((code == kHfcListSelectRequest || code == kHfcListActivate) && p) {
            auto* item = static_cast<CHfcListItem*>(p);
            index = item->index;
            // A value of 1 selects the item and any other value deselects it. An activation is
            // only logged with its item's index.
            if (code == kHfcListSelectRequest)
                item->SetSelected(value == 1);
        }
        // The point is copied out, so the test can read it after the call has returned.
        if (code == kHfcListContextClick && p)
            point = *static_cast<HfcPoint*>(p);
        events.push_back({code, value, index});
        return false;
    }
    std::vector<Ev> events;
    HfcPoint point;
};
using Evs = std::vector<ListRecorder::Ev>;
// Lets a failed comparison print the events as {code,value,index}. It sits in the namespace of the
// event type, where argument-dependent lookup finds it.
inline std::ostream& operator<<(std::ostream& os, const ListRecorder::Ev& e) {
    return os << "{" << e.code << "," << e.value << "," << e.index << "}";
}

class EditorListTest : public FrameworkTest {
protected:
    // The list lies at (10, 10) of a layer at (20, 10): cells of 40 x 20.
    ZOVCtrlListParam Record(bool columnMajor, int columns, int rows) {
        // Only the glyph size and textY are left for Setup to work out. The record points at the
        // fixture's strip and font, so both have to outlive a list built from it.
        ZOVCtrlListParam p;
        p.list.x = 10;
        p.list.y = 10;
        p.list.width = 40 * columns;
        p.list.height = 20 * rows;
        p.list.font = &font_.strip;
        p.list.columns = columns;
        p.list.rows = rows;
        p.list.columnMajor = columnMajor;
        p.list.marginX = 1;
        p.list.marginY = 1;
        p.list.textX = 1;
        p.list.dragEnabled = false;
        p.list.selectedColour = 0xFF6178C2;
        p.useFont = true;
        p.font = &font_.font;
        p.textColour = 0xFFFFFFFF;
        return p;
    }
    // Builds a fresh list of items "entry 0", "entry 1" and so on. The layer is made on the first
    // call and reused, so a test can call this repeatedly without state passing from one list to
    // the next.
    CZOVCtrlList* MakeList(bool columnMajor, int columns, int rows, int items,
                           bool multiSelect = false) {
        if (!layer_)
            layer_ = AddLayer("layer", 20, 10, 260, 180);
        // The old list has to leave the layer before the assignment below destroys it, or the
        // layer would keep a pointer to a dead control.
        if (list_)
            layer_->RemoveControl(list_.get(), false);
        list_ = std::make_unique<CZOVCtrlList>();
        ZOVCtrlListParam p = Record(columnMajor, columns, rows);
        p.list.multiSelect = multiSelect;
        EXPECT_TRUE(list_->Setup(&p, 11, 12));
        list_->SetListener(&rec_);
        list_->Show(false);
        layer_->AddControl(list_.get(), false);
        for (int i = 0; i < items; ++i)
            list_->AddItem()->SetText(("entry " + std::to_string(i)).c_str());
        // Cleared last, so that nothing reported while the list was set up and filled counts as an
        // effect of the test's own input.
        rec_.events.clear();
        return list_.get();
    }
    void TearDown() override {
        // Destroys the list before the base fixture's teardown runs, instead of afterwards with
        // the other members.
        list_.reset();
        FrameworkTest::TearDown();
    }
    // Window coordinates: 30 is the layer's 20 plus the list's 10, and the default offset hits the
    // middle of a cell. Column 2 gives 30 + 80 + 20 = 130.
    static int CellX(int column, int dx = 20) { return 30 + column * 40 + dx; }
    static int CellY(int row, int dy = 10) { return 20 + row * 20 + dy; }
    // Indices come out in ascending order, so the expected vectors must be sorted too.
    std::vector<int> Selected() {
        std::vector<int> s;
        for (int i = 0; i < list_->GetCount(); ++i)
            if (list_->IsItemSelected(i))
                s.push_back(i);
        return s;
    }
    void Key(UINT vk) {
        Win32Test::KeyDown(vk);
        Win32Test::KeyUp(vk);
        Pump();
    }

    TestFont font_;
    RecLayer* layer_ = nullptr;
    std::unique_ptr<CZOVCtrlList> list_;
    ListRecorder rec_;
};

TEST_F(EditorListTest, SetupTakesTheRecordAndFillsTheGlyphSizes) {
    CZOVCtrlList list;
    EXPECT_FALSE(list.Setup(nullptr, 1, 0));
    struct Bad {
        const char* what;
        void (*spoil)(ZOVCtrlListParam&);
    } bad[] = {
        {"no strip", [](ZOVCtrlListParam& p) { p.list.font = nullptr; }},
        {"no width", [](ZOVCtrlListParam& p) { p.list.width = 0; }},
        {"negative height", [](ZOVCtrlListParam& p) { p.list.height = -4; }},
        {"no columns", [](ZOVCtrlListParam& p) { p.list.columns = 0; }},
    };
    // One list object takes all the bad records in turn, so a refused Setup must leave it
    // uncreated and still usable for the good record that follows.
    for (const Bad& b : bad) {
        ZOVCtrlListParam p = Record(false, 4, 3);
        b.spoil(p);
        EXPECT_FALSE(list.Setup(&p, 1, 0)) << b.what;
        EXPECT_FALSE(list.IsCreated()) << b.what;
    }

    ZOVCtrlListParam p = Record(false, 4, 3);
    p.list.maxItems = 50;
    ASSERT_TRUE(list.Setup(&p, 21, 22));
    EXPECT_TRUE(list.IsCreated());
    EXPECT_TRUE(list.IsEnabled());
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.GetId(), 21);
    EXPECT_EQ(list.GetTag(), 22);
    EXPECT_EQ(list.GetRect().right, 10 + 160);
    EXPECT_EQ(list.GetMin(), 0);
    EXPECT_EQ(list.GetMax(), 50);
    EXPECT_EQ(list.GetCellWidth(), 40.0f);
    EXPECT_EQ(list.GetCellHeight(), 20.0f);
    // The record gave no glyph size, so it comes from the strip: its full width of 9, and 1280 /
    // 128 = 10 rows.
    EXPECT_EQ(list.GetParam().charWidth, 9);
    EXPECT_EQ(list.GetParam().charHeight, 10);
    // Centred: 20 / 2 - 1 - 10 / 2.
    EXPECT_EQ(list.GetParam().textY, 4);
    EXPECT_EQ(list.GetVisibleCellCount(), 12);

    // A cell height of 25 and 7-pixel glyphs: 12.5 - 2 - 3 truncates to 7.
    p.list.charHeight = 7;
    // Three rows in 75 pixels give the 25-pixel cell. The same list is set up a second time, and
    // the record's own glyph height of 7 is used instead of the strip's 10.
    p.list.marginY = 2;
    p.list.height = 75;
    ASSERT_TRUE(list.Setup(&p, 21, 22));
    // The cast cuts -12.5 to -12, so the sum is -2 - 3 + 12 = 7. The 3 is the integer half of 7.
    EXPECT_EQ(list.GetParam().textY, -2 - 3 - static_cast<int>(25.0f * -0.5f));
}

TEST_F(EditorListTest, APlainClickSelectsAtThePressOnlyAndTakesTheKeyFocus) {
    CZOVCtrlList* list = MakeList(false, 4, 3, 10);
    list->GetItem(1)->SetSelected(true);
    Win32Test::MouseDown(hwnd_, CellX(2), CellY(1)); // item 6
    Pump();
    // Item 1 is deselected first, then item 6 (row 1 x 4 + column 2) is selected, and a single
    // code 1 closes the change. Selecting item 1 directly above added no event.
    EXPECT_EQ(rec_.events, (Evs{{0, 0, 1}, {0, 1, 6}, {1, 0, -1}}));
    EXPECT_TRUE(list->HasKeyFocus());
    EXPECT_EQ(list->GetKeyFocusPart(), 0);
    Win32Test::MouseUp(hwnd_, CellX(2), CellY(1));
    Pump();
    EXPECT_EQ(rec_.events.size(), 3u); // nothing more at the release
    EXPECT_EQ(Selected(), (std::vector<int>{6}));

    // A multi-select list toggles with Ctrl at the release.
    list = MakeList(false, 4, 3, 10, true);
    list->GetItem(1)->SetSelected(true);
    Later();
    Win32Test::KeyDown(VK_CONTROL);
    Win32Test::MouseDown(hwnd_, CellX(3), CellY(0));
    Pump();
    EXPECT_TRUE(rec_.events.empty());
    Win32Test::MouseUp(hwnd_, CellX(3), CellY(0));
    Pump();
    Win32Test::KeyUp(VK_CONTROL);
    Pump();
    // Only the toggled item is reported. Item 1 gets no deselect request and stays selected.
    EXPECT_EQ(rec_.events, (Evs{{0, 1, 3}, {1, 0, -1}}));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
}

TEST_F(EditorListTest, ARightClickSelectsNothingAndReportsTheContextAtTheRelease) {
    MakeList(false, 4, 3, 10);
    Win32Test::MouseDown(hwnd_, CellX(1), CellY(2), Win32Test::Button::Right); // item 9
    Pump();
    EXPECT_TRUE(rec_.events.empty());
    Win32Test::MouseUp(hwnd_, CellX(1), CellY(2), Win32Test::Button::Right);
    Pump();
    // The item's index travels as the event's value. The last field is -1 because the recorder
    // reads an item only for select and activate.
    EXPECT_EQ(rec_.events, (Evs{{6, 9, -1}}));
    // The point is relative to the layer, not to the list: 90 - 20 = 70 across, with the list's
    // own offset of 10 still included.
    EXPECT_EQ(rec_.point.x, CellX(1) - 20);
    EXPECT_EQ(rec_.point.y, CellY(2) - 10);
    EXPECT_TRUE(Selected().empty());
    // Below the items: -1.
    Later();
    // This cell would hold item 2 x 4 + 3 = 11, but the list has only ten.
    Win32Test::Click(hwnd_, CellX(3), CellY(2), Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(rec_.events.back(), (ListRecorder::Ev{6, -1, -1}));
}

// Up and down pass over disabled items; left and right do not.
TEST_F(EditorListTest, UpAndDownSkipDisabledItems) {
    // In these cases a scroll is requested exactly when the resulting item lies outside the cells
    // first on view, 0 to 5 column-major and 0 to 7 row-major. From 0 with 4 disabled, down lands
    // on 8 and scrolls. With 8 and 9 disabled, 7 has nowhere to go and stays, yet still asks to be
    // scrolled into view.
    struct Case {
        const char* what;
        bool columnMajor;
        std::vector<int> disabled;
        int selected;
        UINT vk;
        std::vector<int> expected;
        bool scroll;
    } cases[] = {
        {"column-major down over two", true, {3, 4}, 2, VK_DOWN, {5}, false},
        {"column-major up over two", true, {3, 4}, 5, VK_UP, {2}, false},
        {"column-major down to the end", true, {8, 9}, 7, VK_DOWN, {7}, true},
        {"column-major down at the end", true, {}, 9, VK_DOWN, {9}, true},
        {"row-major down a column", false, {4}, 0, VK_DOWN, {8}, true},
        {"row-major up a column", false, {5}, 9, VK_UP, {1}, false},
        {"row-major down leaves the view", false, {}, 7, VK_DOWN, {11}, true},
        {"row-major left onto a disabled item", false, {4}, 5, VK_LEFT, {5}, false},
        {"nothing selected: first item", false, {}, -1, VK_RIGHT, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Column-major: 3 rows x 2 columns on view; row-major: 4 x 2.
        CZOVCtrlList* list = c.columnMajor ? MakeList(true, 2, 3, 10) : MakeList(false, 4, 2, 12);
        for (int i : c.disabled)
            list->GetItem(i)->SetEnabled(false);
        // -1 stands for no selection at all.
        if (c.selected >= 0)
            list->GetItem(c.selected)->SetSelected(true);
        ASSERT_TRUE(list->SetKeyFocus(0));
        rec_.events.clear();
        Key(c.vk);
        EXPECT_EQ(Selected(), c.expected);
        const bool scrolled =
            std::any_of(rec_.events.begin(), rec_.events.end(),
                        [](const ListRecorder::Ev& e) { return e.code == kHfcListScrollRequest; });
        EXPECT_EQ(scrolled, c.scroll);
        // Reading the last event of an empty vector is undefined, so this has to stop the case
        // first.
        ASSERT_FALSE(rec_.events.empty());
        // Code 1 closes the sequence even when the selection ends where it began.
        EXPECT_EQ(rec_.events.back(), (ListRecorder::Ev{1, 0, -1}));
    }
}

TEST_F(EditorListTest, EnterActivatesOnlyAnEnabledItemAndOtherKeysAreReported) {
    CZOVCtrlList* list = MakeList(false, 4, 3, 6);
    list->GetItem(2)->SetSelected(true);
    ASSERT_TRUE(list->SetKeyFocus(0));
    Key(VK_RETURN);
    // Enter selects the item afresh before activating it, although it was the selected one
    // already: deselect, select, then code 2 with the index.
    EXPECT_EQ(rec_.events, (Evs{{0, 0, 2}, {0, 1, 2}, {2, 2, 2}}));

    list->GetItem(2)->SetEnabled(false);
    rec_.events.clear();
    Key(VK_RETURN);
    EXPECT_TRUE(rec_.events.empty());
    EXPECT_EQ(Selected(), (std::vector<int>{2}));

    rec_.events.clear();
    // Called directly to see the return value: false for a key the list only reports, with the
    // selected index as the event's value, and true for the arrow repeat below.
    EXPECT_FALSE(list->OnKeyDown(kHfcKeyDelete, 0, 0));
    EXPECT_EQ(rec_.events, (Evs{{7, 2, -1}}));
    // A repeat acts as a key down.
    list->GetItem(2)->SetEnabled(true);
    rec_.events.clear();
    EXPECT_TRUE(list->OnKeyRepeat(kHfcKeyRight, 0, 0));
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
}

TEST_F(EditorListTest, TextIsDrawnInTheFontAndDisabledItemsAtTheirOpacity) {
    CZOVCtrlList* list = MakeList(false, 4, 3, 2);
    list->SetDisabledOpacity(0.25f);
    list->GetItem(0)->SetText("W");
    list->GetItem(1)->SetText("W");
    list->GetItem(1)->SetEnabled(false);
    struct Case {
        int index;
        // An opacity of 0.25 gives an alpha of about 64 out of 255. The bounds leave room for
        // rounding in the blend.
        int alphaMin, alphaMax;
    } cases[] = {{0, 250, 255}, {1, 55, 70}};
    for (const Case& c : cases) {
        // A new context for each case starts clear, so one item's pixels cannot add to the alpha
        // measured for the next.
        CHfcOffscreenContext cell(40, 20);
        list->DrawItemContent(&cell, list->GetItem(c.index), c.index, 40, 20);
        // The glyph starts at (margin 1 + textX 1, margin 1 + textY 4).
        const std::uint32_t inside = PixelOf(&cell, 3, 7);
        const int alpha = static_cast<int>(inside >> 24);
        EXPECT_GE(alpha, c.alphaMin) << c.index;
        EXPECT_LE(alpha, c.alphaMax) << c.index;
        EXPECT_EQ(PixelOf(&cell, 30, 7), 0u) << "past the glyph";
    }
    // A selected item fills its inner area with the selection colour.
    list->GetItem(0)->SetSelected(true);
    CHfcOffscreenContext cell(40, 20);
    list->DrawItemContent(&cell, list->GetItem(0), 0, 40, 20);
    // This point lies right of and below the glyph, so it shows the fill alone.
    EXPECT_EQ(PixelOf(&cell, 30, 15), 0xFF6178C2u);
    EXPECT_EQ(PixelOf(&cell, 0, 0), 0u) << "the margin stays clear";
}

TEST_F(EditorListTest, ASingleCellRedrawPaintsOnlyAChangedItem) {
    CZOVCtrlList* list = MakeList(false, 4, 3, 8);
    window_->invalidated.clear();
    list->Update(true, true);
    // A full draw repaints the whole list once.
    ASSERT_EQ(window_->invalidated.size(), 1u);
    // The invalidated area is in window coordinates, the layer's 20 plus the list's 10, while the
    // pixels below are read in the layer's own.
    EXPECT_EQ(window_->invalidated[0].left, 30);
    EXPECT_EQ(window_->invalidated[0].right, 30 + 160);
    // The list has no background: the margin of a cell is (all but) clear;
    // every blend of a clear pixel adds 1 to the alpha.
    const int cx = 10 + 2 * 40, cy = 10; // cell 2 in the layer
    EXPECT_LT(PixelOf(layer_->GetOffscreen(), cx + 1, cy + 1) >> 24, 4u);

    // Unchanged: nothing is painted, even when forced.
    window_->invalidated.clear();
    list->UpdateCell(2, true, true);
    EXPECT_TRUE(window_->invalidated.empty());

    // A new text marks the item changed; the cell alone is painted, opaque
    // inside a 1-pixel border so that the old text is covered.
    list->GetItem(2)->SetText("renamed");
    list->UpdateCell(2, true, true);
    ASSERT_EQ(window_->invalidated.size(), 1u);
    const HfcRect r = window_->invalidated[0];
    EXPECT_EQ(r.left, 20 + cx);
    EXPECT_EQ(r.top, 10 + cy);
    EXPECT_EQ(r.right, 20 + cx + 40);
    EXPECT_EQ(r.bottom, 10 + cy + 20);
    EXPECT_EQ(PixelOf(layer_->GetOffscreen(), cx + 1, cy + 1) >> 24, 255u);
    EXPECT_LT(PixelOf(layer_->GetOffscreen(), cx, cy) >> 24, 4u);
    // Painting takes the mark away again, so another forced redraw of this cell would find nothing
    // to do.
    EXPECT_FALSE(list->GetItem(2)->changed);

    // Not dirty and not forced: nothing at all.
    list->GetItem(2)->SetText("again");
    // The new text has marked the item changed once more, which shows that the mark alone does not
    // cause a redraw.
    window_->invalidated.clear();
    list->UpdateCell(2, false, true);
    EXPECT_TRUE(window_->invalidated.empty());
    // A cell past the grid is ignored.
    list->UpdateCell(40, true, true);
    EXPECT_TRUE(window_->invalidated.empty());
}

TEST_F(EditorListTest, AHiddenListIsErasedOnce) {
    CZOVCtrlList* list = MakeList(false, 4, 3, 3);
    list->SetFrameWidth(2);
    list->Update(true, true);
    window_->invalidated.clear();
    list->Hide(false);
    list->Update(false, true);
    // The erased area includes the 2-pixel frame around the list: from 28 on the left down to 20 +
    // 60 + 2 = 82 at the bottom.
    ASSERT_EQ(window_->invalidated.size(), 1u);
    EXPECT_EQ(window_->invalidated[0].left, 30 - 2);
    EXPECT_EQ(window_->invalidated[0].bottom, 20 + 60 + 2);
    list->Update(false, true);
    // The count stays at one because the second update has nothing left to erase.
    EXPECT_EQ(window_->invalidated.size(), 1u);
}

} // namespace
