// The plug-in's editor: the framework's VST editor with what is particular to
// this plug-in. It owns the editor FIFO, through which every MIDI message the
// editor shows reaches the screen, builds the root screen when the host opens
// the window and deletes it when the host closes it, and runs the idle step
// that drains the FIFO into the root screen and shows what was marked dirty.
//
// The plug-in owns the object (its AudioEffect base deletes it) and makes it
// in its initialization, before any window exists. Threads: the host's UI
// thread opens and closes the window; OnIdle runs on the editor's idle thread
// under the UI lock; PushMidi comes from the audio thread, the plug-in's MIDI
// thread and the instrument's MIDI input thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hfc/CHfcVstEditor.h"
#include "hfc/ImageCache.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "model/remoteapi/IRemoteSynthSink.h"
#include "plugin/CMidiFifo.h"

class AudioEffectX;
class CHfcWindowLayer;
class CParamListener;

class W35807VstEditor : public CHfcVstEditor, public W35807::IRemoteSynthSink {
public:
    static constexpr std::uint32_t kFifoSize = 1024;
    static constexpr const char* kBackgroundImage = "Background_Base";

    W35807VstEditor(AudioEffectX* plugin, W35807::IRemoteSynth* synth);
    ~W35807VstEditor() override;

    // Run once by the plug-in's initialization: OLE for file drops, dirty
    // areas as a list, the
    // bounds of the background image, the FIFO, the registrations with the
    // synthesizer and the plug-in (which sets the record's editor flag), and
    // the application title. Answers true.
    bool Initialize();
    // The remote synthesizer, made after this object (on the plug-in's event
    // thread, before any window of the editor exists): registers the editor
    // as its observer.
    void AttachSynth(W35807::IRemoteSynth* synth);
    // The size of the background image; 0 x 0 when it cannot be had.
    void GetSize(int* width, int* height);
    // Queues a message for the screen; false when the FIFO is full (or gone).
    // Any thread.
    bool PushMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // The plug-in's final release at its shutdown: an editor window the host
    // left open is closed (its idle thread joined), the editor leaves the
    // synthesizer, its FIFO goes and its OLE use ends.
    void FinalRelease();

    // The host's knob mode is not taken: the knobs stay linear.
    bool setKnobMode(std::int32_t mode) override;
    // The window as the base class opens it, with the skin images every
    // first picture draws decoded meanwhile on threads of their own; close
    // waits for them.
    bool open(void* parent) override;
    void close() override;
    bool CreateRootLayer() override;
    void DestroyAllLayers() override;
    void OnIdle() override;

    // The caption of the browsers' message boxes: the plug-in's product string.
    static std::string GetAppTitle();

    CHfcWindowLayer* GetRootScreen() const { return m_rootScreen; }
    // The listeners of automation values: the root screen while it exists.
    // Nothing reports to them yet.
    const std::vector<CParamListener*>& GetParamListeners() const { return m_paramListeners; }
    std::uint32_t QueuedMidi() const { return m_fifo ? m_fifo->Count() : 0; }

    // ---- IRemoteSynthSink: the editor does nothing with them -----------------------
    void OnConnectionChanged(W35807::IRemoteSynth*, bool, bool) override {}
    void OnNotification5(W35807::IRemoteSynth*, const std::uint8_t*) override {}
    void OnMasterVolumeChanged(W35807::IRemoteSynth*, std::int32_t) override {}
    void OnModeChanged(W35807::IRemoteSynth*, std::int32_t) override {}
    void OnCurrentSoundChanged(W35807::IRemoteSynth*, const SoundRef*) override {}
    void OnDataChanged(W35807::IRemoteSynth*, std::int32_t, const SoundRef*) override {}
    void OnBrowseStateChanged(W35807::IRemoteSynth*, bool) override {}
    void OnNotification12(W35807::IRemoteSynth*, std::int32_t) override {}
    void OnCommandStart(W35807::IRemoteSynth*) override {}
    void OnCommandEnd(W35807::IRemoteSynth*, bool) override {}
    void OnSequencerRunning(W35807::IRemoteSynth*, bool) override {}
    void OnRealtimeControlChanged(W35807::IRemoteSynth*, std::int32_t) override {}

protected:
    // The root screen: the main screen's root layer (BackgroundLayer), built
    // in the window by its CreateLayer. A layer of another kind is created at
    // the background's size; when it is an IMIDIReceiver it gets the messages
    // drained from the FIFO, when a CParamListener it joins the list.
    virtual CHfcWindowLayer* MakeRootScreen();

private:
    AudioEffectX* m_plugin;
    W35807::IRemoteSynth* m_synth;
    std::vector<CParamListener*> m_paramListeners;
    CHfcWindowLayer* m_rootScreen = nullptr;
    DWORD m_lastIdleMs;
    std::unique_ptr<CMidiFifo> m_fifo;
    bool m_registered = false;
    bool m_oleInitialized = false;
    ImagePrefetch m_prefetch;
};
