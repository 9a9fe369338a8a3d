// The Global Drum Kit page: edits the user drum kits, one of 48 kits current
// and within it one of 128 keys. The upper part holds the kit selector, the
// Key field, the key display, Key Chase and the four drum samples of the key;
// the lower tab bar holds three layout-built tab pages. Every bound control
// shows its parameter in the current key's block of the drum kit section
// (id = key << 8 | index).
//
// Keys come from the Key field, from host MIDI and from the instrument's MIDI
// (with Key Chase on); they are queued from any thread and only the last one
// queued before an idle step is selected there.
//
// Threads: the queue is guarded by keyQueueLock; everything else runs on the
// UI thread under the UI lock. The selection itself runs outside the queue
// lock, because selecting sends to the instrument.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "base/CHfcCriticalSection.h"
#include "model/remoteapi/IRemoteSynthSink.h"
#include "pageframework/IMIDIReceiver.h"
#include "pages/global/GlobalPageLayerBase.h"

class GlobalDrumKitLayer;

// A lower tab page of the Drum Kit page; its bound controls follow the key.
class CGlobalDrumkitTabPageLayer : public CTabPageLayer {
public:
    CGlobalDrumkitTabPageLayer(W35807::IRemoteSynth* synth, const char* name,
                               GlobalDrumKitLayer* owner)
        : CTabPageLayer(synth, name), m_owner(owner) {}
    ~CGlobalDrumkitTabPageLayer() override;

    // Selects (current kit, key) on the drum kit section and moves every
    // bound control of this tab page to the key's block.
    void RebindToKey(int key);
    GlobalDrumKitLayer* Owner() const { return m_owner; }

private:
    GlobalDrumKitLayer* m_owner;
};

class GlobalDrumKitLayer : public GlobalPageLayerBase,
                           public IMIDIReceiver,
                           public W35807::IRemoteSynthMIDISink {
public:
    static constexpr int kDrumKitKind = 9;
    static constexpr int kKeyFieldId = 0x100000;
    static constexpr int kKeyChaseId = 0x100001;
    static constexpr int kKeyDisplayId = 0x100002;
    static constexpr int kKitParam = 0;
    static constexpr int kKeyParam = 1;
    static constexpr int kAssignParam = 3;
    static constexpr int kKitCount = 48;
    static constexpr const char* kLowerTabImage = "Tab_Low_Global_DrumKit";
    static constexpr int kLowerTabY = 130;
    static constexpr int kLowerTabWidth = 76;
    static constexpr int kTabLayouts[3] = {1111, 1112, 1114};

    explicit GlobalDrumKitLayer(W35807::IRemoteSynth* synth);
    ~GlobalDrumKitLayer() override;

    bool Show(bool now) override;
    bool Hide(bool now) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void Idle(int elapsedMs) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

    void HandleModeChanged(W35807::IRemoteSynth* synth, std::int32_t mode) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // Host MIDI (idle thread) and the instrument's MIDI (notification
    // dispatch): note-ons (velocity 0 too) queue their key while the page
    // is shown with Key Chase on.
    void OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;
    void OnSynthMIDI(W35807::IRemoteSynth* synth, const std::uint8_t* message,
                     std::int32_t length) override;

    void CreateDrumKitPane();
    void CreateSampleRow(int x, int y, const char* caption, int onId, int modeId, int sampleId);
    void CreateTabs();
    // Shows the key in the Key field and key display, selects (current kit,
    // key) and moves every bound control of the upper part to the key.
    void SelectKey(int key);
    void QueueKey(int key);

    // The key a typed text stands for: a leading number clamped to 0..127,
    // or, when that number is 0 or missing, the exact note name (else 0).
    static int ParseTypedKey(const char* text);

    CGlobalDrumkitTabPageLayer* GetTabPage(int index) const {
        return index >= 0 && index < 3 ? tabPages[index] : nullptr;
    }
    std::size_t QueuedKeyCount();
    int GetProgramDrumKit() const { return programDrumKit; }
    bool IsAssignRewritten() const { return assignRewritten; }

protected:
    const char* m_lowerTabImage = kLowerTabImage;

private:
    friend class CGlobalDrumkitTabPageLayer;
    W35807::IGlobalArraySection* DrumKitSection() const;
    // Selects (current kit, key) on the drum kit section and rebinds every
    // bound control of the layer to the key's block.
    static void RebindLayerToKey(QJSynthLayer* layer, W35807::IGlobalArraySection* section,
                                 int key);
    int KeyFieldValue();
    void AdoptTabPages();

    std::list<std::int32_t> keyQueue;
    CHfcCriticalSection keyQueueLock;
    bool kitChangePending = false;
    std::int32_t pendingKit = 0;
    CGlobalDrumkitTabPageLayer* tabPages[3] = {nullptr, nullptr, nullptr};
    // A tab page without its layout never joins the tab control: the page
    // deletes it itself.
    bool tabPageAdded[3] = {false, false, false};
    std::int32_t programDrumKit = -1;
    bool assignRewritten = false;
    // What the MIDI callbacks read on other threads: whether the page is
    // shown and the Key Chase box is on, kept in step by the UI thread.
    std::atomic<bool> m_shown{false};
    std::atomic<bool> m_keyChase{false};
};
