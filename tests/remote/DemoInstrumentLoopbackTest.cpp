// The simulated instrument as the demo runs it: memory an instrument could
// hold, and the edits it is sent applied to that memory the way the editor's
// own model applies them, so that a later dump returns every edit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackSynth.h"
#include "SimulatedInstrumentDemo.h"
#include "model/DefaultRecords.h"
#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"

namespace {

using Sim = SimulatedInstrument;
using Bytes = std::vector<std::uint8_t>;

std::string Name(const std::vector<std::uint8_t>& memory, std::size_t offset) {
    return std::string(memory.begin() + static_cast<std::ptrdiff_t>(offset),
                       memory.begin() + static_cast<std::ptrdiff_t>(offset + 24));
}

std::string Padded(const std::string& s) {
    return s + std::string(24 - s.size(), ' ');
}

TEST(DemoInstrument, HoldsTheInitialRecordsNamedAfterTheirPlaces) {
    Sim instrument;
    druve_test::FillDemoMemory(instrument);
    std::vector<std::uint8_t> initial(Sim::kImageSize, 0);
    InitDefaultBlocks(initial.data());
    std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
    const std::vector<std::uint8_t>& memory = instrument.Memory();
    const struct {
        std::size_t offset;
        const char* name;
    } names[] = {
        {Sim::kProgramOffset, "InitProg A000"},
        {Sim::kProgramOffset + 131 * Sim::kProgramSize, "InitProg B003"},
        {Sim::kProgramOffset + 639 * Sim::kProgramSize, "InitProg U127"},
        {Sim::kCombiOffset + 255 * Sim::kCombiSize, "InitCombi B127"},
        {Sim::kCombiOffset + 256 * Sim::kCombiSize, "InitCombi U000"},
        {Sim::kCurrentProgramOffset, "InitProg A000"},
        {Sim::kCurrentCombiOffset, "InitCombi A000"},
        {Sim::kDrumKitOffset + 47 * Sim::kDrumKitSize, "Drumkit047"},
        {Sim::kArpOffset + 1027 * Sim::kArpSize, "ArpeggioPat1027"},
        {Sim::kSeqOffset, "NEW SONG"},
    };
    for (const auto& n : names)
        EXPECT_EQ(Name(memory, n.offset), Padded(n.name)) << n.name;
    // Apart from those names, every byte is the initial image's.
    std::vector<std::uint8_t> unnamed = memory;
    for (std::size_t i = 0; i < 640; ++i)
        std::memcpy(&unnamed[Sim::kProgramOffset + i * Sim::kProgramSize], initial.data() + Sim::kProgramOffset, 24);
    for (std::size_t i = 0; i < 384; ++i)
        std::memcpy(&unnamed[Sim::kCombiOffset + i * Sim::kCombiSize], initial.data() + Sim::kCombiOffset, 24);
    std::memcpy(&unnamed[Sim::kCurrentProgramOffset], initial.data() + Sim::kCurrentProgramOffset, 24);
    std::memcpy(&unnamed[Sim::kCurrentCombiOffset], initial.data() + Sim::kCurrentCombiOffset, 24);
    EXPECT_TRUE(unnamed == initial);
    // Song 0 is the only one in use.
    EXPECT_FALSE(instrument.EntryEmpty(0));
    EXPECT_TRUE(instrument.EntryEmpty(1));
    EXPECT_TRUE(instrument.EntryEmpty(127));
    EXPECT_EQ(instrument.SeqHeader(0).size(), 5840u);
}

class DemoEdits : public ::testing::Test, public druve_test::LoopbackSynth {
protected:
    void SetUp() override {
        druve_test::FillDemoMemory(instrument);
        ASSERT_TRUE(applier.Ready());
        applier.Attach(instrument);
        ASSERT_TRUE(OpenLoopback());
    }
    void TearDown() override { CloseLoopback(); }
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            druve_test::PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    Bytes Instrument(std::size_t offset, std::size_t size) {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        return Bytes(instrument.Memory().begin() + static_cast<std::ptrdiff_t>(offset),
                     instrument.Memory().begin() + static_cast<std::ptrdiff_t>(offset + size));
    }
    Bytes Model(std::size_t offset, std::size_t size) {
        MemoryImageGuard lock(MemoryImageLock());
        const std::uint8_t* image = synth->GetMemoryImage();
        return Bytes(image + offset, image + offset + size);
    }

    druve_test::DemoEditApplier applier;
};

TEST_F(DemoEdits, AProgramEditFromTheEditorSurvivesAReceive) {
    const Bytes before = Instrument(Sim::kCurrentProgramOffset, Sim::kProgramSize);
    ASSERT_NE(synth->GetSoundSection(2)->SetValue(0x0600, 13000), 0);
    ASSERT_TRUE(PumpUntil(
        [&] { return Instrument(Sim::kCurrentProgramOffset, Sim::kProgramSize) != before; }));
    // The same bytes as the model's (whose program has the initial name).
    EXPECT_EQ(Instrument(Sim::kCurrentProgramOffset + 24, Sim::kProgramSize - 24),
              Model(Sim::kCurrentProgramOffset + 24, Sim::kProgramSize - 24));

    // The model forgets it; receiving the current program brings it back.
    {
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(synth->GetMemoryImage() + Sim::kCurrentProgramOffset, before.data(),
                    before.size());
    }
    ASSERT_EQ(link->RequestCurrentProgram(), kRemoteOk);
    ASSERT_TRUE(PumpUntil([&] { return synth->GetTempo() == 13000; }));

    // Stored into program B.010, it is what that program's dump returns.
    ASSERT_EQ(link->StoreRequest(1, 10), kRemoteOk);
    EXPECT_EQ(Instrument(Sim::kProgramOffset + 138 * Sim::kProgramSize, Sim::kProgramSize),
              Instrument(Sim::kCurrentProgramOffset, Sim::kProgramSize));
    EXPECT_EQ(link->StoreRequest(5, 10), static_cast<RemoteResult>(0xC0000003u)); // no bank 5
}

// A kit or pattern edit sent to the instrument and the same message coming
// from the instrument to the editor leave the same record on both sides.
TEST_F(DemoEdits, KitAndPatternEditsLandWhereTheModelPutsThem) {
    const struct {
        const char* what;
        Bytes message;
        std::size_t offset, size;
    } cases[] = {
        // Kit 3, key 60's exclusive group (parameter 0x3C07) = 5.
        {"kit 3",
         {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x53, 0x3C, 0x00, 0x03, 0x00, 0x07, 0, 0, 0, 0, 5,
          0xF7},
         Sim::kDrumKitOffset + 3 * Sim::kDrumKitSize, Sim::kDrumKitSize},
        // Kit 40 (bank byte 0x40, kit 8 of it), key 36's exclusive group = 9.
        {"kit 40",
         {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x53, 0x24, 0x40, 0x08, 0x00, 0x07, 0, 0, 0, 0, 9,
          0xF7},
         Sim::kDrumKitOffset + 40 * Sim::kDrumKitSize, Sim::kDrumKitSize},
        // User pattern 300's length (parameter 3) = 16.
        {"pattern 300",
         {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x54, 0x00, 0x02, 0x2C, 0x00, 0x00, 0x00, 0x03, 0,
          0, 0, 0, 16, 0xF7},
         Sim::kArpOffset + 300 * Sim::kArpSize, Sim::kArpSize},
    };
    for (const auto& c : cases) {
        const Bytes before = Instrument(c.offset, c.size);
        ASSERT_EQ(Model(c.offset, c.size), before) << c.what;
        instrument.Receive(c.message.data(), c.message.size()); // from the editor
        instrument.Send(c.message);                             // to the editor
        EXPECT_TRUE(PumpUntil([&] { return Model(c.offset, c.size) != before; })) << c.what;
        EXPECT_NE(Instrument(c.offset, c.size), before) << c.what;
        EXPECT_EQ(Instrument(c.offset, c.size), Model(c.offset, c.size)) << c.what;
    }
}

} // namespace

namespace {

// Sequencer track channel edits are applied on the instrument's input thread
// while this thread runs the applier's model's notifications, as the demo
// program's loop does: they read the tracks' channels from the model's image
// for its routing copy. Nothing else orders the two threads (the editor, in
// another process, sends when it likes), so under the race detector the
// image may pass between them only under its lock.
TEST_F(DemoEdits, TrackChannelEditsAppliedWhileTheModelsLoopWatchesTheTracks) {
    constexpr std::int32_t kTrack = 3;
    constexpr std::int32_t kChannelId = 0x800 + 0x100 * kTrack + 0x04;
    W35807::ISection* applied = applier.Synth()->GetSoundSection(4)->GetTimbreList()->Get(kTrack);
    ASSERT_NE(applied, nullptr);
    const std::uint8_t channels[] = {6, 9, 2, 11, 4, 7, 12, 1, 10, 5};
    ASSERT_NE(applied->GetValue(kChannelId), channels[0]);
    // Edits a few milliseconds apart, while this thread runs the model's loop.
    std::thread input([&] {
        for (std::uint8_t channel : channels) {
            // Parameter change 41 in mode 4 (the multi), parameter 0x0B04.
            const Bytes edit = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x41, 0x04,    0x00,
                                0x0B, 0x00, 0x04, 0,    0,    0,    0,    channel, 0xF7};
            instrument.Receive(edit.data(), edit.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (applied->GetValue(kChannelId) != channels[9] &&
           std::chrono::steady_clock::now() < deadline) {
        druve_test::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    input.join();
    druve_test::PumpMessages();
    const std::size_t offset = MemoryImageLayout::kCurrentMultiOffset;
    const std::size_t size = MemoryImageLayout::kMultiSize;
    Bytes model;
    {
        MemoryImageGuard lock(MemoryImageLock());
        const std::uint8_t* image = applier.Synth()->GetMemoryImage() + offset;
        model.assign(image, image + size);
    }
    EXPECT_EQ(Instrument(offset, size), model);
    EXPECT_EQ(applied->GetValue(kChannelId), channels[9]);
}

} // namespace
