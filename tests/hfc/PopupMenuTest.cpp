// The popup menu on the memory display: creation, item texts as the menu
// shows them, states, and what Track answers. With DRUVE_TEST_DISPLAY=x11 the
// last test clicks the X11 menu while its loop waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcPopupMenu.h"

// After the toolkit's headers: Xlib defines Status as a macro.
#include <X11/Xlib.h>

#include "support/JoinedThread.h"
#include "support/XUserConnection.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace hfctest;

namespace {

// The tests stand in for the user through the menu hook: it receives the items as shown and the
// screen point, and the id it returns is the user's choice.
class PopupMenuTest : public FrameworkTest {
protected:
    void TearDown() override {
        // The hooks capture locals of a test by reference, so the hook must not outlive the test
        // body.
        Win32Test::SetMenuHook(nullptr);
        FrameworkTest::TearDown();
    }
    // The text the item holds, as given to the menu.
    static std::string RawText(const CHfcPopupMenu& menu, int position) {
        char text[1024] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = text;
        // On entry cch is the room in the buffer, so it has to be set before the call or no text
        // is copied.
        info.cch = sizeof text;
        // TRUE makes the second argument a position; with FALSE it would be read as an item id.
        EXPECT_TRUE(GetMenuItemInfoA(menu.GetMenu(), static_cast<UINT>(position), TRUE, &info));
        return text;
    }
};

TEST_F(PopupMenuTest, ASecondCreateFailsAndKeepsTheFirstMenu) {
    if (X11Mode())
        GTEST_SKIP() << "answered by the memory display's script";
    CHfcPopupMenu menu;
    EXPECT_EQ(menu.GetItemCount(), 0);
    // Before Create there is no menu to insert into, so the call fails and the count stays 0.
    EXPECT_FALSE(menu.InsertItem(0, 1, "none yet", 0));
    ASSERT_TRUE(menu.Create(false));
    const HMENU first = menu.GetMenu();
    ASSERT_TRUE(menu.InsertItem(0, 1, "One", 0));
    EXPECT_FALSE(menu.Create(true));
    EXPECT_EQ(menu.GetMenu(), first);
    EXPECT_EQ(menu.GetItemCount(), 1);
    EXPECT_EQ(RawText(menu, 0), "One"); // and its ampersand mode is the first one's
    EXPECT_TRUE(menu.Destroy());
    EXPECT_FALSE(menu.Destroy());
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_EQ(menu.Track(10, 10, window_), 0u);
}

TEST_F(PopupMenuTest, AmpersandsAreDoubledAndTextsCutTo255) {
    if (X11Mode())
        GTEST_SKIP() << "answered by the memory display's script";
    struct Case {
        bool doubled;
        std::string text;
        std::string raw;   // what the menu holds
        std::string shown; // what the user sees
    };
    const std::string a300(300, 'a');
    // Only the doubling mode cuts. 200 ampersands would double to 400 characters: 127 pairs fill
    // 254, a 128th would reach 256, so 254 are held and 127 shown. After 254 letters the pair
    // would end at 256 as well, and the text stops there: the b is not taken either, though one
    // place is free. Without doubling all 300 letters stay.
    const std::vector<Case> cases = {
        {true, "R&B", "R&&B", "R&B"},
        {false, "R&B", "R&B", "RB"}, // B becomes the mnemonic
        {true, "&&", "&&&&", "&&"},
        {true, a300, std::string(255, 'a'), std::string(255, 'a')},
        // Doubling would pass 255: the ampersand that no longer fits is left out whole.
        {true, std::string(254, 'a') + "&b", std::string(254, 'a'), std::string(254, 'a')},
        {true, std::string(200, '&'), std::string(254, '&'), std::string(127, '&')},
        {false, a300, a300, a300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + (c.doubled ? " doubled" : ""));
        // Create fixes the ampersand mode and fails on a menu that exists, so each case needs its
        // own menu.
        CHfcPopupMenu menu;
        ASSERT_TRUE(menu.Create(c.doubled));
        ASSERT_TRUE(menu.InsertItem(0, 7, c.text.c_str(), 0));
        EXPECT_EQ(RawText(menu, 0), c.raw);
        std::string shown;
        // The label comes with its ampersands already resolved, unlike RawText. Returning 0
        // dismisses the menu, so Track answers 0 here whatever the item's id.
        Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT) {
            shown = items.at(0).label;
            return 0u;
        });
        EXPECT_EQ(menu.Track(0, 0, window_), 0u);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PopupMenuTest, TrackShowsTheItemsAtTheScreenPointAndAnswersTheChosenId) {
    if (X11Mode())
        GTEST_SKIP() << "answered by the memory display's script";
    CHfcPopupMenu menu;
    ASSERT_TRUE(menu.Create(true));
    ASSERT_TRUE(menu.InsertItem(0, 1, "Load", 0));
    ASSERT_TRUE(menu.InsertItem(1, 0, "", CHfcPopupMenu::kSeparator));
    ASSERT_TRUE(menu.InsertItem(2, 3, "Save", CHfcPopupMenu::kGrayed));
    // Inserting at 1 moves the separator to position 2 and Save to 3, which the indices below rely
    // on.
    ASSERT_TRUE(menu.InsertItem(1, 2, "Import", 0)); // before the separator
    EXPECT_EQ(menu.GetItemCount(), 4);
    ASSERT_TRUE(menu.CheckItem(0, true));
    EXPECT_FALSE(menu.CheckItem(9, true));
    EXPECT_FALSE(menu.EnableItem(9, true));

    std::vector<Win32Test::MenuItemView> seen;
    POINT at{};
    // This is an item id, not a position. The hook reads it by reference, so later assignments
    // change the choice without a new hook.
    UINT answer = 3;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>& items, POINT p) {
        seen = items;
        at = p;
        return answer;
    });
    // A grey item cannot be chosen.
    EXPECT_EQ(menu.Track(10, 20, window_), 0u);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].label, "Load");
    EXPECT_TRUE(seen[0].checked);
    EXPECT_EQ(seen[1].label, "Import");
    EXPECT_TRUE(seen[2].separator);
    EXPECT_TRUE(seen[3].grayed);
    // Track takes the point relative to the window, while the hook gets it in screen coordinates.
    POINT expected{10, 20};
    ClientToScreen(hwnd_, &expected);
    EXPECT_EQ(at.x, expected.x);
    EXPECT_EQ(at.y, expected.y);

    // The 3 here is the position of Save, which happens to equal its id. Once enabled, the same
    // answer that gave 0 above is passed through.
    ASSERT_TRUE(menu.EnableItem(3, true));
    EXPECT_EQ(menu.Track(10, 20, window_), 3u);
    ASSERT_TRUE(menu.EnableItem(3, false));
    ASSERT_TRUE(menu.CheckItem(0, false));
    answer = 1;
    EXPECT_EQ(menu.Track(10, 20, window_), 1u);
    EXPECT_FALSE(seen[0].checked);
    EXPECT_TRUE(seen[3].grayed);

    answer = 0; // dismissed
    EXPECT_EQ(menu.Track(10, 20, window_), 0u);
    EXPECT_EQ(menu.Track(10, 20, nullptr), 0u);
    // Position 1 is Import, so three items are left and position 5 is out of range.
    ASSERT_TRUE(menu.DeleteItem(1));
    EXPECT_FALSE(menu.DeleteItem(5));
    EXPECT_EQ(menu.GetItemCount(), 3);
}

TEST_F(PopupMenuTest, TheCaptureHolderHearsOfItsLossBeforeTheMenuShows) {
    if (X11Mode())
        GTEST_SKIP() << "answered by the memory display's script";
    RecLayer* layer = AddLayer("L", 0, 0, 300, 200);
    HfcGetMouse()->SetCapture(layer, window_);
    ASSERT_EQ(GetCapture(), hwnd_);
    Log().clear();
    auto* control = AddControl(layer, "C", 0, 0, 10, 10);
    // The holder changes from the layer to the control. The cast selects the HWND form, since a
    // bare nullptr would also fit a window pointer.
    HfcGetMouse()->SetCapture(control, static_cast<HWND>(nullptr));
    // Whatever the handover logged is dropped, so that the log at show time holds only what Track
    // causes.
    Log().clear();

    std::vector<Event> atShow;
    // Starts as the window's handle, so the null check below passes only if the hook ran and found
    // the capture gone.
    HWND captureAtShow = hwnd_;
    Win32Test::SetMenuHook([&](const std::vector<Win32Test::MenuItemView>&, POINT) {
        // Copied inside the hook, because a look at the log after Track could not tell whether the
        // loss was reported before or after the menu showed.
        atShow = Log();
        captureAtShow = GetCapture();
        return 5u;
    });
    CHfcPopupMenu menu;
    ASSERT_TRUE(menu.Create(false));
    ASSERT_TRUE(menu.InsertItem(0, 5, "Five", 0));
    EXPECT_EQ(menu.Track(1, 1, window_), 5u);
    ASSERT_EQ(atShow.size(), 1u);
    EXPECT_EQ(atShow[0].who, "C");
    EXPECT_EQ(atShow[0].what, "CaptureReleased");
    EXPECT_EQ(captureAtShow, nullptr);
    EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr);
}

// The X11 menu: a click on its second line chooses it, and while the menu
// waits another thread of the UI can take the guard.
TEST_F(PopupMenuTest, OnX11AClickChoosesAndTheMenuWaitsWithoutTheUiGuard) {
    if (!X11Mode())
        GTEST_SKIP() << "the X11 menu runs with DRUVE_TEST_DISPLAY=x11";
    const std::string display = std::getenv("DISPLAY");
    CHfcPopupMenu menu;
    ASSERT_TRUE(menu.Create(true));
    ASSERT_TRUE(menu.InsertItem(0, 1, "One", 0));
    ASSERT_TRUE(menu.InsertItem(1, 2, "Two & more", 0));
    ASSERT_TRUE(menu.InsertItem(2, 3, "Three", 0));
    std::atomic<bool> guardFree{false};
    // The clicking thread has to start first, since Track blocks this one until something is
    // chosen.
    druve_test::JoinedThread user([&] {
        ::Display* d = druve_test::OpenUserConnection(display);
        ASSERT_NE(d, nullptr);
        ::Window shown = 0;
        // The bound only guards against a hang: the menu may come late on a busy machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!shown && std::chrono::steady_clock::now() < end) {
            ::Window root, parent, *children = nullptr;
            unsigned n = 0;
            XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
            for (unsigned c = 0; c < n; ++c) {
                XWindowAttributes wa;
                // A menu window bypasses the window manager, hence override_redirect. The call
                // returns 0 for a window that vanished after the query, and that one is passed
                // over.
                if (XGetWindowAttributes(d, children[c], &wa) && wa.override_redirect &&
                    wa.map_state == IsViewable)
                    shown = children[c];
            }
            if (children)
                XFree(children);
            if (!shown)
                usleep(10000);
        }
        // The test thread took this guard before Track. If Track kept it while waiting, this
        // thread would block here and the click would never be sent.
        if (shown) {
            CHfcUiLock ui;
            guardFree = true;
        }
        XFontStruct* font = XLoadQueryFont(d, "fixed");
        const int row = font ? font->ascent + font->descent + 6 : 19;
        if (font)
            XFreeFont(d, font);
        for (int type : {MotionNotify, ButtonPress, ButtonRelease}) {
            XEvent ev{};
            ev.type = type;
            ev.xbutton.window = shown;
            ev.xbutton.x = 20;
            // The middle of the second line: with a row of 19 this is 2 + 19 + 9 = 30, and that
            // line spans 21 to 40.
            ev.xbutton.y = 2 + row + row / 2;
            ev.xbutton.button = Button1;
            ev.xbutton.same_screen = True;
            XSendEvent(d, shown, False,
                       type == MotionNotify  ? PointerMotionMask
                       : type == ButtonPress ? ButtonPressMask
                                             : ButtonReleaseMask,
                       &ev);
        }
        druve_test::CloseUserConnection(d);
    });
    UINT chosen;
    {
        // The inner scope gives the guard back before the join; otherwise a user thread still
        // waiting for it could never end.
        CHfcUiLock ui; // held as by the handler that shows the menu
        chosen = menu.Track(5, 5, window_);
    }
    user.join();
    EXPECT_EQ(chosen, 2u);
    EXPECT_TRUE(guardFree);
}

} // namespace
