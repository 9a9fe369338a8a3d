// The command executor: the one entry through which the page menus, the
// action dialogs and the browsers move data between the model and the
// instrument. Commands run on the UI thread and block it until the instrument
// has answered; bulk commands hold the link's transfer scope, so its progress
// dialog keeps the window alive. This file holds the dispatch, the transfer,
// write, initialize and song commands and the edits of parts of the current
// sound; the whole-sound copies and the global, kit, pattern and favorite
// commands have files of their own.
#include <cstring>
#include <string>
#include <vector>

#include "midi/TransferScope.h"
#include "model/DefaultRecords.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"
#include "remote/CommandExecutor.h"
#include "remote/EffectSlotEdits.h"
#include "remote/ProgramPartEdits.h"
#include "remote/SongTrailer.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

constexpr RemoteResult kModeIsWrong = 0xC0000004u;
constexpr std::uint32_t kNameSize = 24;

// Transfer flags (p4 of commands 3, 4 and 25).
constexpr std::int32_t kFlagCurrent = 1;
constexpr std::int32_t kFlagStored = 2;
constexpr std::int32_t kFlagWrite = 4;

// The parameter bytes that GM initialization puts into the two master effects.
constexpr std::uint32_t kMfx1ParamsOffset = 404;
constexpr std::uint32_t kMfx2ParamsOffset = 472;
constexpr std::uint32_t kMfxParamBytes = 64;
constexpr std::uint8_t kGMMfx1Head[] = {0xC8, 0x00, 0x00, 0x32, 0x09, 0xE0, 0x01, 0x00,
                                        0xF0, 0xF9, 0xB0, 0xC0, 0xCC, 0x4C, 0x0A, 0x00};
constexpr std::uint8_t kGMMfx2Head[] = {0x48, 0x00, 0x00, 0x59, 0x02, 0xA0, 0x90, 0x19, 0x06};
// Multi parameters set (and sent) by GM initialization, in this order.
constexpr struct {
    std::int32_t id, value;
} kGMMultiParams[] = {{0x1E00, 64},  {0x1E01, 105}, {0x1E02, 1}, {0x1E03, 1},
                      {0x1E04, 127}, {0x1E05, 50},  {0x1E07, 0}, {0x1E08, 127}};

} // namespace

void CommandExecutor::StoreCurrentMultiInEntry() {
    const std::uint8_t track = static_cast<std::uint8_t>(s.m_multi.LocalTrack() & 0x0F);
    MemoryImageGuard lock(MemoryImageLock());
    std::uint8_t* entry = s.m_image.data() + SeqOffset(CurrentSeqIndex());
    std::memcpy(entry, s.m_image.data() + kCurrentMultiOffset, kMultiSize);
    entry[kSeqTrackByte] = static_cast<std::uint8_t>((entry[kSeqTrackByte] & 0xF0) | track);
}

// ---- dispatch -----------------------------------------------------------------------------

bool CommandExecutor::Run(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                          std::int32_t p4, RemoteResult* out) {
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    switch (command) {
    case 1:
        return report(s.TransmitAll(s.m_image.data(), "Transmitting...", true, false));
    case 2: {
        std::int32_t resume = 0;
        return report(s.ReceiveAll("Receiving...", &resume, false));
    }
    case 3:
        return Transmit(p1, p2, p3, p4, out);
    case 4:
        return Receive(p1, p2, p3, p4, out);
    case 5:
        return WriteCurrent(p1, p2, p3, out);
    case 6:
        return InitPrograms(p1 != 0);
    case 23:
        return InitCombis(p1 != 0);
    case 25:
        return NewSong(p2, p3 != 0, p4, out);
    case 27:
        return DeleteSong();
    case 29:
        return GMInitialize();
    case 30: {
        const Bytes global = Read(kGlobalOffset, kGlobalSize);
        return Ok(link.SendGlobalDump(global.data(), kGlobalSize));
    }
    case 31:
        return Ok(link.RequestGlobalDump());
    case 51:
        return s.m_setup.SaveToRegistry();
    case 52:
        return true;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return EditProgram(command, p1, p2, p3, p4);
    case 16:
    case 17:
    case 18:
    case 19:
        return EditEffects(command, p1, p2, p3, p4);
    case 13:
        return CopyArpeggiator(p1, p2, p3, p4);
    case 14:
        return CopyDrumTrack(p1, p2, p3, p4 != 0);
    case 20:
        return CombinationIntoSong(p1, p2, p3);
    case 22:
        return CopyStepSequencer(p1, p2, p3, p4 != 0, out);
    case 24:
        return ProgramIntoSound(p1, p2, p3, p4);
    case 28:
        return SongIntoCurrent(p1);
    case 32:
        return CopyScale(p1, p2, p3);
    case 33:
        return ResetControllerAssignments(p1);
    case 34:
        return TransmitDrumKits(p1, false, true, nullptr);
    case 35:
        return TransmitDrumKits(p1, (p2 & kFlagWrite) != 0, false, out);
    case 36:
        return ReceiveDrumKits(p1, out);
    case 37:
    case 38:
    case 39:
        return EditDrumKit(command, p1, p2, p3);
    case 40:
    case 41:
        return TransmitArpPatterns(p1, command == 41, out);
    case 42:
        return ReceiveArpPatterns(p1, out);
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
        return EditArpPattern(command, p1, p2, p3);
    case 49:
        return TransmitFavorites(p1, (p2 & kFlagWrite) != 0, out);
    case 50:
        return ReceiveFavorites(p1, out);
    default:
        // 15, 21 and 26 are no commands; neither is anything outside 1 to 52.
        return false;
    }
}

// ---- command 3: transmit ---------------------------------------------------------------------

bool CommandExecutor::Transmit(std::int32_t mode, std::int32_t bank, std::int32_t number,
                               std::int32_t flags, RemoteResult* out) {
    TransferScope scope(&link, link.BeginTransfer());
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    if (mode < 0 || mode > 4)
        return report(kModeIsWrong);
    flags &= 7;
    RemoteResult r = kRemoteOk;
    bool knobsSaved = false;
    std::uint8_t knobs[128] = {};
    const bool oneSound = bank >= 0 && number >= 0;

    if (mode <= 3) {
        const bool combi = mode <= 1;
        const std::int32_t bankCount = combi ? 3 : 5;
        // The write step copies into a stored slot: a bank outside the user
        // banks would land beyond the combinations or in the GM banks.
        if ((flags & kFlagStored) && (bank >= bankCount || number >= 128))
            return false;
        if ((flags & kFlagWrite) && oneSound && (bank >= bankCount || number >= 128))
            return false;
        if (flags & kFlagStored) {
            const std::uint32_t bankSize = combi ? kCombiBankSize : kProgramBankSize;
            auto sendBank = [&](std::int32_t b) {
                const std::string name =
                    combi ? "COMBI " + GetCombiBankName(b) : "PROGRAM " + GetProgramBankName(b);
                Caption(name + " Transmitting...", combi ? "COMBI BANK" : "PROGRAM BANK");
                const std::uint32_t offset = combi ? CombiOffset(b, 0) : ProgramOffset(b, 0);
                const Bytes data = Read(offset, bankSize);
                const bool write = (flags & kFlagWrite) != 0;
                return combi ? link.SendCombiDump(b, -1, data.data(), bankSize, write)
                             : link.SendProgramDump(b, -1, data.data(), bankSize, write);
            };
            if (bank < 0) {
                // Every bank goes whatever the one before answered.
                for (std::int32_t b = 0; b < bankCount; ++b)
                    r = sendBank(b);
            } else if (number < 0) {
                r = sendBank(bank);
            } else if (combi) {
                const Bytes data = Read(CombiOffset(bank, number), kCombiSize);
                r = link.SendCombiDump(bank, number, data.data(), kCombiSize, false);
            } else {
                const Bytes data = Read(ProgramOffset(bank, number), kProgramSize);
                r = link.SendProgramDump(bank, number, data.data(), kProgramSize, false);
            }
        }
        if ((flags & kFlagCurrent) && Ok(r)) {
            Caption(combi ? "Current Combi Transmitting..." : "Current Program Transmitting...",
                    " ");
            // Sending a current buffer resets the instrument's knobs.
            knobsSaved = s.m_rtc.GetKnobState(knobs);
            if (combi) {
                const Bytes data = Read(kCurrentCombiOffset, kCombiSize);
                r = link.SendCurrentCombi(data.data(), kCombiSize);
            } else {
                const Bytes data = Read(kCurrentProgramOffset, kProgramSize);
                r = link.SendCurrentProgram(data.data(), kProgramSize);
            }
        }
        if ((flags & kFlagWrite) && oneSound && Ok(r)) {
            if (combi) {
                const Bytes current = Read(kCurrentCombiOffset, kCombiSize);
                Write(CombiOffset(bank, number), current.data(), kCombiSize);
                r = link.StoreRequest2(bank, number);
            } else {
                const Bytes current = Read(kCurrentProgramOffset, kProgramSize);
                s.SetProgramData(bank, number, current.data());
                r = link.StoreRequest(bank, number);
            }
        }
    } else {
        // Sequencer.
        if (flags & kFlagStored) {
            if (number >= 128)
                return false;
            StoreCurrentMultiInEntry();
            if (number < 0) {
                Caption("All SEQ Transmitting...", "SEQ");
                const Bytes songs = Read(kSeqEntriesOffset, kSeqEntriesSize);
                r = link.SendSeq(-1, songs.data(), kSeqEntriesSize, s.m_song, sizeof s.m_song,
                                 kSongTrailer, sizeof kSongTrailer, false);
            } else {
                knobsSaved = s.m_rtc.GetKnobState(knobs);
                Caption("Transmitting...", "SEQ");
                const Bytes entry = Read(SeqOffset(number), kMultiSize);
                r = link.SendSeq(number, entry.data(), kMultiSize, s.m_song, sizeof s.m_song,
                                 kSongTrailer, sizeof kSongTrailer, false);
            }
        }
        if ((flags & kFlagCurrent) && Ok(r)) {
            const Bytes data = Read(kCurrentMultiOffset, kMultiSize);
            r = link.SendCurrentMulti(data.data(), kMultiSize);
        }
        if ((flags & kFlagStored) && (flags & kFlagWrite) && Ok(r)) {
            link.Pause(100);
            r = link.WriteRequest02();
        }
    }
    if (knobsSaved)
        s.m_rtc.SetKnobState(knobs, 0xFF);
    return report(r);
}

// ---- command 4: receive ------------------------------------------------------------------------

bool CommandExecutor::Receive(std::int32_t mode, std::int32_t bank, std::int32_t number,
                              std::int32_t flags, RemoteResult* out) {
    TransferScope scope(&link, link.BeginTransfer());
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    if (mode < 0 || mode > 4)
        return report(kModeIsWrong);
    flags &= 3;
    RemoteResult r = kRemoteOk;

    if (mode <= 3) {
        const bool combi = mode <= 1;
        const std::int32_t bankCount = combi ? 3 : 5;
        if (flags & kFlagStored) {
            if (bank >= bankCount || number >= 128)
                return false;
            auto requestBank = [&](std::int32_t b) {
                const std::string name =
                    combi ? "COMBI " + GetCombiBankName(b) : "PROGRAM " + GetProgramBankName(b);
                Caption(name + " Receiving...", combi ? "COMBI BANK" : "PROGRAM BANK");
                return combi ? link.RequestCombiDump(b, -1) : link.RequestProgramDump(b, -1);
            };
            if (bank < 0) {
                // Every bank counts: the first one that fails ends the command.
                for (std::int32_t b = 0; b < bankCount && Ok(r); ++b)
                    r = requestBank(b);
            } else if (number < 0) {
                r = requestBank(bank);
            } else {
                r = combi ? link.RequestCombiDump(bank, number)
                          : link.RequestProgramDump(bank, number);
            }
            if (!Ok(r))
                return report(r);
            link.Pause(100);
            if (!combi)
                s.FillCategoryMemory(2);
        }
        if (flags & kFlagCurrent)
            r = combi ? link.RequestCurrentCombi() : link.RequestCurrentProgram();
        return report(r);
    }

    // Sequencer.
    if (flags & kFlagStored) {
        if (number >= 128)
            return false;
        const RemoteResult request = s.ReceiveSeqEntries(number < 0 ? -1 : number, [&] {
            if (number >= 0) {
                Caption("1 SEQ Receiving...", "SEQ");
                return link.RequestSeq(number);
            }
            Caption("SEQ Receiving...", "SEQ");
            const std::int32_t remembered = CurrentSeqIndex();
            RemoteResult all = link.RequestSeq(-1);
            if (Ok(all) && CurrentSeqIndex() != remembered)
                all = link.RequestSeq(remembered);
            return all;
        });
        r = request;
        if (number < 0 && Ok(request)) {
            link.Pause(200);
            r = link.SendProgramChange(0, CurrentSeqIndex());
            link.Pause(200);
        }
        if (!Ok(r)) {
            s.PostDataChanged(4, SoundRef{255, 255});
            return report(r);
        }
        link.Pause(100);
    }
    if (flags & kFlagCurrent)
        r = link.RequestCurrentMulti();
    return report(r);
}

// ---- command 5: write the current sound
// -----------------------------------------------------------

bool CommandExecutor::WriteCurrent(std::int32_t mode, std::int32_t bank, std::int32_t number,
                                   RemoteResult* out) {
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    if (mode < 0 || mode > 4)
        return report(kRemoteOk);
    RemoteResult r;
    const SoundRef written{static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)};

    if (mode <= 1) {
        if (bank < 0 || bank > 2 || number < 0 || number > 127)
            return false;
        if (s.m_combi.GetValue(0x502) == 0)
            s.m_combi.SetValue(0x50A, 0);
        const Bytes current = Read(kCurrentCombiOffset, kCombiSize);
        r = link.SendCurrentCombi(current.data(), kCombiSize);
        if (Ok(r))
            r = link.StoreRequest2(bank, number);
        if (!Ok(r))
            return report(r);
        link.RequestCurrentCombi();
        const Bytes stored = Read(kCurrentCombiOffset, kCombiSize);
        Write(CombiOffset(bank, number), stored.data(), kCombiSize);
        s.m_rtc.ResetKnobs();
        if (bank == 2) {
            s.SetCombiCategory(11);
            SoundRef ref{};
            MakeSoundRef(&ref, bank, number, 0);
            SetUserCategoryEntry(0, ref);
        }
        s.RefreshCategories(0, bank != 2);
        s.PostDataChanged(0, written);
        return report(r);
    }

    if (mode <= 3) {
        // Banks A to U only: the instrument has no bank 5, and the GM banks
        // are built in.
        if (bank < 0 || bank > 4 || number < 0 || number > 127)
            return false;
        const std::string name = s.m_progPlay.GetValueText(static_cast<std::int32_t>(0xFFFF0000u));
        const std::int32_t value100 = s.m_progPlay.GetValue(0x100);
        std::uint8_t knobs[128] = {};
        s.m_rtc.GetKnobState(knobs);
        if (s.m_progPlay.GetValue(0x202) == 0)
            s.m_progPlay.SetValue(0x20A, 0);
        r = link.StoreRequest(bank, number);
        if (!Ok(r))
            return report(r);
        link.RequestCurrentProgram();
        s.m_progPlay.SetValueTextEx(static_cast<std::int32_t>(0xFFFF0000u), name.c_str(), 0,
                                    kOriginLocal);
        s.m_progPlay.SetValueEx(0x100, value100, 0, kOriginLocal);
        const Bytes current = Read(kCurrentProgramOffset, kProgramSize);
        r = link.SendCurrentProgram(current.data(), kProgramSize);
        if (!Ok(r))
            return report(r);
        s.m_rtc.SetKnobState(knobs, 0);
        r = link.StoreRequest(bank, number);
        if (!Ok(r))
            return report(r);
        link.RequestCurrentProgram();
        const Bytes stored = Read(kCurrentProgramOffset, kProgramSize);
        s.SetProgramData(bank, number, stored.data());
        s.m_rtc.ResetKnobs();
        if (bank == 4) {
            s.SetProgramCategory(11);
            SoundRef ref{};
            MakeSoundRef(&ref, bank, number, 2);
            SetUserCategoryEntry(2, ref);
        }
        s.RefreshCategories(2, bank != 4);
        s.PostDataChanged(2, written);
        return report(r);
    }

    // Sequencer.
    if (bank != 0 || number < 0 || number > 127)
        return false;
    if (s.m_multi.GetValue(0x402) == 0)
        s.m_multi.SetValue(0x40A, 0);
    const Bytes current = Read(kCurrentMultiOffset, kMultiSize);
    r = link.SendCurrentMulti(current.data(), kMultiSize);
    if (Ok(r))
        r = link.WriteRequest02();
    if (!Ok(r))
        return report(r);
    Write(SeqOffset(number), current.data(), kMultiSize);
    s.m_rtc.ResetKnobs();
    s.PostDataChanged(4, written);
    s.m_multi.NotifyChanged();
    return report(r);
}

// ---- commands 6 and 23: initialize
// ------------------------------------------------------------------

void CommandExecutor::RefreshPrograms() {
    const ModeChange change{2, 2, 0};
    s.m_progPlay.Refresh(&change);
    s.m_rtc.ResetKnobs();
    s.RefreshCategories(2);
    s.PostDataChanged(2, SoundRef{s.StateByte(0), s.StateByte(1)});
    link.Pause(100);
}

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
    const std::uint8_t* (*record)();
    std::uint32_t size;
    std::uint32_t banksOffset;
    std::uint32_t currentOffset;
    bool singleDumpWrites; // the write flag of a single dump
    RemoteResult (IRemoteMIDI::*dump)(std::int32_t, std::int32_t, const std::uint8_t*,
                                      std::uint32_t, bool);
    RemoteResult (IRemoteMIDI::*sendCurrent)(const std::uint8_t*, std::uint32_t);
    RemoteResult (IRemoteMIDI::*store)(std::int32_t, std::int32_t);
    void (CommandExecutor::*refresh)();
};

bool CommandExecutor::InitPrograms(bool all) {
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
    auto offset = [&k](std::int32_t n) {
        return k.banksOffset +
               (static_cast<std::uint32_t>(k.userBank) * 128 + static_cast<std::uint32_t>(n)) *
                   k.size;
    };
    RemoteResult r;
    if (all) {
        for (std::int32_t n = 0; n < 128; ++n)
            Write(offset(n), init, k.size);
        const Bytes bank = Read(offset(0), k.size * 128);
        r = (link.*k.dump)(k.userBank, -1, bank.data(), k.size * 128, true);
        if (!Ok(r))
            return false;
        Write(k.currentOffset, init, k.size);
        r = (link.*k.sendCurrent)(init, k.size);
    } else {
        const std::int32_t n = s.StateByte(k.stateNumber) & 0x7F;
        r = (link.*k.dump)(k.userBank, n, init, k.size, k.singleDumpWrites);
        if (Ok(r))
            r = (link.*k.sendCurrent)(init, k.size);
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

// ---- songs
// ---------------------------------------------------------------------------------------

bool CommandExecutor::NewSong(std::int32_t song, bool keepCurrent, std::int32_t flags,
                              RemoteResult* out) {
    TransferScope scope(&link, link.BeginTransfer());
    flags &= 7;
    // Every step addresses the song by its index.
    if ((flags & (kFlagCurrent | kFlagStored)) && (song < 0 || song > 127))
        return false;
    RemoteResult r = kRemoteOk;
    if (flags & kFlagStored) {
        std::int32_t keptIndex = 0;
        std::uint8_t keptTrack = 0;
        Bytes keptMulti;
        if (keepCurrent) {
            keptIndex = CurrentSeqIndex();
            keptTrack = static_cast<std::uint8_t>(s.m_multi.LocalTrack() & 0x0F);
            keptMulti = Read(kCurrentMultiOffset, kMultiSize);
        }
        Caption("Transmitting...", "SEQ");
        Bytes blank(GetDefaultMultiRecord(), GetDefaultMultiRecord() + kMultiSize);
        std::memcpy(blank.data(), "NEW SONG", 8);
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::uint8_t* entry = s.m_image.data() + SeqOffset(song);
            std::memcpy(entry, blank.data(), kMultiSize);
            entry[kSeqTrackByte] = 0;
        }
        // In new-song mode the link writes the song's tempo into the entry.
        r = link.SendSeq(song, s.m_image.data() + SeqOffset(song), kMultiSize, s.m_song,
                         sizeof s.m_song, kSongTrailer, sizeof kSongTrailer, true);
        MemoryImageGuard lock(MemoryImageLock());
        if (!Ok(r)) {
            std::memset(s.m_image.data() + SeqOffset(song), ' ', 8);
        } else if (keepCurrent) {
            std::uint8_t* entry = s.m_image.data() + SeqOffset(keptIndex);
            std::memcpy(entry, keptMulti.data(), kMultiSize);
            entry[kSeqTrackByte] = keptTrack;
        }
    }
    if ((flags & kFlagCurrent) && Ok(r)) {
        r = link.SendSongSelect(song);
        link.Pause(500);
    }
    if ((flags & kFlagWrite) && Ok(r))
        r = link.WriteRequest02();
    if (out)
        *out = r;
    return Ok(r);
}

bool CommandExecutor::DeleteSong() {
    std::int32_t used = 0;
    {
        MemoryImageGuard lock(MemoryImageLock());
        for (std::uint32_t i = 0; i < kSeqEntryCount; ++i)
            if (s.m_image[SeqOffset(static_cast<std::int32_t>(i)) + kSeqEmptyFlagByte] == 0)
                ++used;
    }
    if (used == 0)
        return false;
    const std::int32_t index = CurrentSeqIndex();
    const Bytes saved = Read(SeqOffset(index), kNameSize);
    const std::string name(saved.begin(), saved.end());
    const RemoteResult r = link.EraseSeq(index, s.m_song);
    if (!Ok(r)) {
        s.SetSeqName(index, name.c_str());
        return false;
    }
    link.Pause(350);
    // The instrument keeps a sole song; so does the model.
    if (used > 1) {
        s.SetSeqName(index, "");
        s.ClearSeq(index);
    }
    s.PostDataChanged(4, SoundRef{0, 255});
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
    link.Pause(1000);
    std::uint8_t mfx1[kMfxParamBytes] = {};
    std::uint8_t mfx2[kMfxParamBytes] = {};
    std::memcpy(mfx1, kGMMfx1Head, sizeof kGMMfx1Head);
    std::memcpy(mfx2, kGMMfx2Head, sizeof kGMMfx2Head);
    Write(kCurrentMultiOffset + kMfx1ParamsOffset, mfx1, kMfxParamBytes);
    Write(kCurrentMultiOffset + kMfx2ParamsOffset, mfx2, kMfxParamBytes);
    const std::int32_t index = CurrentSeqIndex();
    const Bytes current = Read(kCurrentMultiOffset, kMultiSize);
    Write(SeqOffset(index), current.data(), kMultiSize);
    const std::int32_t track = Read(SeqOffset(index) + kSeqTrackByte, 1)[0] & 0x0F;
    s.m_multi.SetValueEx(CMultiSectionImpl::kCurrentTrackId, track, 0, kOriginLocal);
    link.SendMultiDump(index, current.data(), kMultiSize);
    return Ok(link.SendCurrentMulti(current.data(), kMultiSize));
}

// ---- edit commands on parts of the current sound ------------------------------------------------

bool CommandExecutor::IsCurrentSound(std::int32_t kind, std::int32_t bank, std::int32_t number) {
    if (kind == 0) {
        std::int32_t currentBank = -1, currentNumber = -1;
        return SplitSoundRef(SoundRef{s.StateByte(0), s.StateByte(1)}, &currentBank, &currentNumber,
                             2) &&
               currentBank == bank && currentNumber == number;
    }
    if (kind == 1)
        return s.StateByte(8) == bank && s.StateByte(9) == number;
    return kind == 2 && number == CurrentSeqIndex();
}

CommandExecutor::Bytes CommandExecutor::SourceRecord(std::int32_t kind, std::int32_t bank,
                                                     std::int32_t number) {
    if (bank < 0 || number < 0 || number > 127)
        return {};
    if (kind == 0) {
        if (bank > 16 || bank == 5)
            return {};
        if (IsCurrentSound(0, bank, number))
            return Read(kCurrentProgramOffset, kProgramSize);
        const std::uint8_t* program = s.GetProgramData(bank, number);
        if (!program)
            return {};
        MemoryImageGuard lock(MemoryImageLock());
        return Bytes(program, program + kProgramSize);
    }
    if (kind == 1) {
        if (bank > 2)
            return {};
        if (IsCurrentSound(1, bank, number))
            return Read(kCurrentCombiOffset, kCombiSize);
        return Read(CombiOffset(bank, number), kCombiSize);
    }
    if (kind == 2) {
        if (IsCurrentSound(2, bank, number))
            return Read(kCurrentMultiOffset, kMultiSize);
        return Read(SeqOffset(number), kMultiSize);
    }
    return {};
}

bool CommandExecutor::CurrentTarget(std::uint32_t* offset, std::uint32_t* size,
                                    std::int32_t* mode) {
    *mode = s.GetMode();
    switch (*mode) {
    case 0:
        *offset = kCurrentCombiOffset;
        *size = kCombiSize;
        return true;
    case 2:
        *offset = kCurrentProgramOffset;
        *size = kProgramSize;
        return true;
    case 4:
        *offset = kCurrentMultiOffset;
        *size = kMultiSize;
        return true;
    default:
        return false;
    }
}

bool CommandExecutor::Finish(std::int32_t mode, bool refreshOnFailureWhenOffline) {
    RemoteResult r;
    if (mode == 2) {
        const Bytes data = Read(kCurrentProgramOffset, kProgramSize);
        r = link.SendCurrentProgram(data.data(), kProgramSize);
    } else if (mode == 0) {
        const Bytes data = Read(kCurrentCombiOffset, kCombiSize);
        r = link.SendCurrentCombi(data.data(), kCombiSize);
    } else {
        const Bytes data = Read(kCurrentMultiOffset, kMultiSize);
        r = link.SendCurrentMulti(data.data(), kMultiSize);
    }
    if (!Ok(r) && !(refreshOnFailureWhenOffline && !s.IsConnected()))
        return false;
    const ModeChange change{mode, mode, 0};
    if (mode == 2) {
        s.m_progPlay.Refresh(&change);
        s.m_progEdit.Refresh(&change);
    } else if (mode == 0) {
        s.m_combi.Refresh(&change);
    } else {
        s.m_multi.Refresh(&change);
    }
    link.Pause(100);
    return Ok(r);
}

bool CommandExecutor::EditProgram(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                  std::int32_t p3, std::int32_t p4) {
    using namespace RemoteEdit;
    Bytes source;
    if (command == 7 || command == 9 || command == 10) {
        const std::int32_t last = command == 7 ? 1 : 4;
        if (!IsPartCopySourceBank(p1) || p2 < 0 || p2 > 127 || p3 < 0 || p3 > last || p4 < 0 ||
            p4 > last)
            return false;
        source = SourceRecord(0, p1, p2);
        if (source.size() != kProgramSize)
            return false;
    }
    Bytes program = Read(kCurrentProgramOffset, kProgramSize);
    const ByteSpan target{program.data(), program.size()};
    const ConstByteSpan from(source.data(), source.size());
    EditOutcome outcome = EditOutcome::Refused;
    switch (command) {
    case 7:
        outcome = CopyOscillator(target, from, p3, p4);
        break;
    case 8:
        outcome = SwapOscillators(target);
        break;
    case 9:
        outcome = CopyEnvelope(target, from, p3, p4);
        break;
    case 10:
        outcome = CopyLfo(target, from, p3, p4);
        break;
    default:
        outcome = SwapOscillatorLfos(target, command == 11 ? 0 : 1);
        break;
    }
    if (outcome == EditOutcome::Refused)
        return false;
    Write(kCurrentProgramOffset, program.data(), kProgramSize);
    return Finish(2);
}

bool CommandExecutor::EditEffects(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                  std::int32_t p3, std::int32_t p4) {
    using namespace RemoteEdit;
    std::uint32_t offset = 0, size = 0;
    std::int32_t mode = 0;
    if (!CurrentTarget(&offset, &size, &mode))
        return false;
    Bytes source;
    if (command == 16 || command == 18) {
        if (p1 < 0 || p1 > 2)
            return false;
        source = SourceRecord(p1, p2, p3);
        if (source.empty())
            return false;
    }
    Bytes sound = Read(offset, size);
    const ByteSpan target{sound.data(), sound.size()};
    const ConstByteSpan from(source.data(), source.size());
    EditOutcome outcome = EditOutcome::Refused;
    switch (command) {
    case 16:
        outcome = CopyInsertEffects(target, from, (p4 >> 8) & 0xFF, p4 & 0xFF);
        break;
    case 17:
        if (p1 < 0 || p1 > 4 || p2 < 0 || p2 > 4 || p1 == p2)
            return false;
        outcome = SwapInsertEffects(target, p1, p2);
        break;
    case 18:
        outcome = CopyMasterEffects(target, from, (p4 >> 8) & 0xFF, p4 & 0xFF);
        break;
    default:
        outcome = SwapMasterEffects(target);
        break;
    }
    if (outcome == EditOutcome::Refused)
        return false;
    Write(offset, sound.data(), size);
    if (command == 16) {
        // The sections read the new effect types before they refresh, also
        // when the instrument is out of reach.
        RemoteResult r;
        const Bytes data = Read(offset, size);
        if (mode == 2)
            r = link.SendCurrentProgram(data.data(), size);
        else if (mode == 0)
            r = link.SendCurrentCombi(data.data(), size);
        else
            r = link.SendCurrentMulti(data.data(), size);
        if (!Ok(r) && s.IsConnected())
            return false;
        if (mode == 2)
            s.m_progPlay.InitEffects();
        else if (mode == 0)
            s.m_combi.InitEffects();
        else
            s.m_multi.InitEffects();
        const ModeChange change{mode, mode, 0};
        if (mode == 2) {
            s.m_progPlay.Refresh(&change);
            s.m_progEdit.Refresh(&change);
        } else if (mode == 0) {
            s.m_combi.Refresh(&change);
        } else {
            s.m_multi.Refresh(&change);
        }
        link.Pause(100);
        return Ok(r);
    }
    return Finish(mode, command == 17);
}

bool CRemoteSynthImpl::ExecuteCommand(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                      std::int32_t p3, std::int32_t p4, RemoteResult* result) {
    CommandExecutor executor(*this);
    return executor.Run(command, p1, p2, p3, p4, result);
}

} // namespace W35807
