/*
 * Builds the memory image of a simulated instrument and keeps it in step with the parameter
 * changes sent to it. FillDemoMemory writes default blocks, record names, current sounds and
 * songs. DemoEditApplier owns a data model and hands the instrument a callback: each change copies
 * the instrument's memory into the model, runs one of its change handlers and copies the result
 * back. The callback holds just a weak reference to the model, and the model's mutex keeps a
 * change and the applier's destruction apart.
 */
#include "SimulatedInstrumentDemo.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "RecordingRemoteMIDI.h"
#include "SimulatedInstrument.h"
#include "model/DefaultRecords.h"
#include "model/MemoryImageLock.h"
#include "remote/BuiltInSounds.h"
#include "remote/CRemoteSynthImpl.h"
#include "remote/SongTrailer.h"

namespace druve_test {

namespace {

using Sim = SimulatedInstrument;

// Writes "<base> <bank><number>" over the first 24 bytes, blank-padded.
void NameRecord(std::uint8_t* record, const char* base, char bank, std::size_t number) {
    // Bank B and number 7 with the base "InitProg" give "InitProg B007". The text goes in without
    // its terminating zero, so the blanks run on to byte 24.
    char name[32];
    std::snprintf(name, sizeof name, "%s %c%03zu", base, bank, number);
    std::memset(record, ' ', 24);
    std::memcpy(record, name, std::strlen(name));
}

// Joins five bytes, highest first, into 32 bits: 4 bits from the first and 7 from each of the
// others. 0F 7F 7F 7F 7F gives FFFFFFFF, which is -1; 00 00 00 01 00 gives 128. The shifts are
// done unsigned so that the top bit can be set without signed overflow.
std::int32_t Value35(const std::uint8_t* v) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(v[0] & 0x0F) << 28) |
                                     (static_cast<std::uint32_t>(v[1] & 0x7F) << 21) |
                                     (static_cast<std::uint32_t>(v[2] & 0x7F) << 14) |
                                     (static_cast<std::uint32_t>(v[3] & 0x7F) << 7) |
                                     static_cast<std::uint32_t>(v[4] & 0x7F));
}

} // namespace

void FillDemoMemory(SimulatedInstrument& instrument) {
    static const char kProgramBanks[] = "ABCDU";
    static const char kCombiBanks[] = "ABU";
    {
        std::lock_guard<std::mutex> lock(instrument.MemoryMutex());
        std::vector<std::uint8_t>& memory = instrument.Memory();
        std::fill(memory.begin(), memory.end(), 0);
        InitDefaultBlocks(memory.data());
        // Names go in after the default blocks, so those cannot overwrite them. Records lie bank
        // after bank, 128 to each: bank 1, number 3 is record 131 and becomes "InitProg B003".
        for (std::size_t b = 0; b < Sim::kProgramBanks; ++b)
            for (std::size_t n = 0; n < 128; ++n)
                NameRecord(&memory[Sim::kProgramOffset + (b * 128 + n) * Sim::kProgramSize],
                           "InitProg", kProgramBanks[b], n);
        for (std::size_t b = 0; b < Sim::kCombiBanks; ++b)
            for (std::size_t n = 0; n < 128; ++n)
                NameRecord(&memory[Sim::kCombiOffset + (b * 128 + n) * Sim::kCombiSize],
                           "InitCombi", kCombiBanks[b], n);
        // The current sounds are program A000 and combination A000.
        std::memcpy(&memory[Sim::kCurrentProgramOffset], &memory[Sim::kProgramOffset],
                    Sim::kProgramSize);
        // Copied after the naming, so the current sound carries the same name as its stored
        // record.
        std::memcpy(&memory[Sim::kCurrentCombiOffset], &memory[Sim::kCombiOffset],
                    Sim::kCombiSize);
    }
    // Song 0 holds the default song; the others are empty, as the image's
    // flags say.
    const std::uint8_t* song = GetDefaultSong();
    // Runs with the memory mutex released again, since the block above ends its lock.
    for (std::size_t e = 0; e < Sim::kSeqEntries; ++e) {
        instrument.SetEntryEmpty(e, e != 0);
        if (e == 0)
            instrument.SetSeqBlocks(
                e, std::vector<std::uint8_t>(song, song + kDefaultSongSize),
                std::vector<std::uint8_t>(W35807::kSongTrailer,
                                          W35807::kSongTrailer + W35807::kSongTrailerSize));
    }
    instrument.SetMode(2);
}

struct DemoEditApplier::Model {
    std::mutex mutex;
    std::unique_ptr<W35807::CRemoteSynthImpl> synth;
};

DemoEditApplier::DemoEditApplier() : m_model(std::make_shared<Model>()) {
    // The cast keeps a null result null, which Ready reports and the callback checks for.
    m_model->synth.reset(static_cast<W35807::CRemoteSynthImpl*>(
        CreateRemoteSynthWithLink(nullptr, [] { return new RecordingRemoteMIDI(); })));
}

DemoEditApplier::~DemoEditApplier() {
    // Waits for a change that is being applied. A callback that starts later finds the model
    // expired or its synth null and leaves the memory alone.
    std::lock_guard<std::mutex> lock(m_model->mutex);
    m_model->synth.reset();
}

bool DemoEditApplier::Ready() const {
    return m_model->synth != nullptr;
}

W35807::CRemoteSynthImpl* DemoEditApplier::Synth() const {
    return m_model->synth.get();
}

void DemoEditApplier::Attach(SimulatedInstrument& instrument) {
    // The callback keeps no owning reference, so it may outlive this object without keeping the
    // model alive.
    std::weak_ptr<Model> weak = m_model;
    instrument.SetEditApplier([weak](const std::vector<std::uint8_t>& b,
                                     std::vector<std::uint8_t>& memory) {
        // Holds the model, and with it the mutex locked below, until the callback returns.
        const std::shared_ptr<Model> model = weak.lock();
        if (!model)
            return;
        std::lock_guard<std::mutex> lock(model->mutex);
        W35807::CRemoteSynthImpl* synth = model->synth.get();
        // Both copies move memory.size() bytes, so a memory of another size than the image is left
        // untouched.
        if (!synth || memory.size() != Sim::kImageSize)
            return;
        // The model works on its own image: the instrument's memory goes in,
        // the change is applied the way a change from the instrument is, and
        // the memory comes back out with it. The model's own notifications
        // read its image on the thread that made it: each copy holds the
        // image's lock, which is not held while the change is applied (that
        // posts those notifications).
        {
            MemoryImageGuard image(MemoryImageLock());
            std::memcpy(synth->GetMemoryImage(), memory.data(), memory.size());
        }
        const std::uint8_t function = b[6];
        if (function == 0x41 && b.size() >= 18) {
            // Bit 0 of bytes 8 and 10 is the top bit of the byte that follows: 00 02 01 05 gives
            // 512 + 128 + 5 = 645. The value takes bytes 12 to 16, which the length check covers.
            const std::int32_t parameter = ((b[8] & 1) << 15) | ((b[9] & 0x7F) << 8) |
                                           ((b[10] & 1) << 7) | (b[11] & 0x7F);
            synth->OnParameterChange(nullptr, b[7], parameter, Value35(b.data() + 12));
        } else if (function == 0x53 && b.size() >= 18) {
            // Without bit 40 hex in byte 8 the kit is 0 to 31 from byte 9. With it, byte 8 counts
            // in steps of 16 from 32 on: 40 hex gives 1024 - 992 = 32, and 41 hex with 3 in byte 9
            // gives 51.
            const std::int32_t kit =
                (b[8] & 0x40) ? 16 * b[8] - 992 + (b[9] & 0x0F) : (b[9] & 0x1F);
            synth->OnDrumKitParameterChange(nullptr, kit, b[7] & 0x7F, b[11] & 0x7F,
                                            Value35(b.data() + 12));
        } else if (function == 0x54 && b.size() >= 20) {
            // Seven bits per byte: 1 and 5 give pattern 133. The value starts two bytes later here
            // than in the other messages, hence the longer minimum length.
            const std::int32_t pattern = (b[8] << 7) | b[9];
            const std::int32_t parameter = b[13];
            const std::int32_t index =
                parameter == 6 ? b[11] : parameter >= 7 && parameter <= 22 ? b[10] : 0;
            synth->OnArpPatternParameterChange(nullptr, pattern, parameter, index,
                                               Value35(b.data() + 14), b[7]);
        } else {
            return;
        }
        // Reached only after a handler ran; other functions and short messages return above
        // without writing to the instrument's memory.
        MemoryImageGuard image(MemoryImageLock());
        std::memcpy(memory.data(), synth->GetMemoryImage(), memory.size());
    });
}

} // namespace druve_test
