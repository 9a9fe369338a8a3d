// The framework list on the memory display: items, selection requests from
// clicks and keys, drag start, scrolling, hit testing and drawing.
#include "FrameworkFixture.h"

#include <string>

#include "hfc/CHfcCtrlList.h"

using namespace hfctest;

namespace {

// A list set up directly (the framework list has no setup of its own): 4 x 3
// cells of 40 x 20 at (10, 10) of its layer.
class TestList : public CHfcCtrlList {
public:
    // The base class keeps what a setup would derive in protected members, so this fills them by
    // hand. The numbers depend on each other: width and height are the cell size times the cell
    // counts, 160 x 60 for the default 4 x 3.
    bool Setup(bool columnMajor, bool multiSelect, int columns = 4, int rows = 3) {
        strip.Create(5, 1280);
        m_param.x = 10;
        m_param.y = 10;
        m_param.width = 40 * columns;
        m_param.height = 20 * rows;
        m_param.columns = columns;
        m_param.rows = rows;
        m_param.columnMajor = columnMajor;
        m_param.multiSelect = multiSelect;
        m_param.font = &strip;
        m_param.charWidth = 5;
        m_param.charHeight = 10;
        m_param.marginX = 1;
        m_param.marginY = 1;
        m_param.selectedColour = 0xFF102030;
        m_param.markColour = 0xFF405060;
        Create(m_param.x, m_param.y, m_param.width, m_param.height, 7);
        // The cell size must stay equal to width / columns and height / rows of the parameters
        // above (160 / 4 and 60 / 3), or the cells hit and the cells drawn would not fill the
        // list's rectangle.
        m_cellWidth = 40.0f;
        m_cellHeight = 20.0f;
        // One entry for each visible cell, not for each item: 12 for the default grid, however
        // many items are added.
        m_cellDrawn.assign(static_cast<std::size_t>(columns * rows), 1);
        Enable(false);
        Show(false);
        return true;
    }
    // Lets a test change a setting after Setup, such as maxItems or dragEnabled, without another
    // Setup parameter.
    HfcCtrlListParam& Param() { return m_param; }
    CHfcBmp strip;
};

// Records list events and grants every select request.
class ListRecorder : public CHfcControlListener {
public:
    // One event, written in the tests as {code, value, index}. The codes that appear there are 0
    // select request, 1 selection changed, 2 activate, 4 scroll request, 5 drag start, 6 context
    // click and 7 unhandled key. So {0, 1, 5} asks for item 5 to be selected and {0, 0, 5} for it
    // to be deselected.
    struct Ev {
        int code;
        int value;
        int index; // of the item passed, -1 when none
        bool operator==(const Ev& o) const {
            return code == o.code && value == o.value && index == o.index;
        }
    };
    // The type behind p depends on the code, so each cast is guarded by its own code. The payloads
    // are copied into members so that a test can read them after the call has returned.
    bool OnControlListEvent(CHfcControl*, int code, int value, void* p) override {
        int index = -1;
        if ((code == kHfcListSelectRequest || code == kHfcListActivate) && p) {
            auto* item = static_cast<CHfcListItem*>(p);
            index = item->index;
            // The list only asks; the selection changes because the listener does it here. With
            // grant off the requests would still be recorded but no item would change.
            if (code == kHfcListSelectRequest && grant)
                item->SetSelected(value == 1);
        }
        if (code == kHfcListDragStart && p)
            drag = *static_cast<ListDragStart*>(p);
        if (code == kHfcListContextClick && p)
            point = *static_cast<HfcPoint*>(p);
        if (code == kHfcListUnhandledKey && p)
            key = *static_cast<ListKeyInfo*>(p);
        events.push_back({code, value, index});
        return false;
    }
    // Accepts just the point (5, 6), so a true result shows that the coordinates arrived
    // unchanged, and the effect value 2 shows that the caller's pointer was handed on.
    bool OnControlDragEnter(CHfcControl* c, HfcDragData*, int x, int y, int, int* effect) override {
        dragControl = c;
        *effect = 2;
        return x == 5 && y == 6;
    }
    std::vector<Ev> events;
    bool grant = true;
    // The last payload of each sort. Clearing events does not reset these, so a test should first
    // check that the matching event was recorded.
    ListDragStart drag{};
    HfcPoint point;
    ListKeyInfo key{};
    CHfcControl* dragControl = nullptr;
};
using Evs = std::vector<ListRecorder::Ev>;
// Lets gtest print events as numbers when a comparison of two event lists fails.
inline std::ostream& operator<<(std::ostream& os, const ListRecorder::Ev& e) {
    return os << "{" << e.code << "," << e.value << "," << e.index << "}";
}

// Puts one list with a recorder on a layer of the test window. The layer is kept for the whole
// test, while each MakeList call replaces the list, so a test that loops over cases must take its
// list off the layer at the end of each round.
class ListTest : public FrameworkTest {
protected:
    // The list's layer lies at (20, 10) of the window.
    TestList* MakeList(bool columnMajor, bool multiSelect, int items, int columns = 4,
                       int rows = 3) {
        if (!layer_)
            layer_ = AddLayer("layer", 20, 10, 260, 180);
        // The assignment destroys the list of the round before, which is why the loops call
        // RemoveControl first: the layer was given a plain pointer and does not share ownership.
        list_ = std::make_unique<TestList>();
        list_->Setup(columnMajor, multiSelect, columns, rows);
        list_->SetListener(&rec_);
        layer_->AddControl(list_.get(), false);
        for (int i = 0; i < items; ++i)
            list_->AddItem()->SetText(("item " + std::to_string(i)).c_str());
        return list_.get();
    }
    // The list goes first, while what the base fixture set up still exists.
    void TearDown() override {
        list_.reset();
        FrameworkTest::TearDown();
    }
    // Window point inside the cell at (column, row), offset from its corner.
    static int CellX(int column, int dx = 20) { return 20 + 10 + column * 40 + dx; }
    // Window coordinates are the layer's origin plus the list's origin plus the cell, so CellY(1)
    // is 10 + 10 + 20 + 10 = 50 and CellX(1) is 20 + 10 + 40 + 20 = 90, the middle of the cell.
    // The numbers repeat those in MakeList and Setup and must change with them.
    static int CellY(int row, int dy = 10) { return 10 + 10 + row * 20 + dy; }
    // Walks the items upwards, so the result is in ascending order and expected lists must be
    // written that way.
    std::vector<int> Selected() {
        std::vector<int> s;
        for (int i = 0; i < list_->GetCount(); ++i)
            if (list_->IsItemSelected(i))
                s.push_back(i);
        return s;
    }
    // Sets the flags on the items directly, bypassing the listener, so no request is recorded.
    void Select(std::initializer_list<int> indexes) {
        for (int i : indexes)
            list_->GetItem(i)->SetSelected(true);
    }
    // Later comes first to set this click apart from an earlier one; the double-click test sends
    // its two clicks with no Later between them.
    void ClickCell(int column, int row, UINT modifierKey = 0) {
        Later();
        if (modifierKey)
            Win32Test::KeyDown(modifierKey);
        Win32Test::Click(hwnd_, CellX(column), CellY(row));
        // Pumped while the modifier is still down, so that both the press and the release are
        // handled with it held.
        Pump();
        if (modifierKey)
            Win32Test::KeyUp(modifierKey);
        Pump();
    }

    RecLayer* layer_ = nullptr;
    std::unique_ptr<TestList> list_;
    // Members are destroyed in reverse order, so the recorder goes before list_. That does no harm
    // because TearDown has already reset list_, and the list never outlives its listener.
    ListRecorder rec_;
};

TEST(ListItem, TextsAreOwnedCutTo256AndAlwaysTerminated) {
    CHfcListItem item;
    char buffer[400];
    EXPECT_EQ(item.GetText(buffer, sizeof buffer), nullptr); // no text yet

    const std::string longText(300, 'x');
    item.changed = false;
    item.SetText(longText.c_str());
    EXPECT_TRUE(item.changed);
    ASSERT_EQ(item.GetText(buffer, sizeof buffer), buffer);
    EXPECT_EQ(std::string(buffer), std::string(256, 'x'));

    // A buffer smaller than the text gets as much as fits, terminated.
    std::memset(buffer, '#', sizeof buffer);
    // Ten bytes hold nine characters and the terminator. The buffer was filled with '#' first, so
    // a missing terminator would show up as extra characters in the comparison.
    ASSERT_EQ(item.GetText(buffer, 10), buffer);
    EXPECT_EQ(std::string(buffer), std::string(9, 'x'));
    // Exactly 256 characters need 257 bytes; with 256 the copy is still ended.
    std::memset(buffer, '#', sizeof buffer);
    item.GetText(buffer, 256);
    EXPECT_EQ(std::strlen(buffer), 255u);
    // With no room even for a terminator the result is null, the same answer as for an item
    // without a text.
    EXPECT_EQ(item.GetText(buffer, 0), nullptr);

    // A text equal in its first 256 characters changes nothing.
    item.changed = false;
    // The new text is compared after the cut, against the 256 characters kept, so a difference
    // from character 257 on goes unnoticed.
    item.SetText((std::string(256, 'x') + "different tail").c_str());
    EXPECT_FALSE(item.changed);
    item.SetText("abc");
    EXPECT_TRUE(item.changed);

    // Flags mark the item changed only when they change.
    struct Case {
        void (CHfcListItem::*set)(bool);
        bool value;
        bool marks;
    } cases[] = {
        {&CHfcListItem::SetEnabled, true, false},   {&CHfcListItem::SetEnabled, false, true},
        {&CHfcListItem::SetVisible, true, false},   {&CHfcListItem::SetVisible, false, true},
        {&CHfcListItem::SetSelected, false, false}, {&CHfcListItem::SetSelected, true, true}};
    // The cases share one item and build on each other: each first row sets the value the item
    // already has and expects no mark, the second flips it. Reordering the rows would change the
    // expected marks.
    for (const Case& c : cases) {
        item.changed = false;
        (item.*c.set)(c.value);
        EXPECT_EQ(item.changed, c.marks);
    }
}

TEST_F(ListTest, AddedItemsAreNumberedHaveAnEmptyTextAndStopAtTheLimit) {
    TestList* list = MakeList(false, false, 0);
    // Lowered after the setup but before the first AddItem, so the limit is taken from the
    // parameters when an item is added.
    list->Param().maxItems = 3;
    char buffer[8];
    for (int i = 0; i < 3; ++i) {
        CHfcListItem* item = list->AddItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->index, i);
        EXPECT_TRUE(item->enabled && item->visible && item->changed);
        EXPECT_FALSE(item->selected || item->marked || item->framed);
        // An item from AddItem holds an empty text, whereas a bare CHfcListItem has none and would
        // return null here.
        ASSERT_NE(item->GetText(buffer, sizeof buffer), nullptr);
        EXPECT_STREQ(buffer, "");
    }
    // Cleared so that the check below can tell that a refused AddItem leaves the list undirtied.
    list->SetDirty(false);
    EXPECT_EQ(list->AddItem(), nullptr);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_FALSE(list->IsDirty());
    EXPECT_EQ(list->GetItem(3), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
    EXPECT_FALSE(list->IsItemSelected(9));

    list->RemoveAllItems();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(list->IsDirty());
}

TEST_F(ListTest, AnEmptyListTakesAPressAndSelectsNothing) {
    TestList* list = MakeList(false, false, 0);
    EXPECT_TRUE(list->OnLButtonDown(HfcGetMouse(), 5, 5, 0));
    EXPECT_TRUE(rec_.events.empty());
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetSelectedItem(), nullptr);
}

// Press and release on one cell, with or without modifiers, on single and
// multi-select lists: which items end up selected, and the requests sent.
TEST_F(ListTest, ClickModes) {
    struct Case {
        const char* what;
        bool multi;
        bool markedOnly;
        std::vector<int> before;
        UINT modifier;
        int column, row; // the clicked cell (row-major: index = row * 4 + column)
        // Checked between press and release, because the modes act at different moments: a plain
        // or Shift click selects at the press, while Ctrl waits for the release.
        std::vector<int> afterPress;
        std::vector<int> afterRelease;
    } cases[] = {
        {"plain click replaces", true, false, {2, 3}, 0, 1, 1, {5}, {5}},
        {"single list ignores Ctrl", false, false, {2}, VK_CONTROL, 1, 1, {5}, {5}},
        {"single list ignores Shift", false, false, {2}, VK_SHIFT, 1, 1, {5}, {5}},
        {"Ctrl toggles on at the release", true, false, {2}, VK_CONTROL, 1, 1, {2}, {2, 5}},
        {"Ctrl toggles off at the release", true, false, {2, 5}, VK_CONTROL, 1, 1, {2, 5}, {2}},
        {"Shift extends from the anchor",
         true,
         false,
         {2},
         VK_SHIFT,
         2,
         1,
         {2, 3, 4, 5, 6},
         {2, 3, 4, 5, 6}},
        {"Shift extends backwards", true, false, {6}, VK_SHIFT, 0, 1, {4, 5, 6}, {4, 5, 6}},
        {"Shift with nothing selected starts at 0",
         true,
         false,
         {},
         VK_SHIFT,
         3,
         0,
         {0, 1, 2, 3},
         {0, 1, 2, 3}},
        {"marked-only Shift takes marked items",
         true,
         true,
         {},
         VK_SHIFT,
         2,
         1,
         {1, 3, 6},
         {1, 3, 6}},
        {"marked-only Ctrl on an unmarked item", true, true, {1}, VK_CONTROL, 0, 1, {1}, {1}},
    };
    // In the Shift case with item 2 selected, the click on column 2, row 1 hits item 1 * 4 + 2 =
    // 6, so 2 to 6 become selected. With marked-only on and nothing selected, the range is 0 to 6
    // and just the marked 1, 3 and 6 are taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestList* list = MakeList(false, c.multi, 10);
        list->SetMarkedOnly(c.markedOnly);
        // Marked in every case, so the cases without marked-only also show that marks alone do not
        // limit a selection: there the Shift range takes the unmarked 4 and 5 too.
        for (int i : {1, 3, 6})
            list->GetItem(i)->marked = true;
        Select(std::initializer_list<int>());
        for (int i : c.before)
            list->GetItem(i)->SetSelected(true);
        Later();
        if (c.modifier)
            Win32Test::KeyDown(c.modifier);
        Pump();
        Win32Test::MouseDown(hwnd_, CellX(c.column), CellY(c.row));
        Pump();
        EXPECT_EQ(Selected(), c.afterPress);
        Win32Test::MouseUp(hwnd_, CellX(c.column), CellY(c.row));
        Pump();
        EXPECT_EQ(Selected(), c.afterRelease);
        // The mode chosen at the press must be gone after the release, or it would carry over into
        // the next click.
        EXPECT_EQ(list->GetClickMode(), 0);
        if (c.modifier)
            Win32Test::KeyUp(c.modifier);
        Pump();
        layer_->RemoveControl(list, false);
    }
}

TEST_F(ListTest, RequestsGoOutInIndexOrderAndDisabledItemsAreSkipped) {
    TestList* list = MakeList(false, true, 8);
    list->GetItem(4)->SetEnabled(false);
    Select({1, 6});
    rec_.events.clear();
    ClickCell(3, 0); // plain click on 3
    // Press: deselect 1 and 6, select 3, changed; release: the same again.
    const Evs press{{0, 0, 1}, {0, 0, 6}, {0, 1, 3}, {1, 0, -1}};
    // The release applies the plain click again. By then 3 is the only selected item, so it is
    // asked off and on once more.
    const Evs release{{0, 0, 3}, {0, 1, 3}, {1, 0, -1}};
    Evs expected = press;
    expected.insert(expected.end(), release.begin(), release.end());
    EXPECT_EQ(rec_.events, expected);

    // A Shift range passes over the disabled item.
    rec_.events.clear();
    Win32Test::KeyDown(VK_SHIFT);
    Later();
    Win32Test::MouseDown(hwnd_, CellX(1), CellY(1)); // item 5
    Pump();
    // The range runs from 3 to 5, but 3 is already selected and 4 is disabled, which leaves one
    // request.
    EXPECT_EQ(rec_.events, (Evs{{0, 1, 5}, {1, 0, -1}}));
    Win32Test::MouseUp(hwnd_, CellX(1), CellY(1));
    Win32Test::KeyUp(VK_SHIFT);
    Pump();

    // A disabled item cannot be clicked, and the click changes nothing.
    rec_.events.clear();
    ClickCell(0, 1);
    EXPECT_TRUE(rec_.events.empty());
    EXPECT_EQ(Selected(), (std::vector<int>{3, 5}));

    // SelectItem's modes.
    rec_.events.clear();
    list->SelectItem(0, 1);
    list->SelectItem(0, 1); // already selected: no request
    list->SelectItem(0, 2); // toggles off
    list->SelectItem(4, 0); // disabled: nothing
    // Beyond the eight items, so it is ignored; the next call names a valid item but a mode the
    // list does not know, with the same result.
    list->SelectItem(20, 0);
    list->SelectItem(2, 7);
    // Calling SelectItem directly sends the requests alone, without the changed event that ends a
    // click.
    EXPECT_EQ(rec_.events, (Evs{{0, 1, 0}, {0, 0, 0}}));
}

TEST_F(ListTest, CtrlToggleAppliesToTheItemUnderTheRelease) {
    MakeList(false, true, 8);
    Later();
    Win32Test::KeyDown(VK_CONTROL);
    // The press is at x = 30 + 40 + 38 = 108 and the release at 30 + 80 = 110. The two pixels
    // cross into the next cell but stay below the four that would start a drag and cancel the
    // click.
    Win32Test::MouseDown(hwnd_, CellX(1, 38), CellY(0)); // item 1, near its right edge
    Pump();
    EXPECT_TRUE(Selected().empty());
    Win32Test::MouseUp(hwnd_, CellX(2, 0), CellY(0)); // 2 pixels on: item 2
    Pump();
    Win32Test::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

TEST_F(ListTest, AMoveOfFourPixelsStartsADragAndCancelsTheClick) {
    struct Case {
        // The two distances are added without their signs: (2, 1) and (-1, -2) make 3 and stay a
        // click, (2, 2) and (-3, -1) make 4 and start a drag.
        int dx, dy;
        bool dragEnabled;
        bool drags;
    } cases[] = {{3, 0, true, false}, {2, 1, true, false}, {-1, -2, true, false},
                 {4, 0, true, true},  {2, 2, true, true},  {-3, -1, true, true},
                 {4, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " " << c.dragEnabled);
        TestList* list = MakeList(false, true, 8);
        list->Param().dragEnabled = c.dragEnabled;
        Select({0});
        rec_.events.clear();
        Later();
        // Starting 15 and 8 pixels into the 40 x 20 cell keeps every move of the table inside item
        // 5, so the cell under the pointer never changes.
        const int x = CellX(1, 15), y = CellY(1, 8); // item 5
        Win32Test::MouseDown(hwnd_, x, y);
        Pump();
        // Drops the events of the press, which has already moved the selection from 0 to 5.
        rec_.events.clear();
        Win32Test::MouseMove(hwnd_, x + c.dx, y + c.dy);
        Pump();
        Win32Test::MouseUp(hwnd_, x + c.dx, y + c.dy);
        Pump();
        if (c.drags) {
            ASSERT_EQ(rec_.events, (Evs{{5, 5, -1}}));
            EXPECT_EQ(rec_.drag.index, 5);
            // The reported point is where the pointer was when the drag began, after the move, and
            // in screen coordinates rather than the window's.
            POINT screen{x + c.dx, y + c.dy};
            ClientToScreen(hwnd_, &screen);
            EXPECT_EQ(rec_.drag.screenX, screen.x);
            EXPECT_EQ(rec_.drag.screenY, screen.y);
            // From the pointer to the corner of the cell under it.
            EXPECT_EQ(rec_.drag.dx, -(15 + c.dx));
            // For the move (4, 0) the offsets are -19 and -8.
            EXPECT_EQ(rec_.drag.dy, -(8 + c.dy));
        } else if (c.dragEnabled) {
            // Still a click: the release selects again.
            EXPECT_EQ(rec_.events, (Evs{{0, 0, 5}, {0, 1, 5}, {1, 0, -1}}));
        } else {
            // No drag report, but the click is cancelled all the same.
            EXPECT_TRUE(rec_.events.empty());
        }
        // The same in every case, since the press made the selection and a cancelled click only
        // loses the repeat at the release.
        EXPECT_EQ(Selected(), (std::vector<int>{5}));
        layer_->RemoveControl(list, false);
    }
}

TEST_F(ListTest, DoubleClickActivatesAndRightButtonSelectsThenReportsTheContextClick) {
    TestList* list = MakeList(false, false, 8);
    Later();
    Win32Test::Click(hwnd_, CellX(2), CellY(1)); // item 6
    Win32Test::Click(hwnd_, CellX(2), CellY(1));
    Pump();
    ASSERT_FALSE(rec_.events.empty());
    EXPECT_EQ(rec_.events.back(), (ListRecorder::Ev{2, 6, 6}));

    // Right press on an unselected item selects it; the context event comes
    // at the release with the layer point.
    Later();
    rec_.events.clear();
    Win32Test::MouseDown(hwnd_, CellX(3), CellY(0), Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(rec_.events, (Evs{{0, 0, 6}, {0, 1, 3}, {1, 0, -1}}));
    Win32Test::MouseUp(hwnd_, CellX(3), CellY(0), Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(rec_.events.back(), (ListRecorder::Ev{6, 3, -1}));
    // The recorded point is relative to the layer at (20, 10), so the click at window (170, 30)
    // arrives as (150, 20).
    EXPECT_EQ(rec_.point.x, CellX(3) - 20);
    EXPECT_EQ(rec_.point.y, CellY(0) - 10);

    // With the context event on the press, it goes out there instead.
    list->SetContextOnPress(true);
    Later();
    rec_.events.clear();
    Win32Test::MouseDown(hwnd_, CellX(3), CellY(0), Win32Test::Button::Right);
    Pump();
    // Item 3 is still selected from the right click before, so no select request comes ahead of
    // the context event.
    EXPECT_EQ(rec_.events, (Evs{{6, 3, -1}}));
    Win32Test::MouseUp(hwnd_, CellX(3), CellY(0), Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(rec_.events, (Evs{{6, 3, -1}}));

    // Drags over the list reach the listener with the list as control.
    int effect = 0;
    EXPECT_TRUE(list->OnDragEnter(nullptr, nullptr, 5, 6, 0, &effect));
    EXPECT_EQ(effect, 2);
    EXPECT_EQ(rec_.dragControl, list);
}

// Keys through the keyboard owner: raw virtual keys.
TEST_F(ListTest, ArrowKeysMoveRowAndColumnMajorAndAskToScrollOutOfView) {
    struct Case {
        bool columnMajor;
        int selected;
        UINT vk;
        int expected;
        bool scroll;
    } cases[] = {
        // Row-major, 4 columns, 3 visible rows, 18 items.
        {false, -1, VK_DOWN, 0, false},
        {false, 5, VK_LEFT, 4, false},
        {false, 5, VK_RIGHT, 6, false},
        {false, 5, VK_UP, 1, false},
        {false, 5, VK_DOWN, 9, false},
        {false, 10, VK_DOWN, 14, true},
        {false, 0, VK_LEFT, 0, false},
        {false, 2, VK_UP, 2, false},
        {false, 17, VK_RIGHT, 17, true},
        {false, 15, VK_DOWN, 15, true},
        // Column-major, 3 rows per column, 4 visible columns, 18 items.
        {true, -1, VK_LEFT, 0, false},
        {true, 4, VK_UP, 3, false},
        {true, 4, VK_DOWN, 5, false},
        {true, 4, VK_LEFT, 1, false},
        {true, 4, VK_RIGHT, 7, false},
        {true, 10, VK_RIGHT, 13, true},
        {true, 1, VK_LEFT, 1, false},
        {true, 17, VK_DOWN, 17, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columnMajor << " " << c.selected << " " << c.vk);
        TestList* list = MakeList(c.columnMajor, false, 18);
        if (c.selected >= 0)
            list->GetItem(c.selected)->SetSelected(true);
        HfcGetKey()->SetFocus(list, hwnd_);
        rec_.events.clear();
        Win32Test::KeyDown(c.vk);
        Win32Test::KeyUp(c.vk);
        Pump();
        EXPECT_EQ(Selected(), (std::vector<int>{c.expected}));
        // The request is looked for anywhere in the log, as select requests surround it. It
        // depends on the item ending up out of view, not on a move: 17 stays selected and still
        // asks.
        const bool scrolled = std::find(rec_.events.begin(), rec_.events.end(),
                                        ListRecorder::Ev{4, c.expected, -1}) != rec_.events.end();
        EXPECT_EQ(scrolled, c.scroll);
        // The changed event comes last, even when the arrow could not move the selection.
        EXPECT_EQ(rec_.events.back(), (ListRecorder::Ev{1, 0, -1}));
        // The keyboard owner is shared and was given this list, so the focus is dropped before the
        // list is removed and destroyed.
        HfcGetKey()->KillFocus();
        layer_->RemoveControl(list, false);
    }
}

TEST_F(ListTest, EnterActivatesAndOtherKeysAreReportedUnhandled) {
    TestList* list = MakeList(false, false, 6);
    HfcGetKey()->SetFocus(list, hwnd_);
    // Nothing selected: a key that is not an arrow is passed on with -1.
    EXPECT_FALSE(list->OnChar(HfcGetKey(), 'q', 3));
    EXPECT_EQ(rec_.events, (Evs{{7, -1, -1}}));
    EXPECT_EQ(rec_.key.key, 'q');
    EXPECT_EQ(rec_.key.keyData, 3);

    list->GetItem(2)->SetSelected(true);
    rec_.events.clear();
    Win32Test::KeyDown(VK_RETURN);
    Pump();
    // Enter asks for the selected item again, off and on, before activating it, and sends no
    // changed event.
    EXPECT_EQ(rec_.events, (Evs{{0, 0, 2}, {0, 1, 2}, {2, 2, 2}}));
    rec_.events.clear();
    EXPECT_FALSE(list->OnChar(HfcGetKey(), 'q', 0));
    EXPECT_EQ(rec_.events, (Evs{{7, 2, -1}}));

    // A disabled selected item is not activated.
    list->GetItem(2)->SetEnabled(false);
    rec_.events.clear();
    // Enter on a disabled item counts as handled: it returns true and is not reported as an
    // unhandled key.
    EXPECT_TRUE(list->OnChar(HfcGetKey(), VK_RETURN, 0));
    EXPECT_TRUE(rec_.events.empty());

    // Marked-only: up and down go to the nearest marked item.
    list->GetItem(2)->SetEnabled(true);
    list->SetMarkedOnly(true);
    list->GetItem(0)->marked = true;
    list->GetItem(4)->marked = true;
    // From item 2 the unmarked 3 is passed over.
    EXPECT_TRUE(list->OnChar(HfcGetKey(), VK_DOWN, 0));
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    EXPECT_TRUE(list->OnChar(HfcGetKey(), VK_DOWN, 0)); // none after: nothing
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    EXPECT_TRUE(list->OnChar(HfcGetKey(), VK_UP, 0));
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    EXPECT_FALSE(list->OnChar(HfcGetKey(), VK_LEFT, 0));
}

TEST_F(ListTest, ScrollingCountsTheLastPartialLine) {
    // 5 items in 4 columns, one visible row: two lines, the second partial.
    TestList* list = MakeList(false, false, 5, 4, 1);
    list->ScrollToLine(1);
    EXPECT_EQ(list->GetFirstLine(), 1);
    EXPECT_EQ(list->CellToItem(0), 4);
    EXPECT_EQ(list->CellToItem(1), -1);
    EXPECT_EQ(list->ItemToCell(4), 0);
    EXPECT_EQ(list->ItemToCell(3), -1);
    // Lines past the end are held at the last one that still fills the view: two lines less one
    // visible row gives 1.
    list->ScrollToLine(9);
    EXPECT_EQ(list->GetFirstLine(), 1);
    list->ScrollToLine(-4);
    EXPECT_EQ(list->GetFirstLine(), 0);

    // Scrolling marks every item changed; staying put marks nothing.
    for (int i = 0; i < 5; ++i)
        list->GetItem(i)->changed = false;
    list->ScrollToLine(0);
    EXPECT_FALSE(list->GetItem(0)->changed);
    list->ScrollToLine(1);
    // After a scroll every item belongs to another cell, so all of them need drawing, even item 0,
    // which is now out of view.
    EXPECT_TRUE(list->GetItem(0)->changed);

    // An empty list stays at line 0.
    list->RemoveAllItems();
    list->ScrollToLine(3);
    EXPECT_EQ(list->GetFirstLine(), 0);
}

TEST_F(ListTest, EnsureVisibleScrollsJustEnoughOrByPages) {
    TestList* list = MakeList(false, false, 40); // 10 lines of 4, 3 visible
    struct Case {
        int first;
        int index;
        int mode;
        int expected;
    } cases[] = {{0, 5, 0, 0},  {0, 12, 0, 1}, {0, 39, 0, 7}, {5, 8, 0, 2},
                 {0, 29, 1, 6}, {0, 35, 1, 6}, {4, 2, 1, 0},  {4, 0, 2, 4}};
    for (const Case& c : cases) {
        list->ScrollToLine(c.first);
        list->EnsureVisible(c.index, c.mode);
        EXPECT_EQ(list->GetFirstLine(), c.expected) << c.index << " mode " << c.mode;
    }
    EXPECT_TRUE(list->IsOutOfView(0));
    EXPECT_FALSE(list->IsOutOfView(16));
}

TEST_F(ListTest, HitTestAndCellGeometry) {
    for (bool columnMajor : {false, true}) {
        TestList* list = MakeList(columnMajor, false, 12);
        int dx = 0, dy = 0;
        // HitTest takes a point relative to the list's own corner: 95 / 40 gives column 2 and 45 /
        // 20 gives row 2. The offsets lead back to the cell's corner, 80 - 95 and 40 - 45.
        const int cell = list->HitTest(95, 45, &dx, &dy); // column 2, row 2
        EXPECT_EQ(cell, columnMajor ? 2 * 3 + 2 : 2 * 4 + 2);
        EXPECT_EQ(dx, -15);
        EXPECT_EQ(dy, -5);
        int column = 0, row = 0;
        list->GetCellColumnRow(column, row, cell);
        EXPECT_EQ(column, 2);
        EXPECT_EQ(row, 2);
        HfcPoint origin;
        // Unlike the point given to HitTest, the origin is in layer coordinates and includes the
        // list's own position (10, 10).
        list->GetCellOriginByCell(origin, cell);
        EXPECT_EQ(origin.x, 10 + 80);
        EXPECT_EQ(origin.y, 10 + 40);
        // A line is a column when the list is column-major: 7 / 3 = 2, against row 7 / 4 = 1.
        EXPECT_EQ(list->GetItemLine(7), columnMajor ? 2 : 1);
        layer_->RemoveControl(list, false);
    }
}

TEST_F(ListTest, FewChangedItemsRedrawTheirCellsAloneManyTheWholeList) {
    TestList* list = MakeList(false, false, 12);
    list->Update(true, true);
    // A full draw: the list's rectangle once, in window coordinates.
    ASSERT_FALSE(window_->invalidated.empty());
    const HfcRect whole = window_->invalidated.back();
    EXPECT_EQ(whole.left, 30);
    EXPECT_EQ(whole.top, 20);
    EXPECT_EQ(whole.right, 30 + 160);
    EXPECT_EQ(whole.bottom, 20 + 60);

    // A selected item fills its inner area with the selection colour.
    const std::uint32_t before = PixelOf(layer_->GetOffscreen(), 10 + 40 + 5, 10 + 20 + 5);
    // Makes sure the colour is not there beforehand, so finding it later proves that item 5 was
    // redrawn. The pixel is read from the layer's own bitmap, without the layer's offset in the
    // window.
    EXPECT_NE(before, 0xFF102030u);
    list->GetItem(5)->SetSelected(true);
    list->GetItem(9)->SetText("changed");
    list->SetDirty(true);
    window_->invalidated.clear();
    list->Update(false, true);
    EXPECT_TRUE(list->WantsCellRedraw());
    // One rectangle for each changed item, in index order: item 5 at column 1, row 1 and item 9
    // right below it at row 2.
    ASSERT_EQ(window_->invalidated.size(), 2u);
    EXPECT_EQ(window_->invalidated[0].left, 30 + 40);
    EXPECT_EQ(window_->invalidated[0].top, 20 + 20);
    EXPECT_EQ(window_->invalidated[0].right, 30 + 80);
    EXPECT_EQ(window_->invalidated[1].top, 20 + 40);
    EXPECT_EQ(PixelOf(layer_->GetOffscreen(), 10 + 40 + 5, 10 + 20 + 5), 0xFF102030u);
    EXPECT_FALSE(list->GetItem(5)->changed);

    // Five changed items on view: one full draw.
    for (int i = 0; i < 5; ++i)
        list->GetItem(i)->SetText("other");
    EXPECT_FALSE(list->WantsCellRedraw());
    list->SetDirty(true);
    window_->invalidated.clear();
    list->Update(false, true);
    ASSERT_EQ(window_->invalidated.size(), 1u);
    EXPECT_EQ(window_->invalidated[0].right, whole.right);
    EXPECT_EQ(window_->invalidated[0].bottom, whole.bottom);

    // Items off view do not count.
    for (int i = 0; i < 8; ++i)
        list->AddItem();
    // The eight new items are marked changed, but they start at item 12 and the view ends at 11.
    // The answer also needs the full draw before to have cleared the five changed items on view.
    EXPECT_TRUE(list->WantsCellRedraw());
}

TEST_F(ListTest, DestroyEmptiesTheListAndRestoresTheSetupDefaults) {
    TestList* list = MakeList(false, true, 6);
    list->Destroy();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(list->IsCreated());
    EXPECT_EQ(list->GetLayer(), nullptr);
    // MakeList had set the opposite of several of these, with row-major order, multi-select on and
    // a font, so the checks show a real reset and not values left untouched.
    const HfcCtrlListParam& p = list->GetParam();
    EXPECT_TRUE(p.columnMajor);
    EXPECT_TRUE(p.dragEnabled);
    EXPECT_TRUE(p.spareFlag);
    EXPECT_FALSE(p.multiSelect);
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(p.height, 0);
    EXPECT_EQ(p.columns, 0);
    EXPECT_EQ(p.rows, 0);
    EXPECT_EQ(p.font, nullptr);
}

} // namespace
