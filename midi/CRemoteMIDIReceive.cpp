// The receive side of the link: tracking short messages, assembling
// system-exclusive messages across input buffers, examining each one and
// handing what it carries to the callback, the waiting transaction or the
// notify thread; and the notify thread itself.
#include <algorithm>
#include <cstring>

#include "midi/CRemoteMIDIImpl.h"
#include "midi/SysExFrame.h"
#include "win32/Win32Kernel.h"

namespace {

// The message bytes the dispatcher looks at: no case reads past byte 18.
constexpr std::uint32_t kPeekBytes = 32;

// Four bits and four times seven make 32, so a negative value arrives whole: 0F 7F 7F 7F 7F gives
// FFFFFFFF, which is -1, and 00 00 00 01 00 gives 128. The parts are shifted as unsigned because
// bit 31 may be set.
std::int32_t Value35(const std::uint8_t* v) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(v[0] & 0x0F) << 28) |
                                     (static_cast<std::uint32_t>(v[1] & 0x7F) << 21) |
                                     (static_cast<std::uint32_t>(v[2] & 0x7F) << 14) |
                                     (static_cast<std::uint32_t>(v[3] & 0x7F) << 7) |
                                     static_cast<std::uint32_t>(v[4] & 0x7F));
}

// Unpacked item counts a received number is checked against.
constexpr std::int32_t kSeqEntries = 128;
constexpr std::int32_t kArpPatterns = 1028;
constexpr std::int32_t kDrumKits = 48;
constexpr std::int32_t kFavorites = 64;

} // namespace

// ---- short messages ------------------------------------------------------------------

std::int32_t CRemoteMIDIImpl::BankFromCache(std::uint8_t msb, std::uint8_t lsb, bool seqTrack) {
    // 120 and 121 mean the same under either bank map. With 121 the low byte counts from 6 up, so
    // lsb 2 gives bank 8.
    if (msb == 120)
        return 16;
    if (msb == 121)
        return lsb + 6;
    const std::uint8_t mapMsb = m_gm2BankMap.load() ? 63 : 0;
    if (msb == mapMsb && lsb <= 5)
        return lsb;
    // An unknown pair is told as -1 for a sequencer track and falls back to bank 0 otherwise.
    return seqTrack ? -1 : 0;
}

void CRemoteMIDIImpl::OnShortMessage(IMIDIIn* port, std::int64_t timeUs, const std::uint8_t* bytes,
                                     std::uint32_t length) {
    // SearchDevice keeps several inputs open at once; only the one now in m_input is listened to.
    if (port != m_input.load() || !bytes || length == 0)
        return;
    // Nothing thrown in here may reach the driver's thread: the message is dropped.
    const CallbackGate::Pass pass(m_gate);
    try {
        TrackShortMessage(timeUs, bytes, length, pass.Get());
    } catch (...) {
    }
}

void CRemoteMIDIImpl::TrackShortMessage(std::int64_t timeUs, const std::uint8_t* bytes,
                                        std::uint32_t length,
                                        W35807::IRemoteMIDICallback* callback) {
    const std::uint8_t s = bytes[0];
    const std::uint8_t ch = s & 0x0F;
    const std::uint8_t mode = m_mode.load();
    const std::uint8_t g = m_globalChannel.load();
    // Read before the update below, so that the callback can be given the old state next to the
    // new one.
    const bool running = m_sequencerRunning.load();

    if (mode == 4 && (s == 0xFA || s == 0xFB || s == 0xFC)) {
        const bool now = s != 0xFC;
        m_sequencerRunning = now;
        if (callback)
            callback->OnSequencerRunning(this, s, now, running);
    } else if ((s & 0xF0) == 0xB0 && length >= 3 && (bytes[1] == 0 || bytes[1] == 32)) {
        // Controllers 0 and 32 carry the high and low half of a bank number. They are just
        // remembered here and take effect with a later program change.
        const bool isMsb = bytes[1] == 0;
        auto store = [&](int entry) {
            CHfcScopedLock lock(&m_stateLock);
            // Data bytes are seven bits, whatever the driver delivered.
            (isMsb ? m_channelBanks[entry].msb : m_channelBanks[entry].lsb) = bytes[2] & 0x7F;
        };
        // Outside mode 4 the bank of the global channel lives in entry 0; in mode 4 entry t
        // belongs to track t, so entry 0 serves both uses.
        if (mode != 4) {
            if (ch == g)
                store(0);
        } else if (running && callback) {
            // Several tracks may share a channel, so the loop does not stop at the first match.
            // The callback is asked before store takes m_stateLock, so it does not run under that
            // lock.
            for (int t = 0; t < 16; ++t)
                if (callback->GetPartChannel(this, 4, t) == ch)
                    store(t);
        }
    } else if ((s & 0xF0) == 0xC0 && length >= 2) {
        const std::uint8_t p = bytes[1] & 0x7F;
        ChannelBank cache;
        {
            CHfcScopedLock lock(&m_stateLock);
            cache = m_channelBanks[0];
        }
        if ((mode == 0 || mode == 1) && ch == g) {
            // Modes 0 and 1 take the bank from the low byte alone, and numbers from 8 up move down
            // by one: 8 becomes 7 and 9 becomes 8.
            const std::int32_t bank = cache.lsb >= 8 ? cache.lsb - 1 : cache.lsb;
            if (mode == 0)
                SetCurrent(1, {static_cast<std::uint8_t>(bank), p});
            if (callback)
                callback->OnProgramChange(this, bank, p);
        } else if ((mode == 2 || mode == 3) && ch == g) {
            const std::int32_t bank = BankFromCache(cache.msb, cache.lsb, false);
            if (mode == 2)
                SetCurrent(0, {static_cast<std::uint8_t>(bank), p});
            if (callback)
                callback->OnProgramChange(this, bank, p);
        } else if (mode == 8 && ch == g) {
            SetCurrent(3, {0, p});
        } else if (mode == 4 && running && callback) {
            // Each track on this channel gets its own notification, with the bank last stored for
            // it. These go through the ring to the notify thread instead of being delivered from
            // here.
            for (int t = 0; t < 16; ++t) {
                if (callback->GetPartChannel(this, 4, t) != ch)
                    continue;
                ChannelBank track;
                {
                    CHfcScopedLock lock(&m_stateLock);
                    track = m_channelBanks[t];
                }
                PushTrackProgramChange({t, BankFromCache(track.msb, track.lsb, true), p});
            }
        }
    } else if (s == 0xF3 && length >= 2 && mode == 4) {
        SetCurrent(2, {0, static_cast<std::uint8_t>(bytes[1] & 0x7F)});
        if (callback)
            callback->OnProgramChange(this, 0, bytes[1] & 0x7F);
    }
    // Passed on whatever the tracking above made of it, and after the more specific calls.
    if (callback)
        callback->OnShortMessage(this, timeUs, bytes, length, 5);
}

// ---- system exclusive ------------------------------------------------------------------

void CRemoteMIDIImpl::OnLongMessage(IMIDIIn* port, std::int64_t, const std::uint8_t* data,
                                    std::uint32_t count) {
    if (port != m_input.load() || !data)
        return;
    // Nothing thrown in here may reach the driver's thread: the rest of the
    // buffer and the message in progress are dropped, and the next F0 starts afresh.
    const CallbackGate::Pass pass(m_gate);
    try {
        AssembleSysEx(data, count, pass.Get());
    } catch (...) {
        m_receive.Reset();
    }
}

void CRemoteMIDIImpl::AssembleSysEx(const std::uint8_t* data, std::uint32_t count,
                                    W35807::IRemoteMIDICallback* callback) {
    std::uint32_t at = 0;
    // A buffer may hold a piece of one message or several whole ones. With F0 at index 3 and F7 at
    // 10, bytes 3 to 9 are appended and the search goes on at 11; the F7 itself is left out.
    while (at < count) {
        if (!m_receive.InMessage()) {
            // Bytes before a message's F0 are dropped.
            const void* f0 = std::memchr(data + at, 0xF0, count - at);
            if (!f0)
                return;
            at = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(f0) - data);
            m_receive.StartMessage();
            m_headLength = 0;
            m_messageBytes = 0;
        }
        // Only F7 ends a message; an F0 inside one is kept like any data byte.
        const void* f7 = std::memchr(data + at, 0xF7, count - at);
        const std::uint32_t end =
            f7 ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(f7) - data) : count;
        // m_head collects the first kHeadBytes of a message across buffers. Once it is full, head
        // becomes 0 and nothing more is copied, while m_messageBytes goes on counting.
        const std::uint32_t have = std::min(m_headLength, kHeadBytes);
        const std::uint32_t head = std::min(end - at, kHeadBytes - have);
        std::memcpy(m_head + have, data + at, head);
        m_headLength = have + head;
        m_messageBytes += end - at;
        m_receive.Append(data + at, end - at, f7 != nullptr);
        if (!f7) {
            // The rest of an answer a Cancel stopped waiting for is no dump
            // the instrument sends unasked.
            if (LateAnswerPiece(false))
                return;
            // An unfinished message is dispatched too, so that a dump's length and progress are
            // known before its F7 arrives.
            DispatchSysEx(false, callback);
            // A large dump that nobody asked for: the UI thread starts a
            // receive transaction with progress for it.
            if (!m_transaction.IsBusy() && !m_transaction.Progress().IsOpen() && m_dispatcher) {
                std::uint32_t expected = 0;
                std::vector<std::uint8_t> header;
                if (m_receive.PeekHeader(&expected, &header) && header.size() >= 7 &&
                    expected >= 0x4000)
                    m_dispatcher->Dispatch(this, 1, 0, true);
            }
            return;
        }
        // Told before the dispatch, so the transaction learns that a message has ended even when
        // nothing below recognises it.
        m_transaction.OnMessageEnd(m_head, m_headLength);
        if (!LateAnswerPiece(true))
            DispatchSysEx(true, callback);
        m_receive.Reset();
        at = end + 1;
    }
}

bool CRemoteMIDIImpl::LateAnswerPiece(bool complete) {
    // False means the piece belongs to no abandoned answer and the caller goes on to dispatch it;
    // true makes the caller skip that.
    if (!m_transaction.OnLateAnswerPiece(m_head, m_headLength, complete, m_messageBytes))
        return false;
    // Nothing of it is decoded or passed on.
    m_receive.SetDiscard();
    return true;
}

RemoteResult CRemoteMIDIImpl::DispatchDump(const std::uint8_t* b, std::uint32_t length,
                                           bool complete, W35807::IRemoteMIDICallback* cb) {
    const std::uint8_t function = b[6];
    const std::uint8_t sub = b[7];
    // The bytes ahead of the packed data: up to b[11] for kDump, up to b[8] for kCurrentDump.
    const std::uint32_t headerLength = function == SysEx::kDump ? 12 : 9;
    std::uint32_t expected = 0;
    if (function == SysEx::kCurrentDump) {
        if (sub > 2)
            return kRemoteFailed;
        // These agree with the kDump lengths once the header is taken off: 2456 less 9 and 2459
        // less 12 both leave 2447.
        expected = sub == 0 ? 2456 : 2273;
    } else {
        switch (sub) {
        case 0x00:
            expected = 2459;
            break;
        case 0x01:
        case 0x02:
            expected = 2276;
            break;
        case 0x03:
            expected = 6884;
            break;
        case 0x04:
            expected = 9988;
            break;
        case 0x08:
            expected = 6677;
            break;
        case 0x09:
            expected = 30;
            break;
        case 0x0F:
            expected = 313065;
            break;
        case 0x11:
            expected = 289659;
            break;
        case 0x12:
            // Bank 0 has 32 kits and bank 1 has 16, hence about half the length.
            expected = b[8] == 0 ? 319209 : 159611;
            break;
        case 0x13:
            // The 0 is not used: this record leaves through the branch for unpacked data below.
            expected = 0;
            break;
        case 0x14:
        case 0x15:
            // Only the list that the record announces.
            if (m_bankInfo.function != sub)
                return kRemoteFailed;
            expected = static_cast<std::uint32_t>(m_bankInfo.expectedLength);
            break;
        case 0x16:
            expected = 644;
            break;
        case 0x17:
            expected = 648535;
            break;
        case 0x19:
            expected = 32;
            break;
        case 0x1A:
            expected = 1184;
            break;
        default:
            return kRemoteFailed;
        }
    }
    if (function == SysEx::kDump && sub == 0x13) {
        // Bank information is not packed: offered as it stands.
        m_transaction.OnReceiveProgress(b, length, m_receive.Received());
        if (!complete)
            return kRemoteFailed;
        // Without a callback the result is a failure, and the transaction is told so. The lists 14
        // and 15 are accepted later only if m_bankInfo names them.
        RemoteResult r = cb ? cb->OnBankInfo(this, b[12], &m_bankInfo) : kRemoteFailed;
        m_transaction.OnMessage(b, length, r);
        return r;
    }

    // Reached for each piece of a dump, with complete telling whether the last one is in. An
    // unknown sub has returned above, so unpacking starts only for a listed kind.
    m_receive.Begin(expected, headerLength, complete);
    m_transaction.OnReceiveProgress(b, std::min(length, headerLength), m_receive.Received());
    if (!complete)
        return kRemoteOk;

    // Decoded bytes are written only on this thread.
    const std::vector<std::uint8_t>& decoded = m_receive.DecodedLocked();
    const std::uint8_t* data = decoded.empty() ? nullptr : decoded.data();
    const std::uint32_t size = static_cast<std::uint32_t>(decoded.size());
    // Seven bits from the low byte, the rest from b[9]: 0 and 5 give entry 5, while b[9] = 1 gives
    // at least 128, which the checks against kSeqEntries refuse.
    const std::int32_t entry = (b[9] << 7) | (b[10] & 0x7F);
    // Stays a failure when there is no callback or a number is out of range; the transaction is
    // still told at the end, so a waiting request gets a result.
    RemoteResult r = kRemoteFailed;
    if (cb) {
        if (function == SysEx::kCurrentDump) {
            r = sub == 0   ? cb->OnCurrentProgramDump(this, data, size)
                : sub == 1 ? cb->OnCurrentCombiDump(this, data, size)
                           : cb->OnCurrentMultiDump(this, data, size);
        } else {
            std::int32_t combiBank = b[8] & 0x7F;
            // Bank numbers from 64 up are folded down, 64 to 7 and 65 to 8; those below 64 stay as
            // they are.
            if (combiBank >= 64)
                combiBank -= 57;
            // Kit bank 64 is taken as 1 and other numbers as they stand; the kit cases below
            // refuse what is then neither 0 nor 1.
            const std::int32_t kitBank = b[8] == 64 ? 1 : b[8];
            switch (sub) {
            case 0x00:
                r = cb->OnProgramDump(this, b[8] & 0x7F, b[10] & 0x7F, data, size);
                break;
            case 0x01:
                r = cb->OnCombiDump(this, combiBank, b[10] & 0x7F, data, size);
                break;
            case 0x02:
                if (entry < kSeqEntries)
                    r = cb->OnMultiDump(this, entry, data, size);
                break;
            case 0x03:
                r = cb->OnGlobalDump(this, data, size);
                break;
            case 0x04:
                // Bank 0 holds kits 0-31, bank 1 kits 32-47.
                if ((kitBank == 0 && b[10] < 32) || (kitBank == 1 && b[10] < 16))
                    r = cb->OnDrumKitDump(this, kitBank, b[10], data, size);
                break;
            case 0x08:
                if (entry < kSeqEntries)
                    r = cb->OnSeqHeaderDump(this, entry, data, size);
                break;
            case 0x09:
                if (entry < kSeqEntries)
                    r = cb->OnDump09(this, entry, data, size);
                break;
            // From here on, -1 in place of an item number tells the callback that the data holds
            // the whole set; the same methods also receive single items.
            case 0x0F:
                r = cb->OnProgramDump(this, b[8] & 0x7F, -1, data, size);
                break;
            case 0x11:
                r = cb->OnCombiDump(this, combiBank, -1, data, size);
                break;
            case 0x12:
                if (kitBank == 0 || kitBank == 1)
                    r = cb->OnDrumKitDump(this, kitBank, -1, data, size);
                break;
            case 0x14:
                r = cb->OnExpansionBankList(this, (b[8] & 0xC0) != 0, &m_bankInfo, data, size);
                break;
            case 0x15:
                // The item number keeps its low eight bits: b[9] = 1 and b[10] = 3 give 131.
                r = cb->OnExpansionItemList(this, (b[8] & 0xC0) != 0, ((b[9] << 7) | b[10]) & 0xFF,
                                            &m_bankInfo, data, size);
                break;
            case 0x16: {
                // The last pattern accepted is 1027, sent as b[9] = 8 and b[10] = 3; one more
                // gives 1028 and is refused.
                const std::int32_t pattern = b[9] * 128 + b[10];
                if (pattern < kArpPatterns)
                    r = cb->OnArpPatternDump(this, pattern, data, size);
                break;
            }
            case 0x17:
                r = cb->OnArpPatternDump(this, -1, data, size);
                break;
            case 0x19:
                if (b[10] < kFavorites)
                    r = cb->OnFavoritesDump(this, b[10], data, size);
                break;
            case 0x1A:
                r = cb->OnFavoritesDump(this, -1, data, size);
                break;
            default:
                break;
            }
        }
    }
    // The callback's own result goes along, so a refusal there reaches whoever waits for the dump.
    m_transaction.OnMessage(b, std::min(length, headerLength), r);
    return r;
}

void CRemoteMIDIImpl::DispatchSysEx(bool complete, W35807::IRemoteMIDICallback* cb) {
    // Zeroed, so that bytes past the end of a short message read as 0. Working on a copy lets
    // everything below, callbacks included, run without the receive lock.
    std::uint8_t b[kPeekBytes] = {};
    std::uint32_t length;
    {
        CHfcScopedLock lock(&m_receive.Lock());
        const std::vector<std::uint8_t>& raw = m_receive.RawLocked();
        // The full raw size, against which the cases below test that their fields are there.
        // AssembleSysEx does not append the F7, so it is not counted.
        length = static_cast<std::uint32_t>(raw.size());
        std::copy_n(raw.begin(), std::min<std::uint32_t>(length, kPeekBytes), b);
    }
    const std::uint32_t peek = std::min<std::uint32_t>(length, kPeekBytes);
    const std::uint8_t g = m_globalChannel.load();

    // The universal identity reply: F0 7E <device> 06 02 42 16 01 <member> <version>.
    if (length >= 14 && b[1] == 0x7E && b[3] == 0x06 && b[4] == 0x02 &&
        b[5] == SysEx::kManufacturer && b[6] == 0x16 && b[7] == 0x01) {
        if (!complete)
            return;
        // The device byte may be anything up to 7F: only a channel is kept.
        // It is set before the identity is published, so that whoever sees
        // the version also sees the channel that came with it.
        SetGlobalChannel(b[2] & 0x0F);
        {
            CHfcScopedLock state(&m_stateLock);
            std::memcpy(m_identity, b + 5, sizeof m_identity);
        }
        m_transaction.OnMessage(b, peek, 0);
        return;
    }
    // Master volume: F0 7F <channel> 04 01 <low 7 bits> <high 7 bits>.
    if (length >= 5 && b[1] == 0x7F && b[2] == g && b[3] == 0x04) {
        if (b[4] == 0x01 && length >= 7 && complete && cb)
            cb->OnMasterVolume(this,
                               (b[5] & 0x7F) | ((b[6] & 0x7F) << 7)); // 14 bits, whatever came
        return;
    }
    // What follows must carry the manufacturer byte, the global channel in the low half of b[2]
    // (32 hex for channel 2) and then 00 01 16. Messages for another channel are ignored.
    if (length < 7 || b[1] != SysEx::kManufacturer || b[2] != (0x30 | g) || b[3] != 0x00 ||
        b[4] != 0x01 || b[5] != 0x16)
        return;

    switch (b[6]) {
    case SysEx::kStatusReply:
        if (length >= 8 && complete)
            m_transaction.OnMessage(b, peek, b[7] == 0 ? kRemoteOk : RemoteInstrumentError(b[7]));
        break;
    case SysEx::kParameterChange:
        if (length >= 17 && complete) {
            // Sixteen bits spread over four bytes: 01 02 01 03 gives 32768 + 512 + 128 + 3 =
            // 33411.
            const std::int32_t parameter =
                ((b[8] & 1) << 15) | ((b[9] & 0x7F) << 8) | ((b[10] & 1) << 7) | (b[11] & 0x7F);
            const ReceivedParamChange change = {b[7], parameter, Value35(b + 12)};
            m_transaction.OnMessage(b, peek, 0);
            PushParamChange(change);
        }
        break;
    case SysEx::kModeData:
        if (length >= 12 && complete) {
            // A local copy taken under the lock, so that the callback gets a steady buffer and
            // m_stateLock is not held while it runs.
            std::uint8_t modeData[5];
            {
                CHfcScopedLock state(&m_stateLock);
                std::memcpy(m_modeData, b + 7, 5);
                m_modeData[5] = kModeDataValid;
                std::memcpy(modeData, m_modeData, 5);
            }
            m_mode = b[7];
            // No callback still means success here, since the mode has been stored; the parameter
            // cases below report a failure instead.
            const RemoteResult r = cb ? cb->OnModeData(this, modeData) : kRemoteOk;
            m_transaction.OnMessage(b, peek, r);
        }
        break;
    case SysEx::kModeChange:
        if (length >= 8 && complete) {
            m_mode = b[7];
            const RemoteResult r = cb ? cb->OnModeChange(this, b[7]) : kRemoteOk;
            m_transaction.OnMessage(b, peek, r);
        }
        break;
    case SysEx::kDrumKitParameterChange:
        if (length >= 17 && complete) {
            // With bit 6 set the numbers start at 32: b[8] = 64 and b[9] = 3 give 1024 - 992 + 3 =
            // 35. Without it b[9] alone gives 0 to 31.
            const std::int32_t kit =
                (b[8] & 0x40) ? 16 * b[8] - 992 + (b[9] & 0x0F) : (b[9] & 0x1F);
            // Byte 8 may name any of 64 banks of 16: only the instrument's kits pass.
            const RemoteResult r = cb && kit >= 0 && kit < kDrumKits
                                       ? cb->OnDrumKitParameterChange(this, kit, b[7] & 0x7F,
                                                                      b[11] & 0x7F, Value35(b + 12))
                                       : kRemoteFailed;
            m_transaction.OnMessage(b, peek, r);
        }
        break;
    case SysEx::kArpPatternParameterChange:
        if (length >= 19 && complete) {
            const std::int32_t pattern = (b[8] << 7) | b[9];
            const std::int32_t parameter = b[13];
            // Parameter 6 takes its index from b[11] and parameters 7 to 22 from b[10]; the others
            // get 0.
            const std::int32_t index = parameter == 6                        ? b[11]
                                       : (parameter >= 7 && parameter <= 22) ? b[10]
                                                                             : 0;
            const RemoteResult r = cb && pattern < kArpPatterns
                                       ? cb->OnArpPatternParameterChange(
                                             this, pattern, parameter, index, Value35(b + 14), b[7])
                                       : kRemoteFailed;
            m_transaction.OnMessage(b, peek, r);
        }
        break;
    case SysEx::kEditorStatus:
        if (length >= 9 && complete) {
            // Only selector 1 updates the stored status, but the transaction is told of the
            // message in either case.
            if (b[7] == 1)
                m_editorStatus = b[8];
            m_transaction.OnMessage(b, peek, 0);
        }
        break;
    case SysEx::kDump:
        // Unlike the cases above, the two dump cases also take unfinished messages, as soon as the
        // header is there. DispatchDump gets at most 32 bytes and so reads the amount received
        // from m_receive.
        if (length >= 12)
            DispatchDump(b, peek, complete, cb);
        break;
    case SysEx::kCurrentDump:
        if (length >= 9)
            DispatchDump(b, peek, complete, cb);
        break;
    default:
        break;
    }
}

// ---- notify thread --------------------------------------------------------------------

void CRemoteMIDIImpl::PushParamChange(const ReceivedParamChange& change) {
    // A full ring drops the change and counts it instead of making the receiving thread wait; the
    // event is set all the same.
    if (!m_paramRing.Push(change))
        ++m_droppedNotifications;
    if (m_notifyEvent)
        SetEvent(m_notifyEvent);
}

void CRemoteMIDIImpl::PushTrackProgramChange(const ReceivedTrackProgramChange& change) {
    if (!m_trackRing.Push(change))
        ++m_droppedNotifications;
    if (m_notifyEvent)
        SetEvent(m_notifyEvent);
}

DWORD CRemoteMIDIImpl::NotifyProc::Run() {
    // Stored before the loop starts, because EmptyRings compares it to find out whether it is
    // running on this very thread.
    link->m_notifyThreadId = GetCurrentThreadId();
    link->NotifyLoop();
    return 1;
}

void CRemoteMIDIImpl::EmptyRings() {
    // The notify thread must not take the waiting path: it is the one that serves the request, so
    // it would wait for itself.
    if (!m_notifyThread || m_notifyThreadId.load() == GetCurrentThreadId()) {
        // No other reader: emptied here.
        m_paramRing.Clear();
        m_trackRing.Clear();
        return;
    }
    std::unique_lock<std::mutex> lock(m_emptyMutex);
    // The ticket is drawn under the mutex and the wait lasts until m_emptyServed reaches it, so
    // several callers can wait at the same time.
    const std::uint32_t ticket = ++m_emptyRequested;
    SetEvent(m_notifyEvent);
    // The notify thread calls nobody now (the gate is shut), so it answers at
    // once; the short wait only covers a wake-up that went to an earlier wait.
    while (m_emptyServed < ticket) {
        if (!m_emptied.wait_for(lock, std::chrono::milliseconds(10),
                                [&] { return m_emptyServed >= ticket; }))
            SetEvent(m_notifyEvent);
    }
}

void CRemoteMIDIImpl::ServeEmptyRequest() {
    std::lock_guard<std::mutex> lock(m_emptyMutex);
    if (m_emptyServed == m_emptyRequested)
        return;
    m_paramRing.Clear();
    m_trackRing.Clear();
    // One clearing answers every request made so far: with 3 requested and 1 served, the count
    // goes straight to 3.
    m_emptyServed = m_emptyRequested;
    m_emptied.notify_all();
}

void CRemoteMIDIImpl::NotifyLoop() {
    for (;;) {
        WaitForSingleObject(m_notifyEvent, INFINITE);
        if (m_notifyStop.load())
            return;
        ServeEmptyRequest();
        // One wake-up may stand for many entries, so the rings are drained before the next wait.
        // After the track changes the parameter changes are looked at once more, as new ones may
        // have come in meanwhile.
        for (;;) {
            while (!m_paramRing.Empty()) {
                if (m_notifyStop.load())
                    return;
                const ReceivedParamChange c = m_paramRing.Front();
                {
                    // The pass covers a single call, so the gate is asked anew for each change.
                    // With no callback the change is simply taken off the ring.
                    const CallbackGate::Pass pass(m_gate);
                    if (W35807::IRemoteMIDICallback* cb = pass.Get()) {
                        try {
                            cb->OnParameterChange(this, c.mode & 0xFF, c.parameter, c.value);
                        } catch (...) {
                            // The change is lost; the thread goes on.
                        }
                    }
                }
                // The Pop comes before the request is served: the other way round, the entry would
                // already be gone with the clearing and the Pop would hit an empty ring or a newer
                // change.
                m_paramRing.Pop();
                ServeEmptyRequest();
            }
            // While track changes are ignored they stay in the ring and this wake-up ends here.
            if (m_ignoreTrackProgramChanges.load() || m_trackRing.Empty())
                break;
            while (!m_trackRing.Empty()) {
                if (m_notifyStop.load())
                    return;
                const ReceivedTrackProgramChange c = m_trackRing.Front();
                {
                    const CallbackGate::Pass pass(m_gate);
                    if (W35807::IRemoteMIDICallback* cb = pass.Get()) {
                        try {
                            // Track changes are queued in mode 4 alone, hence the fixed 4.
                            cb->OnTrackProgramChange(this, 4, c.track, c.bank, c.program);
                        } catch (...) {
                        }
                    }
                }
                m_trackRing.Pop();
                ServeEmptyRequest();
            }
        }
    }
}
