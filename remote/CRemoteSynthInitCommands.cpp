// Commands 6, 23 and 29: the user bank of programs or combinations (or its
// current sound) set to the initial record, and the GM initialization of the
// current song.
#include <cstring>

#include "model/DefaultRecords.h"
#include "remote/CommandExecutor.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// The parameter bytes that GM initialization puts into the two master effects.
constexpr std::uint32_t kMfx1ParamsOffset = 404;
// The second block starts 68 bytes after the first, but only 64 bytes are written to each, so the
// bytes at 468 to 471 of the multi keep their content.
constexpr std::uint32_t kMfx2ParamsOffset = 472;
constexpr std::uint32_t kMfxParamBytes = 64;
// Only the leading 16 bytes are listed; GMInitialize copies them into a zeroed 64-byte buffer, so
// the other 48 are sent as zero.
constexpr std::uint8_t kGMMfx1Head[] = {0xC8, 0x00, 0x00, 0x32, 0x09, 0xE0, 0x01, 0x00,
                                        0xF0, 0xF9, 0xB0, 0xC0, 0xCC, 0x4C, 0x0A, 0x00};
constexpr std::uint8_t kGMMfx2Head[] = {0x48, 0x00, 0x00, 0x59, 0x02, 0xA0, 0x90, 0x19, 0x06};
// Multi parameters set (and sent) by GM initialization, in this order.
constexpr struct {
    std::int32_t id, value;
} kGMMultiParams[] = {{0x1E00, 64},  {0x1E01, 105}, {0x1E02, 1}, {0x1E03, 1},
                      {0x1E04, 127}, {0x1E05, 50},  {0x1E07, 0}, {0x1E08, 127}};

} // namespace

// Runs as the last step of a successful program initialization, when the model already holds the
// new record. State bytes 0 and 1 are the bank and number of the current program.
void CommandExecutor::RefreshPrograms() {
    const ModeChange change{2, 2, 0};
    s.m_progPlay.Refresh(&change);
    s.m_rtc.ResetKnobs();
    s.RefreshCategories(2);
    s.PostDataChanged(2, SoundRef{s.StateByte(0), s.StateByte(1)});
    link.Pause(100);
}

// The counterpart for combinations: kind 0 instead of 2, with bank and number in state bytes 8 and
// 9.
void CommandExecutor::RefreshCombis() {
    const ModeChange change{0, 0, 0};
    s.m_combi.Refresh(&change);
    s.m_rtc.ResetKnobs();
    s.RefreshCategories(0);
    s.PostDataChanged(0, SoundRef{s.StateByte(8), s.StateByte(9)});
    link.Pause(100);
}

// What initialising the user bank of programs or of combinations differs in.
struct CommandExecutor::InitKind {
    std::int32_t userBank;
    std::uint32_t stateBank; // current-state bytes of the current sound
    std::uint32_t stateNumber;
    // Called once per initialization; the record it returns must be at least size bytes long.
    const std::uint8_t* (*record)();
    std::uint32_t size;
    std::uint32_t banksOffset;
    std::uint32_t currentOffset;
    bool singleDumpWrites; // the write flag of a single dump
    // Takes bank, number, data and length; number -1 stands for the whole bank, with 128 records
    // in one block.
    RemoteResult (IRemoteMIDI::*dump)(std::int32_t, std::int32_t, const std::uint8_t*,
                                      std::uint32_t, bool);
    RemoteResult (IRemoteMIDI::*sendCurrent)(const std::uint8_t*, std::uint32_t);
    // Used only for a single sound, after both sends have succeeded.
    RemoteResult (IRemoteMIDI::*store)(std::int32_t, std::int32_t);
    void (CommandExecutor::*refresh)();
};

bool CommandExecutor::InitPrograms(bool all) {
    // The values are matched to the fields of InitKind by position, so a field added or moved
    // there must be changed in both tables.
    static const InitKind kPrograms{4,
                                    0,
                                    1,
                                    GetInitProgRecord,
                                    kProgramSize,
                                    kProgramBanksOffset,
                                    kCurrentProgramOffset,
                                    false,
                                    &IRemoteMIDI::SendProgramDump,
                                    &IRemoteMIDI::SendCurrentProgram,
                                    &IRemoteMIDI::StoreRequest,
                                    &CommandExecutor::RefreshPrograms};
    return InitUserBank(kPrograms, all);
}

bool CommandExecutor::InitCombis(bool all) {
    static const InitKind kCombis{2,
                                  8,
                                  9,
                                  GetInitCombiRecord,
                                  kCombiSize,
                                  kCombiBanksOffset,
                                  kCurrentCombiOffset,
                                  true,
                                  &IRemoteMIDI::SendCombiDump,
                                  &IRemoteMIDI::SendCurrentCombi,
                                  &IRemoteMIDI::StoreRequest2,
                                  &CommandExecutor::RefreshCombis};
    return InitUserBank(kCombis, all);
}

// The initial record into the current sound of the user bank, or into the
// whole bank, on both sides; only while the current sound lies in that bank.
bool CommandExecutor::InitUserBank(const InitKind& k, bool all) {
    if (s.StateByte(k.stateBank) != k.userBank)
        return false;
    const std::uint8_t* init = k.record();
    // Banks lie one after another with 128 records each: number 5 of program bank 4 is record 4 *
    // 128 + 5 = 517 after banksOffset.
    auto offset = [&k](std::int32_t n) {
        return k.banksOffset +
               (static_cast<std::uint32_t>(k.userBank) * 128 + static_cast<std::uint32_t>(n)) *
                   k.size;
    };
    RemoteResult r;
    if (all) {
        for (std::int32_t n = 0; n < 128; ++n)
            Write(offset(n), init, k.size);
        // The model is filled first and the dump is read back from it as one block, which works
        // because the bank's records are contiguous.
        const Bytes bank = Read(offset(0), k.size * 128);
        r = (link.*k.dump)(k.userBank, -1, bank.data(), k.size * 128, true);
        if (!Ok(r))
            return false;
        Write(k.currentOffset, init, k.size);
        r = (link.*k.sendCurrent)(init, k.size);
    } else {
        // The mask keeps the number within 0 to 127, so the write cannot leave the bank: 0x85
        // becomes 5.
        const std::int32_t n = s.StateByte(k.stateNumber) & 0x7F;
        r = (link.*k.dump)(k.userBank, n, init, k.size, k.singleDumpWrites);
        if (Ok(r))
            r = (link.*k.sendCurrent)(init, k.size);
        // The model takes the record whatever the sends returned; r still holds the first failure,
        // which skips the store request and the refresh.
        Write(offset(n), init, k.size);
        Write(k.currentOffset, init, k.size);
        if (Ok(r))
            r = (link.*k.store)(k.userBank, n);
    }
    if (!Ok(r))
        return false;
    (this->*k.refresh)();
    return true;
}

bool CommandExecutor::GMInitialize() {
    if (!Ok(link.SendGMSystemOn()))
        return false;
    for (const auto& p : kGMMultiParams)
        s.m_multi.SetValue(p.id, p.value);
    link.Pause(600);
    if (!Ok(link.RequestCurrentMulti()))
        return false;
    // The effect bytes are written after the request and this pause, since a multi arriving later
    // would replace them.
    link.Pause(1000);
    std::uint8_t mfx1[kMfxParamBytes] = {};
    std::uint8_t mfx2[kMfxParamBytes] = {};
    std::memcpy(mfx1, kGMMfx1Head, sizeof kGMMfx1Head);
    std::memcpy(mfx2, kGMMfx2Head, sizeof kGMMfx2Head);
    Write(kCurrentMultiOffset + kMfx1ParamsOffset, mfx1, kMfxParamBytes);
    Write(kCurrentMultiOffset + kMfx2ParamsOffset, mfx2, kMfxParamBytes);
    const std::int32_t index = CurrentSeqIndex();
    // Read after the effects are in place, so the song entry, the song dump and the current multi
    // all get the same bytes.
    const Bytes current = Read(kCurrentMultiOffset, kMultiSize);
    Write(SeqOffset(index), current.data(), kMultiSize);
    // The low four bits give a track from 0 to 15, taken from the entry just copied: 0x13 gives
    // track 3.
    const std::int32_t track = Read(SeqOffset(index) + kSeqTrackByte, 1)[0] & 0x0F;
    s.m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginLocal);
    link.SendMultiDump(index, current.data(), kMultiSize);
    // Success is judged by this last send alone; the result of the song dump before it does not
    // count.
    return Ok(link.SendCurrentMulti(current.data(), kMultiSize));
}

} // namespace W35807
