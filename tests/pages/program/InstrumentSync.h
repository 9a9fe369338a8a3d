// Waiting for the simulated instrument in page tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PageTestHost.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace druve_test {

// Sees whether one parameter's change was notified.
class MarkerSink : public W35807::ISectionSink {
public:
    explicit MarkerSink(int id) : m_id(id) {}
    void OnSectionChanged(W35807::ISection*) override {}
    void OnParamInfoChanged(W35807::ISection*, std::int32_t) override {}
    void OnParamValueChanged(W35807::ISection*, std::int32_t id) override {
        if (id == m_id)
            seen = true;
    }
    bool seen = false;

private:
    int m_id;
};

// Waits until every parameter change the instrument has sent so far has
// reached the program edit section and its sinks were told:
// PageTestHost::FromInstrument returns once the section holds a value (at
// once when it held it already), while the message, or the notification the
// section posts after storing it, can still be on its way. The section
// notifies in order, so once a marker change sent last has been notified,
// everything before it has been.
inline void SyncWithInstrument(PageTestHost& host) {
    constexpr int kMarker = 0x0C01; // a program parameter no page here depends on
    W35807::ISection* section = nullptr;
    if (W35807::ISoundSection* sound = host.Synth()->GetSoundSection(3))
        sound->FindSubSection(kMarker, &section);
    ASSERT_NE(section, nullptr);
    MarkerSink marker(kMarker);
    section->AddSink(&marker);
    host.instrument.SendParameterChange(3, kMarker, section->GetValue(kMarker) == 5 ? 6 : 5);
    // A minute at least: only a lost message uses it up.
    for (int i = 0; i < 60000 && !marker.seen; ++i) {
        host.Pump();
        Sleep(1);
    }
    section->RemoveSink(&marker);
    ASSERT_TRUE(marker.seen);
}

// A change of a program edit parameter from the instrument, notified
// before it returns.
inline void FromInstrumentNotified(PageTestHost& host, int id, int value) {
    ASSERT_TRUE(host.FromInstrument(id, value, 3)) << id;
    SyncWithInstrument(host);
}

// The values the instrument received for one parameter since the last
// ClearSent, once at least `atLeast` of them have arrived (the link sends
// from its own thread); what has arrived when the bound runs out otherwise.
inline std::vector<int> SentValuesFor(PageTestHost& host, int id, std::size_t atLeast) {
    std::vector<int> out;
    // Wall time, generous for a loaded machine; only a lost message uses it up.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() <= end) {
        out.clear();
        for (const PageTestHost::ParamChange& c : host.Sent())
            if (c.id == id)
                out.push_back(c.value);
        if (out.size() >= atLeast)
            break;
        host.Pump();
        Sleep(1);
    }
    return out;
}

} // namespace druve_test
