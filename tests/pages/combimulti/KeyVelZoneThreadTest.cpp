// Note-ons from the host (the editor's idle thread) and from the instrument
// (the UI thread, with the instrument's parameter changes) reach the key and
// velocity zone page together: the fields being typed into, the flashes and
// the bars stay consistent, and the sanitizer sees no race.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/CZOVCtrlFlash.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcMouse.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/combimulti/CombiMultiKeyVelZoneLayer.h"

namespace {

using druve_test::PageTestHost;

TEST(KeyVelZoneThreadTest, HostAndInstrumentNotesTogether) {
    PageTestHost host;
    ASSERT_TRUE(host.Start());
    host.synth->OnModeChange(host.link, 0);
    host.Pump();
    auto* page = host.Open<CombiKeyVelZoneLayer>(host.Synth());
    ASSERT_NE(page, nullptr);
    auto* field = dynamic_cast<CHfcCtrlCharEditText*>(
        page->FindControl(page->GetTimbreParamBase(0) + CombiMultiKeyVelZoneLayer::kTopKey, 0));
    ASSERT_NE(field, nullptr);
    {
        CHfcUiLock ui;
        field->OnLButtonDblClk(HfcGetMouse(), 2, 2, 0);
    }

    std::atomic<bool> stop{false};
    std::atomic<int> hostNotes{0};
    // The editor's idle thread drains the host's MIDI into the page.
    std::thread idle([&] {
        for (int i = 0; !stop.load() && i < 400; ++i) {
            page->OnMIDIMessage(0x90, static_cast<std::uint8_t>(36 + i % 48), 100);
            hostNotes.fetch_add(1);
        }
    });
    // Meanwhile the UI thread delivers the instrument's notes and changes,
    // and ticks the page.
    const int topKey = page->GetTimbreParamBase(3) + CombiMultiKeyVelZoneLayer::kTopKey;
    for (int i = 0; i < 40; ++i) {
        const std::uint8_t note[4] = {0x91, static_cast<std::uint8_t>(40 + i), 64, 3};
        page->OnSynthMIDI(host.Synth(), note, 3);
        const bool arrived = host.FromInstrument(topKey, 100 + i % 20, 0);
        EXPECT_TRUE(arrived);
        if (!arrived)
            break;
        host.Tick();
    }
    stop.store(true);
    idle.join();
    host.Tick();
    EXPECT_GT(hostNotes.load(), 0);
    EXPECT_TRUE(field->IsEditing());
    EXPECT_NE(std::string(field->GetText()), "");
    EXPECT_EQ(page->KeyZoneBar(3)->State().zoneTop, 100 + 39 % 20);
    host.Stop();
}

} // namespace
