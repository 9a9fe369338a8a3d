// The command executor: the one entry through which the page menus, the
// action dialogs and the browsers move data between the model and the
// instrument. Commands run on the UI thread and block it until the instrument
// has answered; bulk commands hold the link's transfer scope, so its progress
// dialog keeps the window alive. This file holds the dispatch and what the
// command families share: finding a source record and the edited current
// buffer, and sending that buffer back. The families have files of their own:
// transfer, write, initialize, song, part, sound copy and global commands.
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "remote/CRemoteSynthImpl.h"
#include "remote/CommandExecutor.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

} // namespace

namespace {

// The commands that move data in a transfer of their own on the link.
bool StartsTransfer(std::int32_t command) {
    switch (command) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 25:
    case 34:
    case 35:
    case 36:
    case 40:
    case 41:
    case 42:
    case 49:
    case 50:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CommandExecutor::Run(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                          std::int32_t p4, RemoteResult* out) {
    if (!StartsTransfer(command))
        return Dispatch(command, p1, p2, p3, p4, out);
    // One transfer at a time on the link: a second one would take the
    // replies meant for the first.
    if (!s.ClaimTransfer()) {
        if (out)
            *out = kRemoteBusy;
        return false;
    }
    struct Release {
        CRemoteSynthImpl& s;
        ~Release() { s.ReleaseTransfer(); }
    } release{s};
    return Dispatch(command, p1, p2, p3, p4, out);
}

bool CommandExecutor::Dispatch(std::int32_t command, std::int32_t p1, std::int32_t p2,
                               std::int32_t p3, std::int32_t p4, RemoteResult* out) {
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    switch (command) {
    // Once all the data went one way or the other, the model and the
    // instrument agree: a loaded state still waiting for a connection to
    // send it is sent, or given up for the instrument's by the user.
    case 1: {
        const RemoteResult r = s.TransmitAll(s.m_image.data(), "Transmitting...", true, false);
        if (Ok(r))
            s.TransmitOnConnectDone();
        return report(r);
    }
    case 2: {
        std::int32_t resume = 0;
        const RemoteResult r = s.ReceiveAll("Receiving...", &resume, false);
        if (Ok(r))
            s.TransmitOnConnectDone();
        return report(r);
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

// ---- shared by the command families ------------------------------------------------------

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
    RefreshCurrentAndPause(mode);
    return Ok(r);
}

void CommandExecutor::RefreshCurrentAndPause(std::int32_t mode) {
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
}

bool CRemoteSynthImpl::ExecuteCommand(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                      std::int32_t p3, std::int32_t p4, RemoteResult* result) {
    CommandExecutor executor(*this);
    const bool done = executor.Run(command, p1, p2, p3, p4, result);
    // A command that failed half-way may have rewritten the current multi
    // (its tracks' channels) without the refresh that success brings.
    RefreshRealtimeState();
    return done;
}

} // namespace W35807
