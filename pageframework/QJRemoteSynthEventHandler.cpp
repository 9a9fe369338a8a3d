/*
 * Flattens each notification into a type, a sender pointer and three integers, and rebuilds the
 * handler's arguments when the event leaves the queue. The notification operations all go through
 * PostEvent, which appends and wakes the idle threads; ProcessEvents later takes events from the
 * front and DispatchEvent picks the handler. The queue is shortened at both ends: posting folds
 * repeats while the owner holds its backlog, and draining collapses runs. Data passed by pointer
 * is read at posting, so apart from the sender no caller's pointer is kept.
 */
#include "pageframework/QJRemoteSynthEventHandler.h"

#include <algorithm>

#include "hfc/CHfcVstEditor.h"

QJRemoteSynthEventHandler::QJRemoteSynthEventHandler() = default;

QJRemoteSynthEventHandler::~QJRemoteSynthEventHandler() {
    CHfcScopedLock lock(&m_queueLock);
    m_queue.clear();
}

void QJRemoteSynthEventHandler::PostEvent(std::int32_t type, void* sender, std::int32_t a,
                                          std::int32_t b, std::int32_t c) {
    // The sender is queued as a bare pointer, so the object must still exist when the event is
    // dispatched.
    const RemoteSynthEvent event{type, sender, a, b, c};
    // HoldsBacklog is asked last, so other types never call it, and before the queue lock is
    // taken, so an override may take a lock of its own without breaking the lock order.
    const bool fold = (type == kEventDataChanged || type == kEventBrowseState ||
                       type == kEventParamInfoChanged || type == kEventParamValueChanged) &&
                      HoldsBacklog();
    {
        CHfcScopedLock lock(&m_queueLock);
        if (fold) {
            // With A, B, C waiting, posting A again leaves B, C, A: the length stays the same and
            // the change takes its latest place in the order.
            auto it = std::find(m_queue.begin(), m_queue.end(), event);
            if (it != m_queue.end())
                m_queue.erase(it);
        }
        m_queue.push_back(event);
    }
    // The editor's idle step works the queue off: it need not wait for its
    // next turn.
    CHfcVstEditor::WakeIdleThreads();
}

std::size_t QJRemoteSynthEventHandler::PendingEvents() const {
    CHfcScopedLock lock(&m_queueLock);
    return m_queue.size();
}

void QJRemoteSynthEventHandler::OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected,
                                                    bool attempted) {
    PostEvent(kEventConnectionChanged, synth, connected ? 1 : 0, attempted ? 1 : 0, 0);
}

void QJRemoteSynthEventHandler::OnNotification5(W35807::IRemoteSynth* synth,
                                                const std::uint8_t* bytes) {
    // Only the first two bytes are kept, and a null pointer is queued as 0, 0.
    PostEvent(kEventNotification5, synth, bytes ? bytes[0] : 0, bytes ? bytes[1] : 0, 0);
}

void QJRemoteSynthEventHandler::OnMasterVolumeChanged(W35807::IRemoteSynth* synth,
                                                      std::int32_t volume) {
    PostEvent(kEventMasterVolume, synth, volume, 0, 0);
}

void QJRemoteSynthEventHandler::OnModeChanged(W35807::IRemoteSynth* synth, std::int32_t mode) {
    PostEvent(kEventModeChanged, synth, mode, 0, 0);
}

void QJRemoteSynthEventHandler::OnCurrentSoundChanged(W35807::IRemoteSynth* synth,
                                                      const SoundRef* sound) {
    PostEvent(kEventCurrentSound, synth, sound ? sound->bank : 0, sound ? sound->number : 0, 0);
}

void QJRemoteSynthEventHandler::OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                              const SoundRef* item) {
    // A missing item is queued as 255, 255, whereas OnCurrentSoundChanged queues a missing sound
    // as 0, 0. The handlers see these numbers, not a null pointer.
    PostEvent(kEventDataChanged, synth, kind, item ? item->bank : 255, item ? item->number : 255);
}

void QJRemoteSynthEventHandler::OnBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) {
    PostEvent(kEventBrowseState, synth, browsing ? 1 : 0, 0, 0);
}

void QJRemoteSynthEventHandler::PostEvent7(W35807::IRemoteSynth* synth) {
    PostEvent(kEventHandler7, synth, 0, 0, 0);
}

void QJRemoteSynthEventHandler::OnNotification12(W35807::IRemoteSynth* synth, std::int32_t value) {
    PostEvent(kEventNotification12, synth, value, 0, 0);
}

// Start and end are queued and wake the idle threads like the rest, but DispatchEvent has no case
// for them here; a derived class must override it to act on them.
void QJRemoteSynthEventHandler::OnCommandStart(W35807::IRemoteSynth* synth) {
    PostEvent(kEventCommandStart, synth, 0, 0, 0);
}

void QJRemoteSynthEventHandler::OnCommandEnd(W35807::IRemoteSynth* synth, bool result) {
    PostEvent(kEventCommandEnd, synth, result ? 1 : 0, 0, 0);
}

void QJRemoteSynthEventHandler::OnSequencerRunning(W35807::IRemoteSynth* synth, bool running) {
    PostEvent(kEventSequencerRunning, synth, running ? 1 : 0, 0, 0);
}

void QJRemoteSynthEventHandler::OnRealtimeControlChanged(W35807::IRemoteSynth* synth,
                                                         std::int32_t packed) {
    PostEvent(kEventRealtimeControl, synth, packed, 0, 0);
}

// Section events share the queue with the synthesizer's, so the order between the two sources is
// kept.
void QJRemoteSynthEventHandler::OnSectionChanged(W35807::ISection* section) {
    PostEvent(kEventSectionChanged, section, 0, 0, 0);
}

void QJRemoteSynthEventHandler::OnParamInfoChanged(W35807::ISection* section, std::int32_t id) {
    PostEvent(kEventParamInfoChanged, section, id, 0, 0);
}

void QJRemoteSynthEventHandler::OnParamValueChanged(W35807::ISection* section, std::int32_t id) {
    PostEvent(kEventParamValueChanged, section, id, 0, 0);
}

// Returns only once the queue is found empty, so events that a handler posts are worked off in the
// same call. The lock is taken anew for each round and released before the dispatch.
void QJRemoteSynthEventHandler::ProcessEvents() {
    for (;;) {
        RemoteSynthEvent event;
        {
            CHfcScopedLock lock(&m_queueLock);
            if (m_queue.empty())
                return;
            event = m_queue.front();
            m_queue.pop_front();
            // Two current-sound events, a value change and a third current-sound event give three
            // dispatches: the second sound, the value, the third sound. The event between them
            // ends the run, so nothing is reordered.
            while (!m_queue.empty() &&
                   (event.type == kEventCurrentSound || event.type == kEventSectionChanged) &&
                   m_queue.front().type == event.type) {
                event = m_queue.front();
                m_queue.pop_front();
            }
        }
        DispatchEvent(event);
    }
}

void QJRemoteSynthEventHandler::DispatchEvent(const RemoteSynthEvent& e) {
    // Both casts are made, but each case uses only the one that fits its type. A cast back from
    // void* needs the exact pointer type that was stored, so events must be posted with an
    // IRemoteSynth* or ISection*, not a pointer to a derived class.
    auto* synth = static_cast<W35807::IRemoteSynth*>(e.sender);
    auto* section = static_cast<W35807::ISection*>(e.sender);
    switch (e.type) {
    case kEventConnectionChanged:
        HandleConnectionChanged(synth, e.a != 0, e.b != 0);
        break;
    case kEventNotification5: {
        // The first byte becomes a plain flag while the second keeps its value: a notification of
        // 5, 127 reaches the handler as 1, 127, 0.
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(e.a != 0 ? 1 : 0),
                                       static_cast<std::uint8_t>(e.b & 0xFF), 0};
        HandleEvent1(synth, bytes);
        break;
    }
    case kEventMasterVolume:
        HandleMasterVolumeChanged(synth, e.a);
        break;
    case kEventModeChanged:
        HandleModeChanged(synth, e.a);
        break;
    case kEventCurrentSound: {
        const SoundRef sound{static_cast<std::uint8_t>(e.a & 0xFF),
                             static_cast<std::uint8_t>(e.b & 0xFF)};
        HandleCurrentSoundChanged(synth, &sound);
        break;
    }
    case kEventDataChanged: {
        // The queued 255, 255 of a missing item comes out unchanged here, so handlers can meet
        // that pair.
        const std::uint8_t bankIndex[2] = {static_cast<std::uint8_t>(e.b & 0xFF),
                                           static_cast<std::uint8_t>(e.c & 0xFF)};
        HandleSoundDataChanged(synth, e.a, bankIndex);
        break;
    }
    case kEventBrowseState:
        HandleBrowseStateChanged(synth, e.a != 0);
        break;
    case kEventHandler7:
        HandleEvent7(synth);
        break;
    case kEventNotification12:
        HandleEvent8(synth, e.a);
        break;
    case kEventSequencerRunning:
        HandleSequencerRunning(synth, e.a != 0);
        break;
    case kEventRealtimeControl:
        HandleRealtimeControlChanged(synth, e.a);
        break;
    case kEventSectionChanged:
        HandleSectionChanged(section);
        break;
    case kEventParamInfoChanged:
        HandleParamInfoChanged(section, e.a);
        break;
    case kEventParamValueChanged:
        HandleParamValueChanged(section, e.a);
        break;
    default: // 9, 10 (a page command's bracket) and unknown types
        break;
    }
}
