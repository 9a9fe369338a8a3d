// The big sound browser on the real synthesizer connected to the simulated
// instrument: every clicked program reaches the instrument, Cancel brings
// the earlier one back, OK keeps the last; and the page as drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "browsers/BigBlueBrowserLayer.h"
#include "browsers/BlueBrowserData.h"
#include "controls/CZOVCtrlList.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcListItem.h"
#include "hfc/ImageCache.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace druve_test {
namespace {

// Joins the page, its shared state and the started host. The shared state reads its time from the
// member now, so tests move that time by hand while messages to the instrument take real time.
class BigBrowserLoopbackTest : public ::testing::Test {
protected:
    // Where the page sits in the host window; ClickAt adds it, so its callers pass page
    // coordinates.
    static constexpr int kX = 3, kY = 100;

    void SetUp() override {
        ASSERT_TRUE(host.Start());
        data = std::make_unique<BlueBrowserData>(host.Synth(), [this] { return now; });
        host.Synth()->AddSink(data.get());
    }
    // Order matters: the page holds a raw pointer to the shared state, so it goes first. The state
    // is then taken off the synthesizer before it is destroyed, and the host that provides the
    // synthesizer stops last.
    void TearDown() override {
        Close();
        host.Synth()->RemoveSink(data.get());
        data.reset();
        host.Stop();
    }
    BigBlueBrowserLayer* Open() {
        CHfcUiLock ui;
        // -1 asks for no particular category, so the list is not narrowed to one.
        data->requestedCategory = -1;
        auto* b = new BigBlueBrowserLayer(host.Synth(), data.get(), "");
        if (ImageCache* cache = GetImageCache())
            b->SetBackgroundImage(cache->GetImage("Background_BlueBrowser_Large"));
        // A page that could not be created is deleted here and never becomes a view of the shared
        // state.
        if (!b->Create(kX, kY, 816, 417, host.Window())) {
            delete b;
            return nullptr;
        }
        data->AddView(b);
        b->Show(false);
        b->SetDirty(true);
        b->Activate();
        browser = b;
        return b;
    }
    // Does nothing when no page is open, so TearDown can call it after a test has closed the page
    // itself.
    void Close() {
        if (!browser)
            return;
        CHfcUiLock ui;
        browser->Destroy();
        delete browser;
        browser = nullptr;
        // Done under the same lock as the delete, so ProcessEvents, which Idle runs under that
        // lock, cannot meet a view that is gone.
        data->ClearViews();
    }
    void Idle() {
        host.Pump();
        {
            CHfcUiLock ui;
            data->ProcessEvents();
        }
        host.Tick();
        host.Settle();
    }
    void ClickAt(int x, int y) {
        // Moves the simulated clock on so that successive clicks are not close together in time.
        Win32Test::AdvanceClock(2000);
        Win32Test::Click(host.Hwnd(), kX + x, kY + y);
        host.Pump();
        host.Settle();
    }
    // Clicks an entry and waits until the instrument got what it sent.
    void ClickEntry(int index) {
        CZOVCtrlList* list = browser->GetList();
        HfcPoint p{};
        list->GetCellOriginByCell(p, list->ItemToCell(index));
        // Counted before the click; a program change that arrived at once would otherwise be taken
        // for an old one and waited for again.
        const int before = ProgramChanges();
        ClickAt(p.x + 30, p.y + 5);
        // Wall time, generous for a loaded machine; only a lost message uses it up.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Each wait ends at the next message of whatever kind, then the program changes are
        // counted anew. Running out of time reports nothing here; the caller's check of the number
        // does.
        while (ProgramChanges() == before && std::chrono::steady_clock::now() <= end)
            host.instrument.WaitForReceived(host.instrument.Received().size() + 1, 10);
    }
    int ProgramChanges() {
        int n = 0;
        // A MIDI program change has two bytes, and its status byte runs from 0xC0 to 0xCF with the
        // channel in the low half, so the channel is masked off.
        for (const auto& m : host.instrument.Received())
            n += m.size() == 2 && (m[0] & 0xF0) == 0xC0;
        return n;
    }
    // The program number of the last program change the instrument got; -1 none.
    int LastProgramChange() {
        int number = -1;
        for (const auto& m : host.instrument.Received())
            if (m.size() == 2 && (m[0] & 0xF0) == 0xC0)
                number = m[1];
        return number;
    }
    SoundRef Current() {
        SoundRef r = kNoSoundRef;
        host.Synth()->GetCurrentSound(&r);
        return r;
    }
    SoundRef RefOfEntry(int index) {
        // An item id is bank times 256 plus number: 1027 means bank 4, number 3.
        const int id = browser->GetList()->GetItem(index)->itemData;
        return SoundRef{static_cast<std::uint8_t>(id / 256), static_cast<std::uint8_t>(id % 256)};
    }

    PageTestHost host;
    std::unique_ptr<BlueBrowserData> data;
    BigBlueBrowserLayer* browser = nullptr;
    std::uint32_t now = 100000;
};

TEST_F(BigBrowserLoopbackTest, ClickedProgramsReachTheInstrumentCancelRestoresOkKeeps) {
    ASSERT_EQ(host.Synth()->GetMode(), 2);
    const SoundRef before = Current();
    ASSERT_NE(Open(), nullptr);
    Idle();
    // Makes sure that the entries clicked below, up to index 30, exist.
    ASSERT_GT(browser->GetList()->GetCount(), 300);
    EXPECT_FALSE(host.Screenshot("druve_big_browser").empty());

    ClickEntry(3);
    EXPECT_TRUE(host.Synth()->IsBrowsing());
    EXPECT_EQ(LastProgramChange(), RefOfEntry(3).number);
    // Exceeds the 200 ms spacing of selections, so the next click is sent at once and not held
    // back.
    now += 300;
    ClickEntry(30);
    EXPECT_EQ(LastProgramChange(), RefOfEntry(30).number);
    // The program change carries only the number, so the bank is checked through the synthesizer.
    EXPECT_EQ(Current(), RefOfEntry(30));
    Idle();
    EXPECT_FALSE(host.Screenshot("druve_big_browser_selected").empty());
    ClickAt(49 + 20, 385 + 8); // Cancel
    EXPECT_FALSE(host.Synth()->IsBrowsing());
    EXPECT_EQ(Current(), before);
    Close();

    ASSERT_NE(Open(), nullptr);
    Idle();
    now += 300;
    ClickEntry(5);
    now += 300;
    ClickEntry(7);
    const SoundRef chosen = RefOfEntry(7);
    now += 300;
    ClickAt(140 + 20, 385 + 8); // OK
    Idle();
    EXPECT_FALSE(host.Synth()->IsBrowsing());
    EXPECT_EQ(Current(), chosen);
    EXPECT_EQ(LastProgramChange(), chosen.number);
}

} // namespace
} // namespace druve_test
