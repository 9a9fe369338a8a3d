// The model under concurrent traffic: the simulated instrument reports over
// the real link (its input and notify threads) while other threads read and
// change the same data, as the UI and idle threads do. Run under the
// sanitizers, these show a half-built list, a freed bank or a torn record.
#include <atomic>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "JoinedThread.h"
#include "RemoteSynthFixture.h"
#include "datafiles/DataFileIO.h"
#include "midi/CRemoteMIDIImpl.h"
#include "model/CCategoryListImpl.h"
#include "model/CCombiPlaySectionImpl.h"
#include "model/CStringConverterEnumExBankSampleName.h"
#include "model/CategoryNames.h"
#include "model/ExpansionBankList.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"

namespace {

using namespace remotetest;
using namespace MemoryImageLayout;

class ConcurrencyLoopback : public ConnectedLoopback {
protected:
    ConcurrencyLoopback() : ConnectedLoopback(true) {}
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            Pump();
            if (done())
                return true;
            Sleep(10);
        }
        return false;
    }
    bool ModelHolds(std::uint32_t offset, const void* bytes, std::size_t size) {
        MemoryImageGuard lock(MemoryImageLock());
        return std::memcmp(synth->GetMemoryImage() + offset, bytes, size) == 0;
    }
    // Program n of the instrument's bank gets a name and a category.
    void SetInstrumentProgram(int bank, int n, const char* name, std::uint8_t category) {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        std::uint8_t* p = instrument.Memory().data() + SimulatedInstrument::kProgramOffset +
                          (bank * 128 + n) * SimulatedInstrument::kProgramSize;
        std::memcpy(p, name, std::strlen(name));
        p[kProgramCategoryOffset] = category;
    }
};

// Program bank dumps rebuild the category lists on the link's input thread
// while another thread walks them entry by entry, as the browser pages do.
TEST_F(ConcurrencyLoopback, CategoryListsStayWholeWhileBankDumpsArrive) {
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    druve_test::JoinedThread reader([&] {
        W35807::IBankList* lists = synth->GetCategoryList(2);
        while (!stop) {
            for (std::int32_t c = 0; c < lists->GetCount(); ++c) {
                auto* list = dynamic_cast<CCategoryListImpl*>(lists->GetBank(c));
                ASSERT_NE(list, nullptr);
                for (std::int32_t i = 0; i < list->GetCount(); ++i) {
                    SoundRef ref{};
                    list->GetIndex(&ref, i);
                    // An entry read after a rebuild shrank the list is no
                    // entry; any other entry names a real bank and number.
                    EXPECT_TRUE(ref == kNoSoundRef || (ref.bank < 16 && ref.number < 128));
                    list->GetSound(i);
                }
                ++reads;
            }
        }
    });
    reader.SetRelease([&] { stop = true; });
    // Bank A moves between categories from one dump to the next, so every
    // rebuild changes the lists' lengths.
    for (int round = 0; round < 6; ++round) {
        char name[32];
        std::snprintf(name, sizeof name, "ROUND %d", round);
        for (int n = 0; n < 128; ++n)
            SetInstrumentProgram(0, n, name, static_cast<std::uint8_t>((n + round) % 3));
        instrument.SendDumpOf(0x0F, 0, 0, 0);
        const std::uint32_t last = kProgramBanksOffset + 127 * kProgramSize;
        ASSERT_TRUE(PumpUntil([&] { return ModelHolds(last, name, std::strlen(name)); }));
    }
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    // The lists end as the last dump made them: program A000 has category
    // (0 + 5) % 3 = 2.
    SoundRef first{};
    GetSoundRefInCategory(&first, synth.get(), 2, 2, 0);
    EXPECT_EQ(first, (SoundRef{0, 0}));
}

// The UI thread synchronises the expansion banks again and again (each time
// the lists are cleared and the input thread adds the reported banks and
// items) while another thread reads banks, items and item names, as the
// oscillator and drum-kit rows do on the UI and idle threads.
TEST_F(ConcurrencyLoopback, ExpansionBankListsWhileTheyAreSynchronisedAgain) {
    // Three bank records of 46 bytes, then the item names.
    instrument.SetExpansionListLength(4 * 46);
    std::atomic<bool> stop{false};
    std::atomic<long> banksSeen{0};
    druve_test::JoinedThread reader([&] {
        ExpansionBankList** lists = synth->GetExpansionBankLists();
        while (!stop) {
            for (int l = 0; l < 2; ++l) {
                for (std::int32_t b = 0; b < lists[l]->GetCount(); ++b) {
                    ExpansionBank* bank = lists[l]->GetBank(b);
                    if (!bank)
                        continue;
                    ++banksSeen;
                    for (std::int32_t i = 0; i < bank->GetItemCount(); ++i) {
                        if (ExpansionItem* item = bank->GetItem(i)) {
                            EXPECT_EQ(std::strlen(item->GetName()), 24u);
                        }
                    }
                    CStringConverterEnumExBankSampleName* names = bank->GetConverter();
                    ASSERT_NE(names, nullptr);
                    names->ItemText(0);
                    // A bank held across a new synchronisation stays readable.
                    std::this_thread::yield();
                    EXPECT_GE(bank->GetId(), 0);
                    EXPECT_NE(bank->GetName(), nullptr);
                }
            }
        }
    });
    reader.SetRelease([&] { stop = true; });
    // The item names this instrument sends are shorter than its banks
    // announce, so each synchronisation ends with the item lists refused:
    // the banks stay, without items, until the next one clears them.
    for (int round = 0; round < 8; ++round)
        synth->SyncPCMOptionInfo();
    EXPECT_EQ(synth->GetExpansionBankLists()[0]->GetCount(), 3);
    stop = true;
    reader.join();
    Pump();
}

// Answers nobody waits for any more (bank information and expansion bank
// lists that come late, after their request gave up) reach the link's input
// thread while the UI thread synchronises the option information again and
// again: the input thread reads and writes the record of the reply expected
// while the synchronisation writes it between its requests.
TEST_F(ConcurrencyLoopback, LateOptionAnswersWhileTheOptionsAreSynchronised) {
    instrument.SetExpansionListLength(4 * 46);
    std::atomic<bool> stop{false};
    std::atomic<int> late{0};
    druve_test::JoinedThread instrumentSide([&] {
        while (!stop) {
            const std::size_t sent = instrument.RepliesSent();
            instrument.SendDumpOf(0x13, 0, 0, 0);
            instrument.SendDumpOf(0x14, late % 4 < 2 ? 0x40 : 0, 0, 0);
            // One pair at a time, as fast as the instrument sends them.
            if (!instrument.WaitForRepliesSent(sent + 2, 60000))
                break;
            late += 2;
        }
    });
    instrumentSide.SetRelease([&] { stop = true; });
    for (int round = 0; round < 8; ++round)
        synth->SyncPCMOptionInfo();
    stop = true;
    instrumentSide.join();
    EXPECT_GT(late.load(), 0);
    // The lists stay readable whatever the late answers did to them.
    ExpansionBankList** lists = synth->GetExpansionBankLists();
    for (int l = 0; l < 2; ++l)
        for (std::int32_t b = 0; b < lists[l]->GetCount(); ++b)
            if (ExpansionBank* bank = lists[l]->GetBank(b)) {
                EXPECT_GE(bank->GetId(), 0);
            }
    Pump();
}

// A parameter the instrument reports while a load is being sent to it is
// applied after the load: the model ends as the instrument is, not as the
// file was.
TEST_F(ConcurrencyLoopback, AReportDuringALoadIsAppliedAfterIt) {
    std::vector<std::uint8_t> image(synth->GetMemoryImage(), synth->GetMemoryImage() + kSize);
    DataFileTarget source;
    source.type = 1;
    source.image = image.data();
    static_cast<CRTCSectionImpl*>(synth->GetRTCSection())->GetKnobState(source.knobState);
    std::ostringstream out(std::ios_base::binary);
    ASSERT_TRUE(SaveDataFile(out, 0, source));

    // The link's output takes nothing after the load's first messages (all
    // sound off, the mode request, the first mode change): the load is held
    // there until the instrument has queued its report, then goes on. The
    // report leaves before the instrument's answers to the load's later mode
    // changes, which the load waits for, so it lands during the load. A held
    // piece waits far longer than the port is held.
    auto* impl = dynamic_cast<CRemoteMIDIImpl*>(link);
    ASSERT_NE(impl, nullptr);
    impl->SetPieceTimeoutMs(60000);
    constexpr int kHeldAfter = 3;
    const std::size_t start = instrument.Received().size();
    const int port = instrument.OutputToken();
    std::atomic<bool> loaded{false};
    druve_test::JoinedThread instrumentSide(
        [&] {
            // Once the load has begun to send, a knob turned on the instrument.
            const bool held = instrument.WaitForReceived(start + kHeldAfter, 60000);
            const std::size_t replies = instrument.RepliesSent();
            if (held) {
                instrument.SendParameterChange(2, 0x0600, 12345);
                EXPECT_FALSE(loaded.load()) << "the report came after the load";
            }
            WinMMLoopback::SetStalled(port, false);
            ASSERT_TRUE(held) << "the load sent fewer than " << kHeldAfter << " messages";
            ASSERT_TRUE(instrument.WaitForRepliesSent(replies + 1, 60000));
        },
        [&] { WinMMLoopback::SetStalled(port, false); });
    WinMMLoopback::SetStalledAfter(port, kHeldAfter);
    std::istringstream in(out.str(), std::ios_base::binary);
    LoadedItemSet items;
    const bool loadedOk = synth->LoadFromStream(in, 0, false, false, &items);
    loaded = true;
    instrumentSide.join();
    ASSERT_TRUE(loadedOk);
    EXPECT_TRUE(PumpUntil([&] { return synth->GetTempo() == 12345; }));
    EXPECT_EQ(synth->GetTempo(), 12345);
}

// One effect-type change made on screen and one reported by the instrument,
// on the same slot at the same time: the slot ends bound to the type its
// record's type byte holds.
TEST_F(ConcurrencyLoopback, TwoEffectTypeChangesAtOnceLeaveTheSlotAsItsTypeByteSays) {
    auto* combi = dynamic_cast<CCombiPlaySectionImpl*>(synth->GetSoundSection(0));
    ASSERT_NE(combi, nullptr);
    constexpr std::int32_t kInsertType1 = 0x1900;
    constexpr int kRounds = 4000;
    int disagreements = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::int32_t a = 1 + round % 60, b = 61 + round % 60;
        std::atomic<int> ready{0};
        druve_test::JoinedThread instrumentSide([&] {
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            // As the link's notify thread applies a report.
            synth->OnParameterChange(link, 0, kInsertType1, b);
        });
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        combi->SetValueEx(kInsertType1, a, kWriteNotify, kOriginLocal);
        instrumentSide.join();
        if (combi->Slot(0).GetEffectType() != combi->GetValue(kInsertType1))
            ++disagreements;
        if (round % 100 == 0)
            Pump();
    }
    EXPECT_EQ(disagreements, 0);
    Pump();
}

} // namespace
