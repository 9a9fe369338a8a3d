// All data both ways between the model and the simulated instrument over the
// real link: receive all, change the instrument, transmit all, and the two
// memories agree byte for byte; a load while connected reaches the
// instrument too.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "RemoteSynthFixture.h"
#include "base/IAsyncDispatch.h"
#include "base/IAsyncProgressUI.h"
#include "datafiles/DataFileIO.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace remotetest;
using namespace MemoryImageLayout;

// A song's tempo travels in its header, not in its multi: the model takes it
// from there (within the tempo's range), and this instrument answers headers
// it was never sent with zeros. The two tempo bytes of every multi are left
// out of the comparison.
constexpr std::uint32_t kTempoByte = 1236;

struct Region {
    const char* name;
    std::uint32_t offset;
    std::uint32_t size;
};

// What the bulk transfers carry, in the instrument's layout. Song entries
// carry their 1980-byte multi; the four bytes behind it are the editor's own.
std::vector<Region> TransferredRegions() {
    std::vector<Region> regions = {
        {"global", kGlobalOffset, kGlobalSize},
        {"drum kits", kDrumKitsOffset, kDrumKitsSize},
        {"arpeggio patterns", kArpPatternsOffset, kArpPatternsSize},
        {"program banks", kProgramBanksOffset, kProgramBanksSize},
        {"combination banks", kCombiBanksOffset, kCombiBanksSize},
        {"current program", kCurrentProgramOffset, kProgramSize},
        {"current combination", kCurrentCombiOffset, kCombiSize},
        {"current multi", kCurrentMultiOffset, kMultiSize},
    };
    for (std::uint32_t e = 0; e < kSeqEntryCount; ++e)
        regions.push_back({"song", kSeqEntriesOffset + e * kSeqEntrySize, kMultiSize});
    return regions;
}

class TransferLoopback : public ConnectedLoopback {
protected:
    TransferLoopback() : ConnectedLoopback(true) {}
    // Regions where the model and the instrument differ.
    std::vector<std::string> Differences() {
        std::vector<std::string> out;
        std::lock_guard<std::mutex> instrumentLock(instrument.MemoryMutex());
        MemoryImageGuard lock(MemoryImageLock());
        const std::uint8_t* model = synth->GetMemoryImage();
        const std::uint8_t* theirs = instrument.Memory().data();
        for (const Region& r : TransferredRegions())
            for (std::uint32_t i = 0; i < r.size; ++i)
                if (model[r.offset + i] != theirs[r.offset + i] &&
                    !(r.size == kMultiSize && (i == kTempoByte || i == kTempoByte + 1))) {
                    out.push_back(std::string(r.name) + " at " + std::to_string(r.offset) + "+" +
                                  std::to_string(i));
                    break;
                }
        return out;
    }
    void ChangeInstrument(std::uint32_t offset, std::uint8_t value) {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        instrument.Memory()[offset] = value;
    }
};

TEST_F(TransferLoopback, ReceiveAllThenTransmitAllLeavesBothMemoriesAlike) {
    std::int32_t code = -1;
    ASSERT_EQ(synth->ReceiveAll("Receiving...", &code, false), kRemoteOk);
    EXPECT_EQ(code, 0);
    Pump();
    EXPECT_EQ(Differences(), std::vector<std::string>{});

    // The instrument changes; the model brings it back.
    ChangeInstrument(kGlobalOffset + 100, 0x11);
    ChangeInstrument(kDrumKitsOffset + 40 * kDrumKitSize + 7, 0x22);
    ChangeInstrument(kArpPatternsOffset + 1000 * kArpPatternSize, 0x33);
    ChangeInstrument(kProgramBanksOffset + 3 * kProgramBankSize + 500, 0x44);
    ChangeInstrument(kCombiBanksOffset + 2 * kCombiBankSize + 77, 0x55);
    ChangeInstrument(kSeqEntriesOffset + 90 * kSeqEntrySize + 3, 0x66);
    ChangeInstrument(kCurrentProgramOffset + 9, 0x77);
    EXPECT_EQ(synth->TransmitAll(synth->GetMemoryImage(), "Transmitting...", true, false),
              kRemoteOk);
    Pump();
    EXPECT_EQ(Differences(), std::vector<std::string>{});
    EXPECT_FALSE(synth->IsBusy());
}

// Cancel pressed with the mouse in the progress dialog while the first program
// bank arrives: the receive ends cancelled, the global settings received
// before it are kept, and nothing that was not received has changed.
TEST_F(TransferLoopback, CancelInTheDialogEndsAReceiveAndKeepsWhatWasNotReceived) {
    ChangeInstrument(kGlobalOffset + 100, 0x11);
    ChangeInstrument(kProgramBanksOffset + 500, 0x44);
    ChangeInstrument(kCombiBanksOffset + 77, 0x55);
    ChangeInstrument(kCurrentProgramOffset + 9, 0x77);
    std::vector<std::uint8_t> before;
    {
        MemoryImageGuard lock(MemoryImageLock());
        before.assign(synth->GetMemoryImage(), synth->GetMemoryImage() + kSeqEntriesOffset);
    }
    ASSERT_NE(before[kGlobalOffset + 100], 0x11);
    // The first program bank (the first reply longer than the global
    // settings) stops halfway until the Cancel: the Cancel lands inside it.
    instrument.StallReplyAt(kProgramBankSize / 2);
    instrument.SetStallTrickle(true);

    // Once the global settings are in, the user clicks Cancel.
    struct Clicker : IAsyncDispatchHandler {
        W35807::CRemoteSynthImpl* owner = nullptr;
        bool clicked = false;
        void OnAsyncDispatch(DWORD, DWORD) override {}
        void OnTimer(DWORD) override {
            std::uint8_t global;
            {
                MemoryImageGuard lock(MemoryImageLock());
                global = owner->GetMemoryImage()[kGlobalOffset + 100];
            }
            HWND dialog = ActiveProgressWindow.load();
            if (clicked || global != 0x11 || !dialog)
                return;
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            RECT r{};
            GetClientRect(cancel, &r);
            Win32Test::Click(cancel, r.right / 2, r.bottom / 2);
            clicked = true;
        }
    } clicker;
    clicker.owner = synth.get();
    std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
    DWORD timer = 0;
    ASSERT_TRUE(dispatch->CreateTimer(&clicker, &timer));
    dispatch->SetTimer(timer, 10);

    std::int32_t code = -1;
    EXPECT_EQ(synth->ReceiveAll("Receiving...", &code, false), kRemoteCancelled);
    dispatch->DestroyTimer(timer);
    instrument.SetStallTrickle(false);
    instrument.ReleaseReplies();
    Pump();
    EXPECT_TRUE(clicker.clicked);
    EXPECT_EQ(ActiveProgressWindow.load(), nullptr);
    MemoryImageGuard lock(MemoryImageLock());
    const std::uint8_t* model = synth->GetMemoryImage();
    EXPECT_EQ(model[kGlobalOffset + 100], 0x11);
    for (const Region& r : TransferredRegions()) {
        if (r.offset == kGlobalOffset || r.offset >= kSeqEntriesOffset)
            continue;
        EXPECT_EQ(std::memcmp(model + r.offset, before.data() + r.offset, r.size), 0) << r.name;
    }
}

TEST_F(TransferLoopback, AnAllDataFileLoadedWhileConnectedSendsWhatItChanged) {
    std::vector<std::uint8_t> image(synth->GetMemoryImage(), synth->GetMemoryImage() + kSize);
    std::memcpy(image.data() + kProgramBanksOffset + kProgramBankSize, "LOADED INTO BANK B      ",
                24);
    DataFileTarget source;
    source.type = 1;
    source.image = image.data();
    static_cast<CRTCSectionImpl*>(synth->GetRTCSection())->GetKnobState(source.knobState);
    std::ostringstream out(std::ios_base::binary);
    ASSERT_TRUE(SaveDataFile(out, 0, source));
    std::istringstream in(out.str(), std::ios_base::binary);
    LoadedItemSet items;
    ASSERT_TRUE(synth->LoadFromStream(in, 0, false, false, &items));
    Pump();
    std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
    const std::uint8_t* theirs = instrument.Memory().data();
    EXPECT_EQ(0, std::memcmp(theirs + kProgramBanksOffset + kProgramBankSize,
                             "LOADED INTO BANK B      ", 24));
    EXPECT_EQ(0,
              std::memcmp(theirs + kProgramBanksOffset + kProgramBankSize,
                          image.data() + kProgramBanksOffset + kProgramBankSize, kProgramBankSize));
}

} // namespace
