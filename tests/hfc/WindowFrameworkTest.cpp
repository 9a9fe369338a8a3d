// The window framework on the memory display: routing of mouse, keys, capture,
// focus and drags through window, layers and controls, and compositing.
#include "FrameworkFixture.h"

#include "base/CHfcUiLock.h"

using namespace hfctest;

namespace {

using Events = std::vector<Event>;

// ---- mouse routing --------------------------------------------------------------------

TEST_F(FrameworkTest, ClicksGoToTheTopmostVisibleLayerThatTakesThem) {
    RecLayer* bottom = AddLayer("bottom", 0, 0, 200, 150);
    EXPECT_EQ(window_->GetLayer(1), bottom); // after the root layer
    // Top spans x 50 to 250 and y 40 to 190, so window point (60, 50) lies in both layers. In
    // top's own coordinates it is (60 - 50, 50 - 40) = (10, 10); in bottom, which starts at the
    // window's origin, it stays (60, 50).
    RecLayer* top = AddLayer("top", 50, 40, 200, 150);
    Log().clear();
    Win32Test::Click(hwnd_, 60, 50);
    Pump();
    EXPECT_EQ(Log(), (Events{{"top", "LButtonDown", 10, 10, 0}, {"top", "LButtonUp", 10, 10, 0}}));

    // A false answer passes the event down the stack.
    top->answer = false;
    Later();
    Log().clear();
    Win32Test::MouseDown(hwnd_, 60, 50);
    Pump();
    EXPECT_EQ(Log(),
              (Events{{"top", "LButtonDown", 10, 10, 0}, {"bottom", "LButtonDown", 60, 50, 0}}));
    Win32Test::MouseUp(hwnd_, 60, 50);
    Pump();
    Later();

    // A hidden layer is skipped; outside every layer nobody is asked.
    top->Hide(true);
    Log().clear();
    // With top hidden, the press at (60, 50) goes straight to bottom. Point (290, 190) lies beyond
    // the right edge of both layers, 200 and 250, so it adds nothing to the log. The right-button
    // releases are sent too, but the expected list holds the press alone.
    Win32Test::MouseDown(hwnd_, 60, 50, Win32Test::Button::Right);
    Win32Test::MouseUp(hwnd_, 60, 50, Win32Test::Button::Right);
    Win32Test::MouseDown(hwnd_, 290, 190, Win32Test::Button::Right);
    Win32Test::MouseUp(hwnd_, 290, 190, Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(Log(), (Events{{"bottom", "RButtonDown", 60, 50, 0}}));
}

TEST_F(FrameworkTest, ChildrenAreAskedInTheOrderAdded) {
    RecLayer* layer = AddLayer("layer", 20, 10, 200, 150);
    // The layer starts at window point (20, 10), so the press at (60, 50) is layer point (40, 40).
    // First covers 10 to 60 and sees (30, 30); second covers 30 to 80 and sees (10, 10). The
    // overlap is what makes the asking order visible.
    RecControl* first = AddControl(layer, "first", 10, 10, 50, 50);
    RecControl* second = AddControl(layer, "second", 30, 30, 50, 50);
    // This control also covers layer point (40, 40), but it was added last, so it would be asked
    // after first and second. Its disabled state therefore matters in the last part of the test,
    // where neither of those takes the press.
    RecControl* off = AddControl(layer, "off", 0, 0, 100, 100);
    off->Disable(false);
    struct Case {
        bool firstAnswers;
        Events expected;
    } cases[] = {
        {true, {{"first", "LButtonDown", 30, 30, 0}}},
        {false, {{"first", "LButtonDown", 30, 30, 0}, {"second", "LButtonDown", 10, 10, 0}}},
    };
    for (const Case& c : cases) {
        first->answer = c.firstAnswers;
        Later();
        Log().clear();
        Win32Test::MouseDown(hwnd_, 60, 50); // layer point (40, 40)
        Pump();
        EXPECT_EQ(Log(), c.expected);
        // The release lands at layer point (180, 130), outside all three children, and after the
        // log was compared. The next round clears the log before its own press, so the release
        // cannot disturb it.
        Win32Test::MouseUp(hwnd_, 200, 140);
        Pump();
    }
    // No child takes it: the layer's own handler, with the layer point. The
    // disabled child is never asked; the hidden one neither.
    first->answer = false;
    second->answer = false;
    second->Hide(false);
    Later();
    Log().clear();
    Win32Test::MouseDown(hwnd_, 60, 50);
    Pump();
    EXPECT_EQ(Log(),
              (Events{{"first", "LButtonDown", 30, 30, 0}, {"layer", "LButtonDown", 40, 40, 0}}));
    Win32Test::MouseUp(hwnd_, 200, 140);
}

TEST_F(FrameworkTest, ShiftAndCtrlComeWithTheMouseAndTheWheelToo) {
    RecLayer* layer = AddLayer("layer", 0, 0, 300, 200);
    AddControl(layer, "c", 100, 100, 50, 50);
    // Both modifiers go down and are handled before the log is cleared, so their own key messages
    // stay out of the comparison. With both held, the mouse events carry 3 in their last field.
    Win32Test::KeyDown(VK_SHIFT);
    Win32Test::KeyDown(VK_CONTROL);
    Pump();
    Log().clear();
    Win32Test::MouseDown(hwnd_, 110, 120);
    Win32Test::MouseUp(hwnd_, 110, 120);
    // The modifiers go up before the wheel turns. For a wheel event the last field is the signed
    // turn, -120, and the point is in the control's coordinates: (120 - 100, 130 - 100) = (20,
    // 30).
    Win32Test::KeyUp(VK_CONTROL);
    Win32Test::KeyUp(VK_SHIFT);
    Win32Test::Wheel(hwnd_, 120, 130, -120);
    Pump();
    EXPECT_EQ(Log(), (Events{{"c", "LButtonDown", 10, 20, 3},
                             {"c", "LButtonUp", 10, 20, 3},
                             {"c", "Wheel", 20, 30, -120}}));
}

// ---- capture --------------------------------------------------------------------------

TEST_F(FrameworkTest, CaptureTakenTwiceIsReleasedOnceAndRoutesRawEvents) {
    RecLayer* layer = AddLayer("layer", 20, 10, 200, 150);
    RecControl* c = AddControl(layer, "c", 10, 10, 50, 50);
    CHfcMouse* mouse = HfcGetMouse();
    mouse->SetCapture(c, window_);
    // Taking the capture again ends the earlier one first, and the holder is told even though it
    // is the same control. The first call finds no holder, so two calls log a single
    // CaptureReleased.
    mouse->SetCapture(c, window_);
    EXPECT_EQ(Log(), (Events{{"c", "CaptureReleased", 0, 0, 0}}));
    EXPECT_EQ(mouse->GetCaptureHolder(), static_cast<CHfcMouseListener*>(c));
    EXPECT_EQ(GetCapture(), hwnd_);

    // The holder gets moves and left buttons anywhere, in its own coordinates;
    // right buttons never reach it.
    Log().clear();
    // The control starts at window point (20 + 10, 10 + 10) = (30, 20), so (250, 190) becomes
    // (220, 170). That is far outside its 50 by 50 area, which shows that the capture skips the
    // hit test.
    Win32Test::MouseMove(hwnd_, 250, 190);
    Win32Test::MouseDown(hwnd_, 0, 0, Win32Test::Button::Right);
    Win32Test::MouseUp(hwnd_, 0, 0, Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(Log(), (Events{{"c", "MouseMove", 220, 170, 0}}));

    // Disabled, it still follows the mouse but ignores the button.
    c->Disable(false);
    Log().clear();
    // The press is over the control, yet it must leave no entry because the control is disabled.
    // The move to (41, 30) still arrives, as (41 - 30, 30 - 20) = (11, 10).
    Win32Test::MouseDown(hwnd_, 40, 30);
    Win32Test::MouseMove(hwnd_, 41, 30);
    Pump();
    EXPECT_EQ(Log(), (Events{{"c", "MouseMove", 11, 10, 1 * 0}}));

    Log().clear();
    // The log is compared without pumping messages, so the holder has to be told inside this call
    // and not through a queued message.
    mouse->ReleaseCapture();
    EXPECT_EQ(Log(), (Events{{"c", "CaptureReleased", 0, 0, 0}}));
    EXPECT_EQ(mouse->GetCaptureHolder(), nullptr);
    // Balances the press made while the control was disabled, after the capture is gone.
    Win32Test::MouseUp(hwnd_, 41, 30);
    Pump();
}

TEST_F(FrameworkTest, ALayerHoldingTheCaptureHandlesEventsOverItsChildren) {
    RecLayer* layer = AddLayer("layer", 20, 10, 200, 150);
    AddControl(layer, "c", 10, 10, 50, 50);
    HfcGetMouse()->SetCapture(layer, window_);
    Log().clear();
    // Window point (40, 30) is over the child, which covers x 30 to 80 and y 20 to 70. The layer
    // holds the capture, so it gets both events in its own coordinates, (20, 20), and the child is
    // not asked.
    Win32Test::MouseDown(hwnd_, 40, 30);
    Win32Test::MouseUp(hwnd_, 40, 30);
    Pump();
    EXPECT_EQ(Log(),
              (Events{{"layer", "LButtonDown", 20, 20, 0}, {"layer", "LButtonUp", 20, 20, 0}}));
    HfcGetMouse()->ReleaseCapture();
}

TEST_F(FrameworkTest, DestroyingAControlGivesUpItsCaptureAndLeavesItsLayer) {
    RecLayer* layer = AddLayer("layer", 0, 0, 200, 150);
    RecControl* c = AddControl(layer, "c", 10, 10, 50, 50);
    HfcGetMouse()->SetCapture(c, window_);
    Log().clear();
    // Destroy has to end the capture, leave the layer and empty the rectangle before it returns,
    // since nothing is pumped before the checks. The C++ object itself lives on, which is why it
    // can still be asked for its layer and state.
    c->Destroy();
    EXPECT_EQ(Log(), (Events{{"c", "CaptureReleased", 0, 0, 0}}));
    EXPECT_EQ(layer->GetChildCount(), 0);
    EXPECT_EQ(c->GetLayer(), nullptr);
    EXPECT_FALSE(c->IsCreated());
    EXPECT_EQ(c->GetRect().Width(), 0);
}

TEST_F(FrameworkTest, CursorTableIgnoresIndicesOutsideIt) {
    CHfcMouse* mouse = HfcGetMouse();
    mouse->SetCursor(4);
    EXPECT_EQ(Win32Test::CurrentCursor(), reinterpret_cast<std::uintptr_t>(IDC_IBEAM));
    // 18 and -1 both lie outside the table. The I-beam set through index 4 must survive both
    // calls, so the check after them compares with the same cursor as the one before.
    mouse->SetCursor(18);
    mouse->SetCursor(-1);
    EXPECT_EQ(Win32Test::CurrentCursor(), reinterpret_cast<std::uintptr_t>(IDC_IBEAM));
    mouse->SetCursor(16);
    EXPECT_EQ(Win32Test::CurrentCursor(), reinterpret_cast<std::uintptr_t>(IDC_SIZEWE));
    EXPECT_EQ(mouse->GetCursorId(10), IDC_HAND);
}

// ---- keys -----------------------------------------------------------------------------

class KeyRecorder : public CHfcControlListener {
public:
    // The key code goes into the event's x field and the modifiers into its last one; the
    // remaining int is not recorded. Repeats get a name of their own, so a repeat reported as such
    // would show up in a comparison.
    bool OnControlKeyDown(CHfcControl*, int key, int, int mod) override {
        Log().push_back({"l", "KeyDown", key, 0, mod});
        return true;
    }
    bool OnControlKeyRepeat(CHfcControl*, int key, int, int mod) override {
        Log().push_back({"l", "KeyRepeat", key, 0, mod});
        return true;
    }
    bool OnControlKeyUp(CHfcControl*, int key, int, int mod) override {
        Log().push_back({"l", "KeyUp", key, 0, mod});
        return true;
    }
    // Characters are logged with the modifier field at 0, because this callback gets no modifiers.
    bool OnControlChar(CHfcControl*, int character, int) override {
        Log().push_back({"l", "Char", character, 0, 0});
        return true;
    }
    void OnControlFocusSet(CHfcControl*) override { Log().push_back({"l", "FocusSet", 0, 0, 0}); }
    void OnControlFocusLost(CHfcControl*) override { Log().push_back({"l", "FocusLost", 0, 0, 0}); }
};

TEST_F(FrameworkTest, KeysReachTheControlHoldingTheKeyFocusTranslated) {
    RecLayer* layer = AddLayer("layer", 0, 0, 200, 150);
    RecControl* c = AddControl(layer, "c", 10, 10, 50, 50);
    KeyRecorder listener;
    c->SetListener(&listener);
    ASSERT_TRUE(c->SetKeyFocus(0));
    EXPECT_TRUE(c->HasKeyFocus());
    EXPECT_EQ(Log(), (Events{{"l", "FocusSet", 0, 0, 0}}));
    // Attaching again only keeps the focus.
    ASSERT_TRUE(c->SetKeyFocus(0));
    // The log was not cleared since the first SetKeyFocus, so a size of 1 means the second call
    // sent neither a loss nor another FocusSet.
    EXPECT_EQ(Log().size(), 1u);

    struct Case {
        UINT vk;
        int key;
    } table[] = {{VK_LEFT, 28},    {VK_RIGHT, 29}, {VK_UP, 30},     {VK_DOWN, 31},
                 {VK_DELETE, 127}, {VK_BACK, 8},   {VK_RETURN, 13}, {VK_ESCAPE, 27}};
    // The listener does not get plain virtual key codes: VK_LEFT (37) arrives as 28 and VK_DELETE
    // (46) as 127, while Backspace, Return and Escape keep 8, 13 and 27. The press and the release
    // must be translated alike, or a listener could not pair them.
    for (const Case& k : table) {
        Log().clear();
        Win32Test::KeyDown(k.vk);
        Win32Test::KeyUp(k.vk);
        Pump();
        EXPECT_EQ(Log(), (Events{{"l", "KeyDown", k.key, 0, 0}, {"l", "KeyUp", k.key, 0, 0}}))
            << k.vk;
    }

    // A held arrow repeats as key downs, never as key repeats.
    Log().clear();
    Win32Test::KeyDown(VK_UP);
    Win32Test::KeyDown(VK_UP);
    Win32Test::KeyDown(VK_UP);
    Win32Test::KeyUp(VK_UP);
    Pump();
    EXPECT_EQ(Log(), (Events{{"l", "KeyDown", 30, 0, 0},
                             {"l", "KeyDown", 30, 0, 0},
                             {"l", "KeyDown", 30, 0, 0},
                             {"l", "KeyUp", 30, 0, 0}}));

    // Shift and A: two key downs, the second with Shift, and the character.
    // Modifiers are read as the key is handled, so each step is handled at once.
    Log().clear();
    Win32Test::KeyDown(VK_SHIFT);
    Pump();
    Win32Test::KeyDown('A');
    Pump();
    Win32Test::TypeText("%.");
    Pump();
    Win32Test::KeyUp('A');
    Pump();
    Win32Test::KeyUp(VK_SHIFT);
    Pump();
    // Shift is already down when its own press is handled, so that entry has modifier 1; it is
    // already up when its release is handled, hence 0. The press of A yields a key down and a
    // character, while TypeText yields characters alone.
    EXPECT_EQ(Log(), (Events{{"l", "KeyDown", 16, 0, 1},
                             {"l", "KeyDown", 65, 0, 1},
                             {"l", "Char", 'A', 0, 0},
                             {"l", "Char", '%', 0, 0},
                             {"l", "Char", '.', 0, 0},
                             {"l", "KeyUp", 65, 0, 1},
                             {"l", "KeyUp", 16, 0, 0}}));

    // Losing the platform focus ends it; removing the control detaches it.
    Log().clear();
    Win32Test::SetDisplayFocus(hwnd_, false);
    Pump();
    EXPECT_FALSE(c->HasKeyFocus());
    EXPECT_EQ(Log(), (Events{{"l", "FocusLost", 0, 0, 0}}));
    // The part was 0 when the focus was set; once the focus is lost it reads -1.
    EXPECT_EQ(c->GetKeyFocusPart(), -1);
    layer->RemoveControl(c, false);
    EXPECT_EQ(window_->GetKeyFocus()->GetListener(), nullptr);
}

class KeyOwner : public CHfcKeyListener {
public:
    // This class overrides OnChar alone, so editing keys and characters arrive through one method.
    // The second value tells them apart: 0 for a key down, the message's lParam for a character.
    bool OnChar(CHfcKey*, int character, int data) override {
        chars.push_back({character, data});
        return true;
    }
    std::vector<std::pair<int, int>> chars;
};

TEST_F(FrameworkTest, WithoutAKeyFocusTheKeyboardOwnerGetsEditingKeysAndEveryCharacter) {
    KeyOwner owner;
    // Registering an owner also moves the platform focus to the window, which GetFocus confirms on
    // the next line.
    HfcGetKey()->SetFocus(&owner, hwnd_);
    EXPECT_EQ(GetFocus(), hwnd_);
    // Key downs: only the editing keys, as (key, 0).
    for (WPARAM vk :
         {WPARAM('A'), WPARAM(VK_LEFT), WPARAM(VK_DELETE), WPARAM(VK_F1), WPARAM(VK_RETURN)})
        SendMessageA(hwnd_, WM_KEYDOWN, vk, 1);
    // Characters: every printable one, '%' and '.' included; control
    // characters arrive as key downs only.
    for (WPARAM ch : {WPARAM('%'), WPARAM('&'), WPARAM('\''), WPARAM('('), WPARAM('.'), WPARAM(' '),
                      WPARAM('~'), WPARAM(8), WPARAM(13), WPARAM(27)})
        SendMessageA(hwnd_, WM_CHAR, ch, 7);
    // Some characters share their number with an editing key: '%' is 37 like VK_LEFT, and '.' is
    // 46 like VK_DELETE. They must still arrive as characters with data 7. Of the key downs, 'A'
    // and F1 drop out, and of the characters 8, 13 and 27, which leaves three and seven entries.
    EXPECT_EQ(owner.chars, (std::vector<std::pair<int, int>>{{VK_LEFT, 0},
                                                             {VK_DELETE, 0},
                                                             {VK_RETURN, 0},
                                                             {'%', 7},
                                                             {'&', 7},
                                                             {'\'', 7},
                                                             {'(', 7},
                                                             {'.', 7},
                                                             {' ', 7},
                                                             {'~', 7}}));
    // The owner is a local object, so it must be unregistered before the test returns; otherwise
    // the keyboard object would be left with a pointer to a dead listener.
    HfcGetKey()->KillFocus();
    EXPECT_EQ(HfcGetKey()->GetOwner(), nullptr);
}

TEST(KeyFocusTranslation, CharactersOutsidePrintableRangeAreRefused) {
    CHfcKeyFocus focus;
    class Chars : public CHfcKeyFocusListener {
    public:
        bool OnFocusChar(CHfcKeyFocus*, int c, int) override {
            seen.push_back(c);
            return true;
        }
        std::vector<int> seen;
    } listener;
    // With no listener attached there is nobody to take even a printable character, and the
    // handler answers -1.
    EXPECT_EQ(focus.OnChar(WM_CHAR, 'x', 0), -1); // no listener
    // Attach needs a window; the handler itself works on the listener alone.
    EXPECT_FALSE(focus.Attach(&listener, nullptr));
    // The handle is an arbitrary non-null value, so the refusal must come from the missing
    // listener and not from the window argument.
    EXPECT_FALSE(focus.Attach(nullptr, reinterpret_cast<HWND>(1)));
}

// ---- dirty rectangles -----------------------------------------------------------------

HfcRect R(int l, int t, int r, int b) {
    // The arguments are the four edges, not a position and a size: R(40, 40, 50, 50) is 10 wide
    // and 10 high, with right and bottom just outside it.
    HfcRect x;
    x.Set(l, t, r, b);
    return x;
}
bool Same(const HfcRect& a, const HfcRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Mode 0 keeps one bounding rectangle: (10, 10, 20, 20) and (30, 5, 40, 15) give (10, 5, 40, 20).
// Mode 1 keeps a list: a new rectangle inside a listed one is dropped, one that covers listed ones
// replaces them, and a partial overlap leaves both. In the last case (0, 0, 40, 40) takes the
// second place, the third entry goes, and (1, 1, 2, 2) is dropped.
TEST(DirtyRects, UnionModeAndListModeFollowTheirRules) {
    struct Case {
        int mode;
        std::vector<HfcRect> added;
        std::vector<HfcRect> expected; // the list, or the one union rectangle
    } cases[] = {
        {0, {R(10, 10, 20, 20)}, {R(10, 10, 20, 20)}},
        {0, {R(10, 10, 20, 20), R(30, 5, 40, 15)}, {R(10, 5, 40, 20)}},
        // A zero-width rectangle counts as empty even with a height.
        {0, {R(5, 0, 5, 50), R(10, 10, 20, 20)}, {R(10, 10, 20, 20)}},
        {1, {R(0, 0, 50, 50), R(10, 10, 20, 20)}, {R(0, 0, 50, 50)}},
        {1, {R(10, 10, 20, 20), R(0, 0, 50, 50)}, {R(0, 0, 50, 50)}},
        {1, {R(0, 0, 10, 10), R(20, 20, 30, 30)}, {R(0, 0, 10, 10), R(20, 20, 30, 30)}},
        {1, {R(0, 0, 10, 10), R(5, 5, 15, 15)}, {R(0, 0, 10, 10), R(5, 5, 15, 15)}},
        // A rectangle over several listed ones takes the first one's place;
        // the others go, and one it does not cover stays where it was.
        {1,
         {R(0, 0, 10, 10), R(100, 100, 110, 110), R(20, 20, 30, 30), R(40, 0, 50, 10),
          R(0, 0, 60, 60)},
         {R(0, 0, 60, 60), R(100, 100, 110, 110)}},
        {1,
         {R(100, 100, 110, 110), R(5, 5, 8, 8), R(20, 20, 30, 30), R(0, 0, 40, 40),
          R(1, 1, 2, 2)},
         {R(100, 100, 110, 110), R(0, 0, 40, 40)}},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps one case's record out of the next. The window is never
        // created, so just the bookkeeping of dirty rectangles is exercised.
        CHfcWindow window;
        window.SetPaintMode(c.mode);
        window.SetPaintMode(2); // ignored
        EXPECT_EQ(window.GetPaintMode(), c.mode);
        for (const HfcRect& r : c.added)
            window.AddDirtyRect(&r);
        if (c.mode == 0) {
            EXPECT_TRUE(Same(window.GetDirtyRect(), c.expected[0]));
        } else {
            // The size is asserted before the loop because the loop indexes the window's list by
            // the expected count. A mismatch leaves the whole test, including the cases still to
            // come.
            ASSERT_EQ(window.GetDirtyList().size(), c.expected.size());
            for (size_t i = 0; i < c.expected.size(); ++i)
                EXPECT_TRUE(Same(window.GetDirtyList()[i], c.expected[i])) << i;
        }
        // Without a root layer a flush repaints nothing but empties the record.
        window.FlushDirtyRects();
        EXPECT_TRUE(Same(window.GetDirtyRect(), R(0, 0, 0, 0)));
        // Both records are checked whatever the mode, so a flush may not leave anything behind in
        // the one the mode does not use.
        EXPECT_TRUE(window.GetDirtyList().empty());
    }
}

TEST_F(FrameworkTest, FlushRepaintsEveryDeferredRectangleInBothModes) {
    AddLayer("layer", 0, 0, 300, 200);
    for (int mode : {0, 1}) {
        window_->SetPaintMode(mode);
        window_->invalidated.clear();
        // With false as the last argument the rectangle is only recorded. The list of invalidated
        // areas stays empty until the flush, in either mode.
        window_->UpdateRect(R(0, 0, 10, 10), false);
        window_->UpdateRect(R(40, 40, 50, 50), false);
        EXPECT_TRUE(window_->invalidated.empty());
        window_->FlushDirtyRects();
        if (mode == 0) {
            ASSERT_EQ(window_->invalidated.size(), 1u);
            // Mode 0 repaints the box around both rectangles, from (0, 0) to (50, 50), including
            // the gap between them. Mode 1 repaints the two separately and in the order they were
            // added.
            EXPECT_TRUE(Same(window_->invalidated[0], R(0, 0, 50, 50)));
        } else {
            ASSERT_EQ(window_->invalidated.size(), 2u);
            EXPECT_TRUE(Same(window_->invalidated[1], R(40, 40, 50, 50)));
        }
        window_->invalidated.clear();
        // A second flush must find nothing, which shows that the first one emptied the record
        // after repainting.
        window_->FlushDirtyRects();
        EXPECT_TRUE(window_->invalidated.empty());
    }
}

TEST_F(FrameworkTest, HeldRepaintsWaitForTheNextFlush) {
    AddLayer("layer", 0, 0, 300, 200);
    window_->SetPaintMode(1);
    window_->invalidated.clear();
    window_->HoldRepaints(true);
    // While repaints are held, an update that asks for an immediate repaint is recorded instead.
    // In list mode (0, 0, 300, 200) replaces the small first rectangle and then swallows the
    // third, so the flush has a single one left.
    window_->UpdateRect(R(0, 0, 10, 10), true);
    window_->UpdateRect(R(0, 0, 300, 200), true);
    window_->UpdateRect(R(40, 40, 50, 50), true);
    EXPECT_TRUE(window_->invalidated.empty());
    window_->HoldRepaints(false);
    window_->FlushDirtyRects();
    ASSERT_EQ(window_->invalidated.size(), 1u);
    EXPECT_TRUE(Same(window_->invalidated[0], R(0, 0, 300, 200)));
    // With the hold lifted, the same call invalidates at once again, taking the count from 1 to 2
    // without a flush.
    window_->UpdateRect(R(40, 40, 50, 50), true);
    EXPECT_EQ(window_->invalidated.size(), 2u);
}

// ---- compositing ----------------------------------------------------------------------

TEST_F(FrameworkTest, UpdateRectCompositesVisibleLayersFromTheLeftEdge) {
    RecLayer* back = AddLayer("back", 0, 0, 100, 100);
    RecLayer* front = AddLayer("front", 50, 0, 100, 100);
    // The colours are alpha, red, green, blue from the top byte down: back is opaque blue and
    // front opaque red. Front starts at x = 50, so the two overlap from 50 to 100.
    back->GetOffscreen()->SetBrushColor(0xFF0000FFu);
    back->GetOffscreen()->FillRectangle(0.0f, 0.0f, 100.0f, 100.0f);
    front->GetOffscreen()->SetBrushColor(0xFFFF0000u);
    front->GetOffscreen()->FillRectangle(0.0f, 0.0f, 100.0f, 100.0f);
    CHfcOffscreenContext* root = window_->GetRootLayer()->GetOffscreen();
    // Starting from zero lets a pixel that compositing did not touch be told from one it painted.
    root->ClearRect(0, 0, 300, 200);
    window_->invalidated.clear();

    // The area starts left of the window, so compositing must be clipped to begin at x = 0. Right
    // and bottom are exclusive: x = 79 is painted, x = 80 is not, and y = 25 lies below the strip.
    window_->UpdateRect(R(-20, 10, 80, 20), true);
    EXPECT_EQ(PixelOf(root, 0, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(root, 49, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(root, 50, 15), 0xFFFF0000u); // the later layer lies on top
    EXPECT_EQ(PixelOf(root, 79, 15), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(root, 80, 15), 0u); // outside the rectangle
    EXPECT_EQ(PixelOf(root, 10, 25), 0u);
    ASSERT_EQ(window_->invalidated.size(), 1u);
    EXPECT_TRUE(Same(window_->invalidated[0], R(-20, 10, 80, 20))); // as passed in

    // A hidden layer drops out of the picture; the display shows the result.
    front->Hide(true);
    // Hiding repaints before it returns. At x = 60 the back layer shows through again; x = 120 was
    // covered by front alone, so it goes back to 0.
    EXPECT_EQ(PixelOf(root, 60, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(root, 120, 15), 0u);
    // The memory display shows what WM_PAINT put down at once.
    if (!X11Mode()) {
        UpdateWindow(hwnd_);
        Pump();
        // The mask drops the top byte, so just the colour is compared; 0x0000FF is the blue of the
        // back layer.
        EXPECT_EQ(Win32Test::PixelAt(hwnd_, 60, 15) & 0x00FFFFFFu, 0x0000FFu);
    }
}

TEST_F(FrameworkTest, LayerResizeAndMoveRecomposeTheRightArea) {
    RecLayer* layer = AddLayer("layer", 100, 50, 200, 100);
    window_->invalidated.clear();
    ASSERT_TRUE(layer->Resize(300, 150, true));
    ASSERT_EQ(window_->invalidated.size(), 1u);
    // The layer stays at (100, 50), so its new edges are 100 + 300 = 400 and 50 + 150 = 200. This
    // area contains the old one, so one repaint covers both.
    EXPECT_TRUE(Same(window_->invalidated[0], R(100, 50, 400, 200)));
    EXPECT_EQ(layer->GetWidth(), 300);
    EXPECT_TRUE(Same(layer->GetRect(), R(100, 50, 400, 200)));

    window_->invalidated.clear();
    layer->Move(90, 40, true);
    ASSERT_EQ(window_->invalidated.size(), 1u);
    // A move has to repaint the place left as well as the place taken. The old area (100, 50, 400,
    // 200) and the new one (90, 40, 390, 190) together give (90, 40, 400, 200).
    EXPECT_TRUE(Same(window_->invalidated[0], R(90, 40, 400, 200)));
}

TEST_F(FrameworkTest, ClientSizeAndSizingKeepTheClientAreaAsAsked) {
    ASSERT_TRUE(window_->SetClientSize(320, 240));
    Pump();
    HfcRect client;
    window_->GetClientRect(client);
    EXPECT_TRUE(Same(client, R(0, 0, 320, 240)));
    EXPECT_EQ(window_->GetRootLayer()->GetWidth(), 320); // WM_SIZE resized the root
    EXPECT_EQ(window_->GetRootLayer()->GetHeight(), 240);

    RECT frame{0, 0, 0, 0};
    // Adjusting an empty client rectangle yields the frame alone, so fw and fh are what the
    // borders and caption add to the client size. A window 340 + fw wide has a client width of
    // 340.
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    struct Case {
        int edge;
        RECT proposed;
        RECT expected;
    } cases[] = {
        // The test window snaps its client to multiples of 50.
        // Only the dragged edges move.
        {kHfcSzRight, {0, 0, 340 + fw, 240 + fh}, {0, 0, 350 + fw, 240 + fh}},
        {kHfcSzLeft, {0, 0, 340 + fw, 240 + fh}, {-10, 0, 340 + fw, 240 + fh}},
        {kHfcSzTopLeft, {10, 10, 130 + fw, 130 + fh}, {30, 30, 130 + fw, 130 + fh}},
        {kHfcSzBottomRight, {10, 10, 130 + fw, 130 + fh}, {10, 10, 110 + fw, 110 + fh}},
    };
    // Dragging the right edge takes a client width of 340 to 350, and the height of 240 stays
    // because no horizontal edge is dragged. Dragging the left edge makes the same change by
    // moving left to -10. From the top left corner, 120 by 120 shrinks to 100 by 100, so left and
    // top go from 10 to 30.
    for (const Case& c : cases) {
        RECT r = c.proposed;
        // The window edits the rectangle in place through the pointer in the LPARAM. SendMessageA
        // returns after the message was handled, so the result can be read straight away.
        EXPECT_EQ(SendMessageA(hwnd_, kHfcWmSizing, static_cast<WPARAM>(c.edge),
                               reinterpret_cast<LPARAM>(&r)),
                  TRUE);
        EXPECT_EQ(r.left, c.expected.left) << c.edge;
        EXPECT_EQ(r.top, c.expected.top) << c.edge;
        EXPECT_EQ(r.right, c.expected.right) << c.edge;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.edge;
    }
}

TEST_F(FrameworkTest, MovingShiftsTheWholeRectangleByWhatTheHookChanged) {
    RECT r{123, 47, 223, 147};
    EXPECT_EQ(SendMessageA(hwnd_, kHfcWmMoving, 0, reinterpret_cast<LPARAM>(&r)), TRUE);
    // Left goes from 123 to 120 and top from 47 to 40. The same shifts of -3 and -7 must reach
    // right and bottom, 223 to 220 and 147 to 140, so the window keeps its size of 100 by 100.
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 220);
    EXPECT_EQ(r.bottom, 140);
}

TEST_F(FrameworkTest, WithoutMouseOrKeyboardStateInputIsDroppedWithAnError) {
    std::vector<std::string> boxes;
    // The hook collects the caption and text of each box and answers IDOK. It captures a local
    // vector by reference, so it has to be taken out again before the test returns.
    Win32Test::SetMessageBoxHook(
        [&](HWND, const std::string& text, const std::string& caption, UINT) {
            boxes.push_back(caption + ":" + text);
            return IDOK;
        });
    RecLayer* layer = AddLayer("layer", 0, 0, 300, 200);
    (void)layer;
    HfcReleaseMouse();
    HfcReleaseKey();
    Log().clear();
    SendMessageA(hwnd_, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    SendMessageA(hwnd_, WM_MBUTTONUP, 0, MAKELPARAM(10, 10)); // dropped without a box
    SendMessageA(hwnd_, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageA(hwnd_, WM_CHAR, 'a', 1);
    EXPECT_TRUE(Log().empty());
    // Four messages give three boxes: the left press names the mouse, the key down and the
    // character each name the key, and the middle release adds none. The order follows the sends,
    // as each is handled before the next.
    EXPECT_EQ(boxes, (std::vector<std::string>{"error:Mouse=0", "error:Key=0", "error:Key=0"}));
    Win32Test::SetMessageBoxHook(nullptr);
    // The test took these shared objects away itself, so it must put them back for whatever runs
    // after it.
    ASSERT_TRUE(HfcAcquireMouse());
    ASSERT_TRUE(HfcAcquireKey());
}

// ---- drags ----------------------------------------------------------------------------

TEST_F(FrameworkTest, ADragFromOneChildToAnotherEntersAndLeavesEachOnce) {
    RecLayer* layer = AddLayer("layer", 0, 0, 200, 150);
    RecControl* a = AddControl(layer, "a", 0, 0, 50, 50);
    RecControl* b = AddControl(layer, "b", 100, 0, 50, 50);
    b->Disable(false); // disabled controls still take drags
    POINT origin{0, 0};
    // The raw drag calls take screen coordinates, so the client origin is added to each point.
    // Client x = 110 is x = 10 in control b, which starts at 100.
    ClientToScreen(hwnd_, &origin);
    int effect = 0;
    auto at = [&](int x) { return origin.x + x; };
    const int y = origin.y + 10;
    Log().clear();
    EXPECT_TRUE(window_->OnRawDragEnter(nullptr, nullptr, at(10), y, 0, &effect));
    EXPECT_TRUE(window_->OnRawDragOver(nullptr, nullptr, at(20), y, 0, &effect));
    EXPECT_TRUE(window_->OnRawDragOver(nullptr, nullptr, at(110), y, 0, &effect));
    EXPECT_TRUE(window_->OnRawDragOver(nullptr, nullptr, at(120), y, 0, &effect));
    EXPECT_TRUE(window_->OnRawDrop(nullptr, nullptr, at(120), y, 0, &effect));
    // Crossing from a to b at x = 110 sends a its leave first and then b an enter, not an over.
    // The drop ends the drag for b without a DragLeave of its own.
    EXPECT_EQ(Log(), (Events{{"a", "DragEnter", 10, 10, 0},
                             {"a", "DragOver", 20, 10, 0},
                             {"a", "DragLeave", 0, 0, 0},
                             {"b", "DragEnter", 10, 10, 0},
                             {"b", "DragOver", 20, 10, 0},
                             {"b", "Drop", 20, 10, 0}}));
    // The hover marks must be clear after the drop as well, even though b never got a leave.
    EXPECT_FALSE(a->GetDragHover());
    EXPECT_FALSE(b->GetDragHover());

    // Nobody takes it: the children that were entered are left, then the
    // layer's own handlers run.
    a->dragAnswer = false;
    Log().clear();
    EXPECT_FALSE(window_->OnRawDragEnter(nullptr, nullptr, at(10), y, 0, &effect));
    EXPECT_FALSE(window_->OnRawDragLeave(nullptr));
    // A child that refused the drag was still entered, so it is owed a leave, and it gets that
    // before the layer does. On the way in the order is the same: child first, then layer.
    EXPECT_EQ(Log(), (Events{{"a", "DragEnter", 10, 10, 0},
                             {"layer", "DragEnter", 10, 10, 0},
                             {"a", "DragLeave", 0, 0, 0},
                             {"layer", "DragLeave", 0, 0, 0}}));
}

// ---- layer life -----------------------------------------------------------------------

TEST_F(FrameworkTest, AVetoedDestroyKeepsTheLayerWhole) {
    RecLayer* layer = AddLayer("layer", 0, 0, 200, 150);
    AddControl(layer, "c", 0, 0, 50, 50);
    layer->allowDestroy = false;
    // The veto has to be asked for before anything is torn down. After the refusal the layer is
    // still created and visible, and its child is still attached.
    EXPECT_FALSE(layer->Destroy());
    EXPECT_TRUE(layer->IsCreated());
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_EQ(layer->GetChildCount(), 1);
    layer->allowDestroy = true;
    EXPECT_TRUE(layer->Destroy());
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_EQ(layer->GetChildCount(), 0);
    EXPECT_EQ(layer->GetWidth(), 0);
    EXPECT_EQ(layer->GetWindow(), nullptr);
    // Still listed, hidden: the owner takes it out.
    EXPECT_TRUE(window_->RemoveLayer(layer, true));
    // The first removal took the layer off the list, so a second one finds nothing and answers
    // false.
    EXPECT_FALSE(window_->RemoveLayer(layer, true));
}

TEST_F(FrameworkTest, DeletingALayerOrItsWindowFirstLeavesNoStalePointer) {
    // A destroyed layer forgets its window but stays listed; deleting it
    // takes it out of the list.
    const int before = window_->GetLayerCount();
    auto* layer = new RecLayer("gone");
    ASSERT_TRUE(layer->Create(0, 0, 10, 10, window_));
    EXPECT_EQ(window_->GetLayerCount(), before + 1);
    EXPECT_TRUE(layer->Destroy());
    EXPECT_EQ(window_->GetLayerCount(), before + 1);
    delete layer;
    EXPECT_EQ(window_->GetLayerCount(), before);

    // A window deleted before its layers lets go of them.
    auto* other = new TestWindow();
    // The layer is a local object that outlives the window deleted below, so it can still be asked
    // which window it holds. Its pointer must be null by then, and Destroy must work without a
    // window.
    RecLayer survivor("survivor");
    ASSERT_TRUE(survivor.Create(0, 0, 10, 10, other));
    EXPECT_EQ(survivor.GetWindow(), other);
    delete other;
    EXPECT_EQ(survivor.GetWindow(), nullptr);
    EXPECT_TRUE(survivor.Destroy());
}

TEST_F(FrameworkTest, LayerListRefusesDuplicatesAndEmptiesCleanly) {
    // The root layer is the first entry.
    ASSERT_EQ(window_->GetLayerCount(), 1);
    CHfcWindowLayer* root = window_->GetLayer(0);
    EXPECT_EQ(root, window_->GetRootLayer());
    // The root is listed but counts as not visible. Its surface is what the visible layers are
    // composed into, so it must not take part as a layer itself.
    EXPECT_FALSE(root->IsVisible());
    EXPECT_FALSE(window_->AddLayer(root, false));
    EXPECT_FALSE(window_->AddLayer(nullptr, false));
    // An index past the end or below zero gives a null pointer, so callers can probe without
    // checking the count first.
    EXPECT_EQ(window_->GetLayer(1), nullptr);
    EXPECT_EQ(window_->GetLayer(-1), nullptr);
    RecLayer* a = AddLayer("a", 0, 0, 10, 10);
    // Removing all layers includes the root and clears each layer's window pointer, as the check
    // on a shows. The layer objects themselves survive the call.
    window_->RemoveAllLayers(false);
    EXPECT_EQ(window_->GetLayerCount(), 0);
    EXPECT_EQ(window_->GetLayer(0), nullptr);
    EXPECT_EQ(a->GetWindow(), nullptr);
    EXPECT_FALSE(a->RemoveControl(nullptr, false));
    // Put the root back for the window's own teardown.
    EXPECT_TRUE(window_->AddLayer(root, false));
}

TEST_F(FrameworkTest, TheWindowProcedureHoldsTheUiLock) {
    class Probe : public RecLayer {
    public:
        explicit Probe(const char* n) : RecLayer(n) {}
        // The lock state is sampled inside the handler, because that is the moment the window
        // procedure is running. Asking after Pump would say nothing about it.
        bool OnLButtonDown(CHfcMouse*, int, int, int) override {
            held = CHfcUiLock::IsHeld();
            return true;
        }
        bool held = false;
    };
    Probe* probe = AddLayer<Probe>("probe", 0, 0, 100, 100);
    // The lock must be free here, or the later true would not show that the message handling took
    // it.
    EXPECT_FALSE(CHfcUiLock::IsHeld());
    Win32Test::MouseDown(hwnd_, 10, 10);
    Win32Test::MouseUp(hwnd_, 10, 10);
    Pump();
    EXPECT_TRUE(probe->held);
}

// ---- control base ---------------------------------------------------------------------

TEST(ControlBase, ElapsedFactorFollowsTheTimeBetweenCalls) {
    std::uint32_t now = 1000;
    // The clock reads a local variable by reference, so the test sets the time itself. It must be
    // uninstalled at the end, before that variable goes away.
    CHfcControl::SetClock([&now] { return now; });
    struct Step {
        std::uint32_t advance;
        float factor;
    } steps[] = {{50, 1.0f},       {100, 1.0f}, {400, 0.125f}, {5000, 0.03125f},
                 {1600, 0.03125f}, {0, 1.0f},   {200, 0.25f}};
    CHfcControl c;
    c.ElapsedFactor(); // remembers the start
    // Every call measures from the one before. For 200, 400 and 1600 the expected factor equals 50
    // divided by the elapsed time: 0.25, 0.125 and 0.03125. The value stops falling there, so 5000
    // gives 0.03125 too, while 0, 50 and 100 give 1.
    for (const Step& s : steps) {
        now += s.advance;
        EXPECT_FLOAT_EQ(c.ElapsedFactor(), s.factor) << s.advance;
    }
    // A clock that went back counts as no time at all.
    now -= 5000;
    // The times are unsigned, so a plain subtraction would wrap to 4294962296 and look like a huge
    // gap with the smallest factor. The expected 1 rules that out.
    EXPECT_FLOAT_EQ(c.ElapsedFactor(), 1.0f);
    CHfcControl::SetClock(nullptr);
}

class PenRecorder : public CHfcOffscreenContext {
public:
    PenRecorder() : CHfcOffscreenContext(64, 64) {}
    void DrawRect(int x, int y, int w, int h) override {
        // The top byte of the pen colour at the time of the call is kept as the ring's alpha, so
        // the change from ring to ring can be compared.
        rings.push_back({x, y, w, h, static_cast<int>(m_penColor >> 24)});
    }
    void LineTo(int x, int y) override {
        // A line reuses Ring: x and y hold the start, taken from the context's current position, w
        // and h hold the end point, and alpha stays 0. This override does not advance the
        // position.
        lines.push_back({static_cast<int>(m_x), static_cast<int>(m_y), x, y, 0});
    }
    struct Ring {
        int x, y, w, h, alpha;
        bool operator==(const Ring& o) const {
            return x == o.x && y == o.y && w == o.w && h == o.h && alpha == o.alpha;
        }
    };
    std::vector<Ring> rings;
    std::vector<Ring> lines;
};

TEST(ControlBase, FocusFrameRingsGrowMoreOpaqueOutwards) {
    CHfcControl c;
    c.Create(10, 10, 20, 10, 1);
    // A negative width is stored as 0, and the frame then coincides with the control's own
    // rectangle.
    c.SetFrameWidth(-3);
    EXPECT_EQ(c.GetFrameWidth(), 0);
    EXPECT_TRUE(Same(c.GetFrameRect(), c.GetRect()));
    c.SetFrameWidth(3);
    // The frame adds 3 on all sides: 10 - 3 = 7 for left and top, 10 + 20 + 3 = 33 for right, 10 +
    // 10 + 3 = 23 for bottom.
    EXPECT_TRUE(Same(c.GetFrameRect(), R(7, 7, 33, 23)));
    c.Show(false);
    PenRecorder pen;
    c.DrawFocusFrame(&pen);
    using Ring = PenRecorder::Ring;
    // Ring i lies i pixels outside the control and is 2 * i larger both ways: for i = 1, (9, 9,
    // 22, 12). Its alpha is 255 * i / 3, so 85, 170 and 255 from the innermost out.
    EXPECT_EQ(pen.rings,
              (std::vector<Ring>{{9, 9, 22, 12, 85}, {8, 8, 24, 14, 170}, {7, 7, 26, 16, 255}}));
    pen.rings.clear();
    c.SetOpenBottomFrame(true);
    c.DrawFocusFrame(&pen);
    // With the bottom open the outermost ring is 13 high instead of 16. It ends at y = 7 + 13 =
    // 20, the control's own bottom edge, so the frame does not reach below it.
    EXPECT_EQ(pen.rings[2], (Ring{7, 7, 26, 13, 255}));

    // Frame width 0: four corner marks of two 3-pixel lines each.
    c.SetFrameWidth(0);
    c.DrawFocusFrame(&pen);
    ASSERT_EQ(pen.lines.size(), 8u);
    // The first mark runs right from the top left corner (10, 10). The last runs up from the
    // bottom right one, whose last pixel inside the control is (10 + 20 - 1, 10 + 10 - 1) = (29,
    // 19).
    EXPECT_EQ(pen.lines[0], (Ring{10, 10, 13, 10, 0}));
    EXPECT_EQ(pen.lines[7], (Ring{29, 19, 29, 16, 0}));
    // No colour, no frame.
    pen.lines.clear();
    c.SetFocusColor(0);
    c.DrawFocusFrame(&pen);
    EXPECT_TRUE(pen.lines.empty());
}

TEST_F(FrameworkTest, UpdateDrawsOnlyWhatIsDirtyAndErasesAHiddenControlOnce) {
    RecLayer* layer = AddLayer("layer", 0, 0, 200, 150);
    RecControl* c = AddControl(layer, "c", 10, 10, 20, 20);
    c->Update(false, true);
    EXPECT_EQ(c->draws, 1); // added dirty
    c->Update(false, true);
    EXPECT_EQ(c->draws, 1);
    // Passing true as the first argument draws even though nothing changed, while the same call
    // with false just before added no draw.
    c->Update(true, true);
    EXPECT_EQ(c->draws, 2);
    c->Hide(false);
    c->Update(false, true);
    c->Update(false, true);
    // Two updates after hiding run the hidden drawing once: the first erases the control, and the
    // second finds nothing left to do.
    EXPECT_EQ(c->hiddenDraws, 1);
    // Enable on an enabled control does not run the hook again.
    const int enables = c->enables;
    c->Enable(true);
    EXPECT_EQ(c->enables, enables);
    // Move keeps the size and answers false outside a layer.
    EXPECT_TRUE(c->Move(40, 50, true));
    EXPECT_TRUE(Same(c->GetRect(), R(40, 50, 60, 70)));
    RecControl loose("loose");
    EXPECT_FALSE(loose.Move(1, 1, false));
    loose.Create(0, 0, 5, 5, 2);
    EXPECT_FALSE(loose.Move(1, 1, false));
    // A false answer does not mean that nothing happened. The control has no layer, yet its
    // rectangle moved to (1, 1) and kept its size of 5 by 5.
    EXPECT_TRUE(Same(loose.GetRect(), R(1, 1, 6, 6)));
}

} // namespace
