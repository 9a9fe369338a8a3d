// The process bases of the kit: one instance of a plug-in in the host.
// CProcess and CEffectProcess hold what every process has (its number, its
// controls, chunks, view and the host's format); CEffectProcessMIDI adds
// the MIDI input node and CEffectProcessRTAS the rendering on the host's
// processor. The virtual operations are the kit's calls into the plug-in;
// the host makes them through the public Kit... calls at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CCustomView.h"
#include "CPluginControl.h"
#include "RtasKitTypes.h"

class IKitHost;

class CProcess {
public:
    CProcess();
    virtual ~CProcess();

    // The number the group gave this process (from 1; 0 without a group).
    std::int32_t GetProcessNumber() const { return m_processNumber; }
    // The host engine's id of this process.
    std::uint32_t GetHostEngineID() const { return m_hostEngineID; }

protected:
    IKitHost* Host() const { return m_host; }

private:
    IKitHost* m_host;
    std::int32_t m_processNumber;
    std::uint32_t m_hostEngineID;
};

struct KitAuxOutputStem {
    std::int32_t format;
    std::int32_t firstChannel; // the plug-in's output channel, from 1
    std::string name;
};

struct KitChunkDefinition {
    OSType id;
    std::string name;
    std::int32_t value;
};

class CEffectProcess : public virtual CProcess {
public:
    CEffectProcess();
    ~CEffectProcess() override;

    // ---- what the kit asks of the plug-in ---------------------------------------
    // After construction, before anything else: the plug-in's own set-up.
    virtual void InitializeVstEffect();

    // The current value of control n (from 1). Default: the stored value.
    virtual ComponentResult GetControlValue(std::int32_t control, std::int32_t* value);
    // The host steps control n by delta. Default: the stored value + delta,
    // clamped, through the internal setter.
    virtual ComponentResult AdjustControl(std::int32_t control, std::int32_t delta);
    // Control n has a new stored value: bring the algorithm in line.
    virtual void PushControlValueToVst(std::int32_t control);

    // Chunks. Every id the plug-in did not define goes to the kit's own
    // chunks (here the controls chunk). A set chunk gets the bytes the host
    // holds for it: size bytes from chunk.
    virtual ComponentResult GetStateChunkSize(OSType chunkID, std::int32_t* size);
    virtual ComponentResult GetStateChunk(OSType chunkID, SFicPlugInChunk* chunk);
    virtual ComponentResult SetStateChunk(OSType chunkID, const SFicPlugInChunk* chunk,
                                          std::int32_t size);
    // The kit's fourth chunk query; the kit answers 0.
    virtual ComponentResult AnswerChunkQuery(OSType chunkID, std::int32_t* flag);

    // Control-surface page tables.
    virtual ComponentResult GetPageCount(OSType tableKind, std::int16_t perPage,
                                         std::int16_t* pages);
    virtual ComponentResult GetControlOnPage(OSType tableKind, std::int16_t perPage,
                                             std::int16_t page, std::int16_t position,
                                             std::int32_t* control);
    virtual ComponentResult IsPageTableSupported(OSType tableKind, std::int32_t* supported);

    // The plug-in window.
    virtual void GetEditorSize(Rect* rect);
    virtual CCustomView* CreateEditorView();
    // The kit's own: keeps the port (null when the window closes).
    virtual void AttachEditor(GrafPtr port);
    // The kit's own idle for the process.
    virtual ComponentResult IdleEditor();

    // ---- kit services for the plug-in ----------------------------------------------
    // Adds a control (owned from here on); answers its number, from 1.
    std::int32_t AddControl(CPluginControl* control);
    CPluginControl* GetControl(std::int32_t control) const;
    std::int32_t GetNumControls() const { return static_cast<std::int32_t>(m_controls.size()); }
    // The kit's controls chunk saves the controls whose ids are marked here.
    void AddControlToChunk(OSType controlID);
    // Public setter: while the host listens, a touch, the value as automation
    // and a release; then the internal setter.
    ComponentResult SetControlValue(std::int32_t control, std::int32_t value);
    // Internal setter: stores the value, runs PushControlValueToVst and tells the host.
    ComponentResult SetControlValueInternal(std::int32_t control, std::int32_t value);
    ComponentResult TouchControl(std::int32_t control);
    ComponentResult ReleaseControl(std::int32_t control);

    void DefineChunk(OSType chunkID, const char* name, std::int32_t value);
    void AddAuxOutputStem(std::int32_t format, std::int32_t firstChannel, const char* name);

    double GetSampleRate() const;
    std::int32_t GetNumInputs() const;
    std::int32_t GetNumOutputs() const;
    bool GetSampleCount(std::uint32_t* count) const;
    GrafPtr GetPort() const { return m_port; }

    // ---- host side -------------------------------------------------------------------
    const std::vector<KitChunkDefinition>& KitChunks() const { return m_chunks; }
    const std::vector<KitAuxOutputStem>& KitAuxOutputs() const { return m_auxOutputs; }
    const std::vector<OSType>& KitChunkControls() const { return m_chunkControls; }
    // The id of the kit's own controls chunk.
    static constexpr OSType kControlsChunkID = KitFourCC("ctrl");

private:
    bool IsPlugInChunk(OSType chunkID) const;

    std::vector<std::unique_ptr<CPluginControl>> m_controls;
    std::vector<OSType> m_chunkControls;
    std::vector<KitChunkDefinition> m_chunks;
    std::vector<KitAuxOutputStem> m_auxOutputs;
    GrafPtr m_port = nullptr;
};

class CEffectProcessMIDI : public virtual CEffectProcess {
public:
    CEffectProcessMIDI();
    ~CEffectProcessMIDI() override;

    // Sets up the MIDI input node, and later finishes that set-up.
    virtual void InitMIDINode();
    virtual void UpdateMIDINode();
    // The kit hands MIDI over here; a plug-in that takes it from the node
    // while rendering does nothing.
    virtual void HandleMIDI() = 0;

    // The MIDI base's configuration.
    void ConfigureMIDI(std::int32_t value, std::uint16_t channelMask, std::int32_t option);
    std::int32_t GetMIDIValue() const { return m_midiValue; }
    std::uint16_t GetMIDIChannelMask() const { return m_midiChannelMask; }
    std::int32_t GetMIDIOption() const { return m_midiOption; }

    // DAE direct MIDI, through the host.
    bool RegisterDirectMidiClient(std::int32_t version);
    std::uint32_t CreateMidiInputNode(const char* name, std::uint16_t channelMask);
    ComponentResult QueryMidiNode();
    const std::uint8_t* GetMidiPackets(std::int32_t* count);
    void GetMidiTempo(double* tempo);
    void GetMidiMeter(std::int32_t* numerator, std::int32_t* denominator);

private:
    std::int32_t m_midiValue = 0;
    std::uint16_t m_midiChannelMask = 0;
    std::int32_t m_midiOption = 0;
};

class CEffectProcessRTAS : public virtual CEffectProcess {
public:
    CEffectProcessRTAS();
    ~CEffectProcessRTAS() override;

    // One block of audio: the host's channel pointers of the main stem and
    // of every auxiliary output after it.
    virtual void RenderBlock(float** inputs, float** outputs, std::int32_t frames);
};
