// Turns the notifications of the remote synthesizer and of its sections into
// queued events, and works the queue off on its owner's thread, handing each
// event to one handler operation. The handlers do nothing here.
//
// Threads: the notifications arrive on the host's UI thread (with a section's
// sink lock or the synthesizer's observer lock held) and only append under
// the queue lock. ProcessEvents runs on the owner's thread and never holds the
// queue lock while a handler runs, so handlers may post, bind and unbind.
// The queue lock comes after every other lock.
#pragma once

#include <cstdint>
#include <deque>

#include "base/CHfcCriticalSection.h"
#include "model/ISection.h"
#include "pageframework/RemoteSynthEvent.h"
#include "model/remoteapi/IRemoteSynthSink.h"

class QJRemoteSynthEventHandler : public W35807::IRemoteSynthSink, public W35807::ISectionSink {
public:
    QJRemoteSynthEventHandler();
    // Drops whatever is still queued without calling a handler. The owner
    // has unregistered the handler before.
    ~QJRemoteSynthEventHandler() override;
    QJRemoteSynthEventHandler(const QJRemoteSynthEventHandler&) = delete;
    QJRemoteSynthEventHandler& operator=(const QJRemoteSynthEventHandler&) = delete;

    // The synthesizer's notifications: each appends one event.
    void OnConnectionChanged(W35807::IRemoteSynth* synth, bool connected, bool attempted) override;
    void OnNotification5(W35807::IRemoteSynth* synth, const std::uint8_t* bytes) override;
    void OnMasterVolumeChanged(W35807::IRemoteSynth* synth, std::int32_t volume) override;
    void OnModeChanged(W35807::IRemoteSynth* synth, std::int32_t mode) override;
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    void OnDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                       const SoundRef* item) override;
    void OnBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void OnNotification12(W35807::IRemoteSynth* synth, std::int32_t value) override;
    void OnCommandStart(W35807::IRemoteSynth* synth) override;
    void OnCommandEnd(W35807::IRemoteSynth* synth, bool result) override;
    void OnSequencerRunning(W35807::IRemoteSynth* synth, bool running) override;
    void OnRealtimeControlChanged(W35807::IRemoteSynth* synth, std::int32_t packed) override;
    // The only source of type 7.
    virtual void PostEvent7(W35807::IRemoteSynth* synth);

    // The handlers, called by DispatchEvent; empty here.
    virtual void HandleConnectionChanged(W35807::IRemoteSynth*, bool /*connected*/,
                                         bool /*attempted*/) {}
    // Three bytes {flag, byte, 0}, valid during the call only.
    virtual void HandleEvent1(W35807::IRemoteSynth*, const std::uint8_t* /*bytes*/) {}
    virtual void HandleMasterVolumeChanged(W35807::IRemoteSynth*, std::int32_t /*volume*/) {}
    virtual void HandleModeChanged(W35807::IRemoteSynth*, std::int32_t /*mode*/) {}
    virtual void HandleEvent8(W35807::IRemoteSynth*, std::int32_t /*value*/) {}
    // The sound is valid during the call only.
    virtual void HandleCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef* /*sound*/) {}
    // Two bytes {bank, index}, valid during the call only.
    virtual void HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t /*kind*/,
                                        const std::uint8_t* /*bankIndex*/) {}
    virtual void HandleBrowseStateChanged(W35807::IRemoteSynth*, bool /*browsing*/) {}
    virtual void HandleEvent7(W35807::IRemoteSynth*) {}
    virtual void HandleSequencerRunning(W35807::IRemoteSynth*, bool /*running*/) {}
    virtual void HandleRealtimeControlChanged(W35807::IRemoteSynth*, std::int32_t /*packed*/) {}
    virtual void HandleSectionChanged(W35807::ISection*) {}
    virtual void HandleParamInfoChanged(W35807::ISection*, std::int32_t /*id*/) {}
    virtual void HandleParamValueChanged(W35807::ISection*, std::int32_t /*id*/) {}
    // Hands one event to its handler; types 9, 10 and unknown ones are dropped.
    virtual void DispatchEvent(const RemoteSynthEvent& event);

    // The sections' notifications.
    void OnSectionChanged(W35807::ISection* section) override;
    void OnParamInfoChanged(W35807::ISection* section, std::int32_t id) override;
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // Appends one event under the queue lock. While the owner holds its
    // backlog (a hidden layer), an event of type 5, 6, 14 or 15 equal to one
    // already waiting replaces that one at the back, so a hidden layer's
    // queue stays as long as the set of distinct changes.
    void PostEvent(std::int32_t type, void* sender, std::int32_t a, std::int32_t b, std::int32_t c);
    // Works the queue off: runs of directly consecutive type 4 or type 13
    // events collapse into their last one.
    void ProcessEvents();
    // The number of events waiting.
    std::size_t PendingEvents() const;

protected:
    // True while the owner is not draining (a hidden layer): posting then
    // folds repeated changes. False here.
    virtual bool HoldsBacklog() const { return false; }

private:
    std::deque<RemoteSynthEvent> m_queue;
    mutable CHfcCriticalSection m_queueLock;
};
