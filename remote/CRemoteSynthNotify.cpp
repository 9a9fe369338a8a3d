// The observer lists, the notifications posted to the synthesizer's own
// dispatcher and their fan-out on the UI thread, and the two timers.
#include <algorithm>

#include "remote/CRemoteSynthImpl.h"

namespace W35807 {

namespace {

// A null item or one already in the list is refused with false, so a sink added twice is still
// called once per notification. The caller holds m_sinkLock.
template <typename T> bool AddTo(std::vector<T*>& list, T* item) {
    if (!item || std::find(list.begin(), list.end(), item) != list.end())
        return false;
    list.push_back(item);
    return true;
}

// Erasing keeps the order of the remaining sinks. False means the item was null or not registered,
// and the list is then unchanged.
template <typename T> bool RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (!item || it == list.end())
        return false;
    list.erase(it);
    return true;
}

constexpr int kCurrentProgramRequestDelayMs = 100;

// Unpacks the bank from bits 8 to 15 and the number from bits 0 to 7: 0x0205 gives bank 2, number
// 5. Higher bits are ignored, so a selector or data kind may share the same word.
SoundRef RefOf(std::uint32_t argument) {
    return SoundRef{static_cast<std::uint8_t>((argument >> 8) & 0xFF),
                    static_cast<std::uint8_t>(argument & 0xFF)};
}

} // namespace

// FanOut walks the list under this same lock, so a call from another thread waits until a running
// notification has reached its sinks.
bool CRemoteSynthImpl::AddSink(IRemoteSynthSink* sink) {
    CHfcScopedLock lock(&m_sinkLock);
    return AddTo(m_sinks, sink);
}

bool CRemoteSynthImpl::RemoveSink(IRemoteSynthSink* sink) {
    CHfcScopedLock lock(&m_sinkLock);
    return RemoveFrom(m_sinks, sink);
}

// MIDI sinks have their own list: FanOut gives them kSynthMIDI and nothing else, while the
// ordinary sinks get the other codes.
bool CRemoteSynthImpl::AddMIDISink(IRemoteSynthMIDISink* sink) {
    CHfcScopedLock lock(&m_sinkLock);
    return AddTo(m_midiSinks, sink);
}

bool CRemoteSynthImpl::RemoveMIDISink(IRemoteSynthMIDISink* sink) {
    CHfcScopedLock lock(&m_sinkLock);
    return RemoveFrom(m_midiSinks, sink);
}

// The whole notification must fit one 32-bit argument, so each sender packs its data and FanOut
// unpacks it by the same layout. The realtime state is refreshed first, and also when there is no
// dispatcher to carry the notification.
void CRemoteSynthImpl::Post(std::uint32_t code, std::uint32_t argument) {
    // Every announced change may move what the audio thread routes by.
    if (code != kSynthMIDI && code != kSynthRealtimeControl)
        RefreshRealtimeState();
    // On the UI thread this runs at once; from any other thread it is queued.
    if (m_dispatch)
        m_dispatch->Dispatch(this, code, argument, false);
}

void CRemoteSynthImpl::PostCurrentSoundChanged(SoundRef sound) {
    Post(kSynthCurrentSound, static_cast<std::uint32_t>(sound.bank) << 8 | sound.number);
}

// The kind takes the upper 16 bits, bank and number the lower two bytes: kind 2, bank 1, number 5
// becomes 0x00020105. FanOut shifts the kind back unsigned, so a negative kind would not survive
// the trip.
void CRemoteSynthImpl::PostDataChanged(std::int32_t kind, SoundRef item) {
    Post(kSynthDataChanged, (static_cast<std::uint32_t>(kind) & 0xFFFF) << 16 |
                                static_cast<std::uint32_t>(item.bank) << 8 | item.number);
}

void CRemoteSynthImpl::NotifyCommandStart() {
    Post(kSynthCommandStart, 0);
}

// The result travels as the whole argument, and FanOut reduces it to a flag: any nonzero value
// arrives as true.
void CRemoteSynthImpl::NotifyCommandEnd(std::uint8_t result) {
    Post(kSynthCommandEnd, result);
}

// Id 3 with value 100 is packed as 0x00030064. FanOut hands this word on unsplit, so a sink has to
// separate the halves itself, and a negative value sits there as its low 16 bits.
void CRemoteSynthImpl::NotifyKnobChange(std::int32_t id, std::int32_t value) {
    Post(kSynthRealtimeControl, (static_cast<std::uint32_t>(id) & 0xFFFF) << 16 |
                                    (static_cast<std::uint32_t>(value) & 0xFFFF));
}

// Three codes are requests to the synthesizer itself and are handled here without reaching a sink;
// everything else goes to FanOut.
void CRemoteSynthImpl::OnAsyncDispatch(DWORD code, DWORD argument) {
    switch (code) {
    case kSynthBrowseInterrupt: {
        // A change on the instrument ends a running preview first.
        if (!IsBrowsing())
            return;
        EndBrowse(false);
        // Bits 16 to 23 choose what follows the preview: 0 sets the mode in the low byte, 1
        // selects a sound, and other values only end the preview. ApplySound posts 0x10205 for
        // bank 2, number 5.
        const std::uint32_t selector = (argument >> 16) & 0xFF;
        if (selector == 0) {
            SetSynthMode(static_cast<std::int32_t>(argument & 0xFF));
        } else if (selector == 1) {
            SoundRef out{};
            const SoundRef sound = RefOf(argument);
            SelectSound(&out, &sound);
        }
        return;
    }
    case kSynthRequestCurrentProgram:
        // The request is not sent here but when the timer fires in OnTimer. A timer id of 0 means
        // there is no timer, and the request is dropped.
        if (m_timer2 != 0)
            m_dispatch->SetTimer(m_timer2, kCurrentProgramRequestDelayMs);
        return;
    case kSynthSelectSound: {
        SoundRef out{};
        const SoundRef sound = RefOf(argument);
        SelectSound(&out, &sound);
        return;
    }
    default:
        FanOut(code, argument);
        return;
    }
}

// The lock is held while the sinks are called, so the list cannot be changed by another thread
// during the walk.
void CRemoteSynthImpl::FanOut(std::uint32_t code, std::uint32_t argument) {
    CHfcScopedLock lock(&m_sinkLock);
    if (code == kSynthMIDI) {
        // The packed message: bytes from byte 0 on, the length in byte 3.
        const std::uint8_t message[4] = {static_cast<std::uint8_t>(argument & 0xFF),
                                         static_cast<std::uint8_t>((argument >> 8) & 0xFF),
                                         static_cast<std::uint8_t>((argument >> 16) & 0xFF),
                                         static_cast<std::uint8_t>((argument >> 24) & 0xFF)};
        // An argument of 0x03643C90 gives the bytes 90 3C 64 and the length 3. The array is local,
        // so a sink must copy what it wants to keep after the call.
        for (IRemoteSynthMIDISink* sink : m_midiSinks)
            sink->OnSynthMIDI(this, message, message[3]);
        return;
    }
    const SoundRef ref = RefOf(argument);
    const std::uint8_t bytes5[3] = {static_cast<std::uint8_t>((argument & 0xFF) != 0 ? 1 : 0),
                                    static_cast<std::uint8_t>((argument >> 8) & 0xFF),
                                    static_cast<std::uint8_t>((argument >> 16) & 0xFF)};
    for (IRemoteSynthSink* sink : m_sinks) {
        switch (code) {
        case kSynthConnectionChanged:
            // The low byte is the connected flag and any bit above it sets the second flag: 0x101
            // arrives as true, true and 0x100 as false, true.
            sink->OnConnectionChanged(this, (argument & 0xFF) != 0, (argument >> 8) != 0);
            break;
        case kSynthNotification5:
            sink->OnNotification5(this, bytes5);
            break;
        case kSynthMasterVolume:
            sink->OnMasterVolumeChanged(this, static_cast<std::int32_t>(argument));
            break;
        case kSynthModeChanged:
            sink->OnModeChanged(this, static_cast<std::int32_t>(argument));
            break;
        case kSynthCurrentSound:
            sink->OnCurrentSoundChanged(this, &ref);
            break;
        case kSynthDataChanged:
            sink->OnDataChanged(this, static_cast<std::int32_t>(argument >> 16), &ref);
            break;
        case kSynthBrowseState:
            sink->OnBrowseStateChanged(this, argument != 0);
            break;
        case kSynthNotification12:
            sink->OnNotification12(this, static_cast<std::int32_t>(argument));
            break;
        case kSynthCommandStart:
            sink->OnCommandStart(this);
            break;
        case kSynthCommandEnd:
            sink->OnCommandEnd(this, argument != 0);
            break;
        case kSynthSequencerRunning:
            sink->OnSequencerRunning(this, argument != 0);
            break;
        case kSynthRealtimeControl:
            sink->OnRealtimeControlChanged(this, static_cast<std::int32_t>(argument));
            break;
        default:
            return; // an unknown code reaches nobody
        }
    }
}

void CRemoteSynthImpl::OnTimer(DWORD timerId) {
    // m_timer1 and m_timer2 may be 0 themselves, so an id of 0 has to be turned away before the
    // comparisons, where it could match.
    if (timerId == 0)
        return;
    if (timerId == m_timer1) {
        // The connection report: once per attempt, also after a disconnect.
        if (m_attempted.exchange(true))
            return;
        Post(kSynthConnectionChanged, (m_connected ? 1u : 0u) | 0x100u);
    } else if (timerId == m_timer2) {
        m_link->RequestCurrentProgram();
        // Setting the interval back to 0 after the request makes it a single shot; the next
        // kSynthRequestCurrentProgram arms the timer again.
        m_dispatch->SetTimer(m_timer2, 0);
    }
}

} // namespace W35807
