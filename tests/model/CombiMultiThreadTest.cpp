// Changes received from the instrument land on the MIDI link's notify thread
// while the UI thread reads the same combination and multi: every field stays
// whole and every notification still arrives on the UI thread.
#include <gtest/gtest.h>

#include <thread>

#include "FakeHostProxy.h"
#include "model/CCombiPlaySectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/MemoryImage.h"
#include "win32/Win32.h"

namespace {

TEST(CombiMultiThreads, RemoteChangesWhileTheUiThreadReads) {
    druve_test::FakeHostProxy host(MemoryImageLayout::kSize);
    CRTCSectionImpl rtc;
    CCombiPlaySectionImpl combi;
    CMultiSectionImpl multi;
    // The RTC section is given both play sections and each of them is given the RTC section, and
    // both work on the one image in the host.
    rtc.Init(&host, nullptr, nullptr, &combi, &multi, nullptr);
    combi.Init(&host, &rtc, host.image.data(), nullptr, nullptr);
    multi.Init(&host, &rtc, host.image.data(), nullptr, nullptr, nullptr);
    druve_test::RecordingSink sink;
    combi.AddSink(&sink);
    const unsigned long ui = GetCurrentThreadId();

    constexpr int kRounds = 300;
    std::thread notify([&] {
        for (int i = 0; i < kRounds; ++i) {
            combi.ApplyRemoteParamChange(0x0200, 4000 + i, kOriginRemote);
            combi.ApplyRemoteParamChange(0x0905, i % 128, kOriginRemote);
            combi.ApplyRemoteParamChange(0x092F, i % 13, kOriginRemote);
            multi.ApplyRemoteParamChange(0x2301, 5000 + i, kOriginRemote);
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        const std::int32_t tempo = combi.GetValue(0x0200);
        // Either no change has landed yet and the tempo is still 0, or it is one of the values
        // written, 4000 to 4299. A torn read would fall outside that range.
        EXPECT_TRUE(tempo == 0 || (tempo >= 4000 && tempo < 4000 + kRounds)) << tempo;
        ParamInfo row{};
        combi.GetTimbreList()->Get(0)->GetParamInfo(0x0930, row);
        multi.GetValue(0x2301);
        static_cast<CTimbreStdSectionImpl*>(combi.GetTimbreList()->Get(0))
            ->IsControllerEnabled(i % 96);
    }
    notify.join();
    // Joining first means every change has been applied before this one call delivers what is
    // still queued, on this thread.
    host.Pump();

    EXPECT_EQ(combi.GetValue(0x0200), 4000 + kRounds - 1);
    EXPECT_EQ(multi.GetValue(0x2301), 5000 + kRounds - 1);
    // Parameter 0x0100 must read the same tempo as 0x2301, here 5299 after the last round.
    EXPECT_EQ(multi.GetValue(0x0100), 5000 + kRounds - 1);
    // One event of kind 3 per round, although each round applies three changes to the combination.
    EXPECT_EQ(sink.Count(3), static_cast<std::size_t>(kRounds));
    for (const auto& e : sink.events)
        EXPECT_EQ(e.thread, ui);
    // The sink is declared after the section and destroyed before it, so it is detached here.
    combi.RemoveSink(&sink);
}

} // namespace
