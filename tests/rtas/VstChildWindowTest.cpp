// The child window for a module's editor and its shared class registration.
#include <gtest/gtest.h>

#include "VstChildWindow.h"

namespace {

// Gives each test a real top-level parent window in which VstChildWindow objects create and
// destroy their children. The window class "vstwindow" is shared by these objects and counted, so
// the tests follow RegistrationCount and the class itself through creating, closing, closing twice
// and failing. A test's local windows are destructed before TearDown runs, so the checks there
// also cover what the destructors gave back.
class ChildWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &DefWindowProcA;
        wc.lpszClassName = "rtas_test_parent";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "rtas_test_parent", "host", WS_OVERLAPPED, 0, 0, 800, 600,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        // The parent goes first, since a class cannot be unregistered while a window of it still
        // exists.
        DestroyWindow(parent);
        UnregisterClassA("rtas_test_parent", nullptr);
        EXPECT_EQ(VstChildWindow::RegistrationCount(), 0);
        EXPECT_FALSE(ClassRegistered());
    }
    static bool ClassRegistered() { return GetClassInfoA(nullptr, "vstwindow", nullptr) != FALSE; }

    HWND parent = nullptr;
};

TEST_F(ChildWindow, CreatesAVisibleChildAndRegistersTheClassOnce) {
    VstChildWindow window;
    EXPECT_FALSE(ClassRegistered()) << "nothing is registered before the first Create";
    ASSERT_TRUE(window.Create(parent, 10, 20, 400, 300));
    EXPECT_TRUE(ClassRegistered());
    EXPECT_EQ(GetParent(window.GetHandle()), parent);
    EXPECT_TRUE(IsWindowVisible(window.GetHandle()));
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, "vstwindow", &wc));
    EXPECT_EQ(wc.style, 0x3u);
    EXPECT_EQ(wc.hbrBackground, nullptr);
    int x, y, w, h;
    window.GetPlacement(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 20, 400, 300}));
    RECT client{};
    ASSERT_TRUE(GetClientRect(window.GetHandle(), &client));
    // The client area is as large as the size asked for, so no border or caption takes space from
    // the editor.
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    // The background is never erased: the editor paints all of it.
    EXPECT_EQ(SendMessageA(window.GetHandle(), 0x0014 /* erase background */, 0, 0), 1);
}

TEST_F(ChildWindow, MoveKeepsThePlacementAndNothingHappensWithoutAWindow) {
    VstChildWindow window;
    // With no window yet, Move must not even remember its numbers: GetPlacement below reports
    // zeros, not 1, 2, 3, 4.
    window.Move(1, 2, 3, 4);
    window.Redraw(0, 0, 10, 10);
    // Starting at -1 shows that GetPlacement writes zeros itself and does not merely leave its
    // outputs alone.
    int x = -1, y = -1, w = -1, h = -1;
    window.GetPlacement(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(window.Create(parent, 0, 0, 100, 100));
    window.Move(-5, 7, 640, 480);
    window.GetPlacement(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{-5, 7, 640, 480}));
    RECT client{};
    ASSERT_TRUE(GetClientRect(window.GetHandle(), &client));
    EXPECT_EQ(client.right, 640);
    window.Redraw(0, 0, 10, 10);
    window.Destroy();
    EXPECT_EQ(window.GetHandle(), nullptr);
}

TEST_F(ChildWindow, TwoEditorsOpenAtOnceAndBothClosedLeaveTheClassUnregistered) {
    VstChildWindow first, second;
    ASSERT_TRUE(first.Create(parent, 0, 0, 100, 100));
    ASSERT_TRUE(second.Create(parent, 0, 0, 100, 100));
    EXPECT_EQ(VstChildWindow::RegistrationCount(), 2);
    // The count falls from 2 to 1 here, so the class has to stay for the second window.
    first.Destroy();
    EXPECT_TRUE(ClassRegistered());
    second.Destroy();
    EXPECT_FALSE(ClassRegistered());
}

TEST_F(ChildWindow, ASecondDestroyDoesNotTakeTheClassFromAnotherLiveWindow) {
    // Declared outside the inner block so that it outlives the first window's destructor.
    VstChildWindow second;
    {
        VstChildWindow first;
        ASSERT_TRUE(first.Create(parent, 0, 0, 100, 100));
        ASSERT_TRUE(second.Create(parent, 0, 0, 100, 100));
        first.Destroy();
        // The destructor destroys again.
    }
    // Two creates and one effective destroy leave 1. Had the destructor counted down again, the
    // count would be 0 and the class would be withdrawn while this window still uses it.
    EXPECT_EQ(VstChildWindow::RegistrationCount(), 1);
    EXPECT_TRUE(ClassRegistered());
    EXPECT_TRUE(IsWindow(second.GetHandle()));
    second.Destroy();
}

TEST_F(ChildWindow, ReopeningCreatesANewWindow) {
    VstChildWindow window;
    ASSERT_TRUE(window.Create(parent, 0, 0, 100, 100));
    // Saved now because GetHandle answers null once the window is destroyed.
    HWND firstHandle = window.GetHandle();
    window.Destroy();
    EXPECT_FALSE(IsWindow(firstHandle));
    ASSERT_TRUE(window.Create(parent, 0, 0, 100, 100));
    EXPECT_TRUE(IsWindow(window.GetHandle()));
    EXPECT_EQ(VstChildWindow::RegistrationCount(), 1);
}

TEST_F(ChildWindow, AFailedCreateLeavesNoWindowAndNoRegistration) {
    VstChildWindow window;
    // A handle whose window is already destroyed is an invalid parent, which makes creating the
    // child fail.
    HWND gone = CreateWindowExA(0, "rtas_test_parent", "gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(window.Create(gone, 0, 0, 100, 100));
    EXPECT_EQ(window.GetHandle(), nullptr);
    // Whatever Create did about the class before it failed must be undone, or the count would
    // never return to 0.
    EXPECT_EQ(VstChildWindow::RegistrationCount(), 0);
    EXPECT_FALSE(ClassRegistered());
}

} // namespace
