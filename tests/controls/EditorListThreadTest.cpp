// The editor list shared by the window thread, which handles keys, and an
// idle thread that scrolls and draws it: every list operation holds the UI
// guard of its own, so the two never touch the items at once.
#include "hfc/FrameworkFixture.h"

#include <atomic>
#include <thread>

#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlList.h"
#include "hfc/HfcFont.h"
#include "hfc/HfcTestSupport.h"

using namespace hfctest;

namespace {

// Carries out the selection requests the list raises and counts every event, so the test can tell
// that key handling reached the listener.
class Granting : public CHfcControlListener {
public:
    bool OnControlListEvent(CHfcControl*, int code, int value, void* p) override {
        // Value 1 selects the item and any other value deselects it; p is checked first because it
        // is dereferenced.
        if (code == kHfcListSelectRequest && p)
            static_cast<CHfcListItem*>(p)->SetSelected(value == 1);
        ++events;
        return false;
    }
    int events = 0; // window thread only
};

TEST_F(FrameworkTest, KeysAndIdleDrawingShareTheEditorListUnderTheGuard) {
    CHfcBmp strip;
    strip.Create(9, 1280);
    FillBitmap(strip, Px{255, 255, 255, 255});
    HfcFont font{};
    font.glyphStrip = &strip;
    for (int k = 0; k < 128; ++k)
        font.glyphWidths[k] = font.advanceWidths[k] = 7;
    font.cellHeight = font.textHeight = 10;

    RecLayer* layer = AddLayer("layer", 0, 0, 300, 200);
    ZOVCtrlListParam p;
    p.list.x = 10;
    p.list.y = 10;
    p.list.width = 160;
    p.list.height = 60;
    p.list.columns = 2;
    p.list.rows = 3;
    p.list.font = &strip;
    p.useFont = true;
    p.font = &font;
    p.textColour = 0xFFFFFFFF;
    CZOVCtrlList list;
    ASSERT_TRUE(list.Setup(&p, 1, 0));
    Granting listener;
    list.SetListener(&listener);
    list.Show(false);
    layer->AddControl(&list, false);
    // Forty entries far exceed the 2 x 3 cells, so walking indices 0 to 39 has to scroll.
    for (int i = 0; i < 40; ++i)
        list.AddItem()->SetText("entry");
    ASSERT_TRUE(list.SetKeyFocus(0));

    std::atomic<bool> stop{false};
    std::atomic<int> steps{0};
    std::thread idle([&] {
        int i = 0;
        while (!stop.load()) {
            // The increment happens here, so the first pass shows item 0 and then updates cell 1.
            list.EnsureVisible(i++ % 40, 0);
            list.UpdateCell(i % 6, true, false);
            list.Update(false, false);
            ++steps;
            std::this_thread::yield();
        }
    });
    // At least 200 keystrokes, and more until the idle thread has made 50 passes, so a late thread
    // start still gives overlap.
    for (int i = 0; i < 200 || steps.load() < 50; ++i) {
        // Direction flips every 30 strokes: 0 to 29 go down, 30 to 59 up.
        const UINT vk = (i / 30) % 2 ? VK_UP : VK_DOWN;
        Win32Test::KeyDown(vk);
        Win32Test::KeyUp(vk);
        Pump();
    }
    stop = true;
    // The thread uses locals by reference, so it must end before they do.
    idle.join();
    Pump();
    EXPECT_GT(listener.events, 0);
    EXPECT_GE(list.GetSelectedIndex(), 0);
    EXPECT_FALSE(CHfcUiLock::IsHeld());
    // The layer was given the address of a local, so the list is removed before it goes out of
    // scope.
    layer->RemoveControl(&list, false);
}

} // namespace
