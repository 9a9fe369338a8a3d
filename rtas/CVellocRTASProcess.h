// One instance of the adaptor in the host. It loads the configured VST module
// through the host core, mirrors every automatable named parameter as a host
// control, renders the host's audio blocks through the module, turns the
// host's MIDI into VST events, keeps the module's state in a host chunk and
// shows the module's editor in the host's plug-in view.
//
// Threads: the host's audio thread calls RenderBlock (and with it the MIDI
// sends); the host's main thread everything else. The module may call its
// host (the audioMaster handlers below) from either, and may ask for a new
// window size from a thread of its own: the view and the child window are
// reached only under the UI lock of the editor link. The parameter maps, the
// channel arrays and the scratch storage are built once in InitializeVstEffect
// and only read afterwards; rendering allocates nothing and takes no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "CVellocRTASView.h"
#include "MidiParse.h"
#include "VstAdaptorConfig.h"
#include "VstChildWindow.h"
#include "VstPluginHolder.h"
#include "rtas/CEffectProcess.h"
#include "vsthostimpl.h"

class CVellocRTASProcess : public CEffectProcessMIDI,
                           public CEffectProcessRTAS,
                           public MidiParse,
                           public vsthostimpl {
public:
    // The block size announced to the module; the scratch storage holds one
    // such block, and longer host blocks are rendered in slices of this size.
    static constexpr std::int32_t kBlockSize = 32;
    // The chunk registration value of the adaptor's state chunk.
    static constexpr std::int32_t kChunkRegistration = -152;
    // The control id of control n is this code plus n.
    static constexpr OSType kControlIDBase = KitFourCC("p000");
    // The control-surface page table kind whose first four positions of eight are not ours.
    static constexpr OSType kPageTableMkTL = KitFourCC("MkTL");
    // Size of the window-resize token given to the host engine.
    static constexpr std::size_t kResizeTokenSize = 38;

    // config: the adaptor's configuration, which outlives the process.
    explicit CVellocRTASProcess(const VstAdaptorConfig& config = AdaptorConfig());
    ~CVellocRTASProcess() override;

    // ---- life and audio ---------------------------------------------------------------
    void InitializeVstEffect() override;
    void InitMIDINode() override;
    void UpdateMIDINode() override;
    void HandleMIDI() override;
    void RenderBlock(float** inputs, float** outputs, std::int32_t frames) override;

    // ---- controls, chunks, pages --------------------------------------------------------
    ComponentResult GetControlValue(std::int32_t control, std::int32_t* value) override;
    ComponentResult AdjustControl(std::int32_t control, std::int32_t delta) override;
    void PushControlValueToVst(std::int32_t control) override;
    ComponentResult GetStateChunkSize(OSType chunkID, std::int32_t* size) override;
    ComponentResult GetStateChunk(OSType chunkID, SFicPlugInChunk* chunk) override;
    // The adaptor's chunk is read only within the size bytes the host supplied;
    // a record shorter than its header, or whose size word reaches past the
    // supplied bytes, is refused and changes nothing.
    ComponentResult SetStateChunk(OSType chunkID, const SFicPlugInChunk* chunk,
                                  std::int32_t size) override;
    ComponentResult AnswerChunkQuery(OSType chunkID, std::int32_t* flag) override;
    ComponentResult GetPageCount(OSType tableKind, std::int16_t perPage,
                                 std::int16_t* pages) override;
    ComponentResult GetControlOnPage(OSType tableKind, std::int16_t perPage, std::int16_t page,
                                     std::int16_t position, std::int32_t* control) override;
    ComponentResult IsPageTableSupported(OSType tableKind, std::int32_t* supported) override;

    // ---- editor view ----------------------------------------------------------------------
    void GetEditorSize(Rect* rect) override;
    CCustomView* CreateEditorView() override;
    void AttachEditor(GrafPtr port) override;
    ComponentResult IdleEditor() override;

    bool HasModule() const { return m_plugin.effect != nullptr; }
    VstPluginHolder& Plugin() { return m_plugin; }
    // The control mirroring a VST parameter index, 0 when none; and back, -1 when none.
    std::int32_t ControlOfParameter(std::int32_t parameterIndex) const;
    std::int32_t ParameterOfControl(std::int32_t control) const;
    // The client version of the direct MIDI client, 0 when none was registered.
    std::int32_t MidiClientVersion() const { return m_midiClientVersion; }
    std::uint32_t MidiNodeID() const { return m_midiNodeID; }
    // The child window that parents the module's editor.
    const VstChildWindow& ChildWindow() const { return m_childWindow; }

protected:
    // ---- MIDI to the module, as it is parsed ------------------------------------------------
    bool OnMidiRealtime(std::uint8_t status) override;
    bool OnMidiSysex(const std::uint8_t* message, int length) override;
    bool OnMidiNoteOff(const std::uint8_t* message) override;
    bool OnMidiNoteOn(const std::uint8_t* message) override;
    bool OnMidiPolyPressure(const std::uint8_t* message) override;
    bool OnMidiControlChange(const std::uint8_t* message) override;
    bool OnMidiProgramChange(const std::uint8_t* message) override;
    bool OnMidiChannelPressure(const std::uint8_t* message) override;
    bool OnMidiPitchBend(const std::uint8_t* message) override;

    // ---- the module's calls to its host ----------------------------------------------------
    std::intptr_t Automate(AEffect* effect, std::int32_t index, float value) override;
    std::intptr_t HostIdle() override;
    std::intptr_t GetTimeInfo(std::intptr_t flags) override;
    // May come from any thread of the module.
    std::intptr_t SizeWindow(std::int32_t width, std::intptr_t height) override;
    std::intptr_t AnswerSampleRate() override;
    std::intptr_t AnswerBlockSize() override;
    std::intptr_t UpdateDisplay() override;
    std::intptr_t BeginEdit(std::int32_t index) override;
    std::intptr_t EndEdit(std::int32_t index) override;

    // The sample-frame offset within the slice of the MIDI being parsed.
    std::int32_t m_midiEventOffset = 0;

private:
    struct CacheEntry {
        std::int32_t sent = 0;     // the control value last sent to the module
        std::int32_t readBack = 0; // the module's value read back right after it
    };

    bool SendThree(const std::uint8_t* message);
    void BuildControls();
    void BuildOutputs();
    void BuildChannels();
    void RefreshControls();
    // Feeds the packets of slice [start, start + frames) to the parser, from
    // packet index *next on; a packet belongs to the slice its offset lies in.
    void ParseMidiOfSlice(const std::uint8_t* packets, std::int32_t count, std::int32_t* next,
                          std::int32_t start, std::int32_t frames, bool lastSlice);
    void RenderSlice(float** inputs, float** outputs, std::int32_t offset, std::int32_t frames);
    bool IsAdaptorChunk(OSType chunkID) const { return chunkID == m_config.typeID; }

    const VstAdaptorConfig& m_config;

    // Members in the order of their roles: port, module, child window, maps,
    // value cache, transport, MIDI, scratch, clock.
    GrafPtr m_editorPort = nullptr;
    VstPluginHolder m_plugin;
    VstChildWindow m_childWindow;
    std::shared_ptr<EditorViewLink> m_link;
    std::map<std::int32_t, std::int32_t> m_parameterToControl;
    std::map<std::int32_t, std::int32_t> m_controlToParameter;
    std::vector<CacheEntry> m_valueCache; // control n at n - 1
    VstTimeInfo m_timeInfo{};

    std::int32_t m_midiClientVersion = 0;
    std::uint32_t m_midiNodeID = 0;
    bool m_midiNodeUpdatePending = false;

    std::int32_t m_hostInputs = 0;
    std::int32_t m_hostOutputs = 0;
    std::int32_t m_hostOutputsSupplied = 0; // the main stem and every auxiliary output
    std::vector<float> m_inputScratch;      // kBlockSize floats per channel
    std::vector<float> m_outputScratch;
    std::vector<float*> m_inputs; // the pointer arrays handed to processReplacing
    std::vector<float*> m_outputs;

    std::int32_t m_reportedChunkSize = 0; // module bytes of the last size query

    // Render clock in nanoseconds: written while rendering, read by the
    // module's time query, which may come from another thread.
    std::atomic<double> m_clockStart{0.0};
    std::atomic<double> m_clockElapsed{0.0};
};
