// The drum kit, arpeggio pattern and favorite commands over the real link
// against the simulated instrument: what the commands transmit lands in the
// instrument's memory, what they receive lands in the model, and an edited
// kit or pattern reaches the instrument byte for byte.
#include <cstring>

#include "RemoteSynthFixture.h"
#include "model/GMDrumKits.h"
#include "model/MemoryImageLock.h"

namespace {

using namespace remotetest;
using namespace MemoryImageLayout;

// Both memories share one layout, so a single offset and size address the same kit, pattern or
// favorite on either side. Each helper takes the lock of the memory it touches, so a test must not
// hold the instrument's mutex when calling one that locks it.
class EditCommandsLoopback : public ConnectedLoopback {
protected:
    // Where the model and the instrument hold the same region.
    bool Agree(std::uint32_t offset, std::uint32_t size) {
        // Both locks stay held through the compare, so neither side can change halfway. The
        // instrument's is taken first; code that needs both should keep that order, or two threads
        // could block each other.
        std::lock_guard<std::mutex> instrumentLock(instrument.MemoryMutex());
        MemoryImageGuard lock(MemoryImageLock());
        return std::memcmp(synth->GetMemoryImage() + offset, instrument.Memory().data() + offset,
                           size) == 0;
    }
    void FillModel(std::uint32_t offset, std::uint32_t size, std::uint8_t salt) {
        MemoryImageGuard lock(MemoryImageLock());
        // The cast wraps at 256: with salt 1, byte 0 is 1 and byte 51 is 0 (255 + 1). The factor
        // is odd, so 256 bytes pass before the sequence repeats, and a shifted copy shows up.
        for (std::uint32_t i = 0; i < size; ++i)
            synth->GetMemoryImage()[offset + i] = static_cast<std::uint8_t>(i * 5 + salt);
    }
    void FillInstrument(std::uint32_t offset, std::uint32_t size, std::uint8_t salt) {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        for (std::uint32_t i = 0; i < size; ++i)
            instrument.Memory()[offset + i] = static_cast<std::uint8_t>(i * 3 + salt);
    }
    static std::uint32_t Kit(int kit) { return kDrumKitsOffset + kit * kDrumKitSize; }
    // Stored patterns start at index 5, so Pattern(5) is the region's start and Pattern(700) lies
    // 695 patterns in. An index below 5 has no place here.
    static std::uint32_t Pattern(int index) {
        return kArpPatternsOffset + (index - 5) * kArpPatternSize;
    }
    static std::uint32_t Favorite(int n) { return kFavoritesOffset + n * kFavoriteSize; }
};

TEST_F(EditCommandsLoopback, TransmittedKitsPatternsAndFavoritesReachTheInstrument) {
    // For command 49 a first parameter of -1 covers the whole favorites region instead of one
    // entry.
    struct Case {
        const char* what;
        std::int32_t command, p1, p2;
        std::uint32_t offset, size;
    } cases[] = {
        {"kit 40 with write", 35, 40, 4, Kit(40), kDrumKitSize},
        {"kit 3, then the write request", 34, 3, 0, Kit(3), kDrumKitSize},
        {"pattern 700", 41, 700, 0, Pattern(700), kArpPatternSize},
        {"favorite 3", 49, 3, 0, Favorite(3), kFavoriteSize},
        {"all favorites with write", 49, -1, 255, kFavoritesOffset, kFavoritesSize},
    };
    std::uint8_t salt = 1;
    for (const Case& c : cases) {
        // A new salt per case, and the check that the sides differ, ensure that the later match
        // comes from this command.
        FillModel(c.offset, c.size, salt++);
        ASSERT_FALSE(Agree(c.offset, c.size)) << c.what;
        RemoteResult out = 0x12345678u;
        ASSERT_TRUE(synth->ExecuteCommand(c.command, c.p1, c.p2, 0, 0, &out)) << c.what;
        EXPECT_TRUE(Agree(c.offset, c.size)) << c.what;
    }
    // A preset pattern never leaves: the refusal comes before the link.
    Settle();
    // Starts at zero so that the code checked below must have been written by the refused command.
    RemoteResult out = 0;
    EXPECT_FALSE(synth->ExecuteCommand(40, 3, 0, 0, 0, &out));
    EXPECT_EQ(out, 0xC0000041u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditCommandsLoopback, ReceivedKitsPatternsAndFavoritesReachTheModel) {
    struct Case {
        const char* what;
        std::int32_t command, p1;
        std::uint32_t offset, size;
    } cases[] = {
        {"kit 7", 36, 7, Kit(7), kDrumKitSize},
        {"kit 45", 36, 45, Kit(45), kDrumKitSize},
        {"pattern 9", 42, 9, Pattern(9), kArpPatternSize},
        {"favorite 60", 50, 60, Favorite(60), kFavoriteSize},
        {"all favorites", 50, -1, kFavoritesOffset, kFavoritesSize},
    };
    std::uint8_t salt = 9;
    for (const Case& c : cases) {
        FillInstrument(c.offset, c.size, salt++);
        ASSERT_FALSE(Agree(c.offset, c.size)) << c.what;
        // A filler value, so that the success result has to come from the command itself.
        RemoteResult out = 0x12345678u;
        ASSERT_TRUE(synth->ExecuteCommand(c.command, c.p1, 0, 0, 0, &out)) << c.what;
        EXPECT_EQ(out, kRemoteOk) << c.what;
        // The model is compared only after the pump, unlike the transmit test, which compares as
        // soon as the command returns.
        Pump();
        EXPECT_TRUE(Agree(c.offset, c.size)) << c.what;
    }
}

TEST_F(EditCommandsLoopback, EditedKitsAndPatternsReachTheInstrument) {
    // GM kit 0 over the current kit 33, then two of its keys swapped.
    synth->GetDrumKitSection()->SelectIndex(33);
    Pump();
    // No target is passed: the command works on the selected kit, 33. Source 48 yields the first
    // kit of the GM table.
    ASSERT_TRUE(synth->ExecuteCommand(37, 48, 0, 0, 0, nullptr));
    {
        // The inner scope frees the mutex before Agree locks it again; a std::mutex cannot be
        // locked twice by one thread.
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        EXPECT_EQ(std::memcmp(instrument.Memory().data() + Kit(33), GetGMDrumKits(), kDrumKitSize),
                  0);
    }
    ASSERT_TRUE(synth->ExecuteCommand(39, 36, 38, 0, 0, nullptr));
    EXPECT_TRUE(Agree(Kit(33), kDrumKitSize));

    // Steps of the current pattern 12 filled, then rotated.
    synth->GetArpPatternSection()->SelectIndex(12);
    Pump();
    ASSERT_TRUE(synth->ExecuteCommand(44, 1, 0, 0, 0, nullptr));
    EXPECT_TRUE(Agree(Pattern(12), kArpPatternSize));
    {
        // These two steps are written straight into the model, so the instrument lacks them until
        // the rotate command sends the pattern.
        MemoryImageGuard lock(MemoryImageLock());
        synth->GetMemoryImage()[Pattern(12) + 25] = 8;
        synth->GetMemoryImage()[Pattern(12) + 40] = 7;
    }
    ASSERT_TRUE(synth->ExecuteCommand(48, 0, 0, 0, 0, nullptr));
    EXPECT_TRUE(Agree(Pattern(12), kArpPatternSize));
}

} // namespace
