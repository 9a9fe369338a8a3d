// Changes from the instrument applied on one thread while another thread
// fills rows and reads values of the same program and its effect slots: row
// fills only read, and every field access is whole.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FakeHostProxy.h"
#include "model/CProgEditSectionImpl.h"
#include "model/CProgPlaySectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/ExpansionBankList.h"
#include "model/MemoryImage.h"

namespace {

TEST(ProgramSectionsThreads, RemoteChangesWhileRowsAreRead) {
    druve_test::FakeHostProxy host(MemoryImageLayout::kSize);
    CRTCSectionImpl rtc;
    CProgPlaySectionImpl play;
    CProgEditSectionImpl edit;
    ExpansionBankList banks;
    rtc.Init(&host, &play, &edit, nullptr, nullptr, nullptr);
    play.Init(&host, &rtc, &edit, host.image.data());
    edit.Init(&host, &rtc, &play, host.image.data(), &banks);
    host.image[MemoryImageLayout::kCurrentProgramOffset + 1288 + 92] = 1;

    std::atomic<bool> done{false};
    std::thread notify([&] {
        for (int i = 0; i < 200; ++i) {
            edit.ApplyRemoteParamChange(0x0000, i % 3, kOriginRemote);
            edit.ApplyRemoteParamChange(0x0302, 140 + i % 13, kOriginRemote);
            play.ApplyRemoteParamChange(0x0A00 + i % 5, i % 135, kOriginRemote);
            play.ApplyRemoteParamChange(0x1303, i % 14, kOriginRemote);
        }
        done = true;
    });
    // The effect slots too: their types change on the notify thread, and a
    // row must come from one binding (table, default block, type) as a whole.
    W35807::ISection* const sections[] = {&play,          &edit.Oscillator(), play.GetIFX1(),
                                          play.GetIFX2(), play.GetIFX3(),     play.GetIFX4(),
                                          play.GetIFX5(), play.GetMFX1(),     play.GetMFX2()};
    while (!done) {
        for (W35807::ISection* section : sections) {
            for (std::int32_t i = 0; i < section->GetParamCount(); i += 7) {
                ParamInfo row{};
                section->GetParamInfoByIndex(i, row);
                if (row.id != -1)
                    section->GetValue(row.id);
            }
        }
    }
    notify.join();
    host.Pump();
    const std::int32_t kit = edit.GetValue(0x0302);
    EXPECT_TRUE(kit >= 0 && kit <= 999);
}

} // namespace
