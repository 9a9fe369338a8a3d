// Waits until every parameter change the simulated instrument has sent so
// far has reached the program edit section: PageTestHost::FromInstrument
// returns at once when the section already holds the value, while the
// message itself is still on its way and could land after the test's next
// edit. A change that always differs, sent last, arrives after all of them.
#pragma once

#include <gtest/gtest.h>

#include "PageTestHost.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace druve_test {

inline void SyncWithInstrument(PageTestHost& host) {
    constexpr int kMarker = 0x0C01; // a program parameter no page here depends on
    W35807::ISection* section = nullptr;
    if (W35807::ISoundSection* sound = host.Synth()->GetSoundSection(3))
        sound->FindSubSection(kMarker, &section);
    ASSERT_NE(section, nullptr);
    const int next = section->GetValue(kMarker) == 5 ? 6 : 5;
    ASSERT_TRUE(host.FromInstrument(kMarker, next, 3));
}

} // namespace druve_test
