// The base of a VST 2 plug-in: it owns the AEffect record a host sees, routes
// the host's calls on the record to virtual methods, and offers the plug-in the
// few host calls of the first interface version. The record's object field
// points back at this object.
//
// The host ends the plug-in with effClose: the dispatcher entry deletes the
// object after its own dispatcher has handled the call.
#pragma once

#include <cstdint>

#include "Vst2.h"

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, std::int32_t numPrograms, std::int32_t numParams);
    // Deletes the editor object.
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &cEffect; }
    audioMasterCallback getAudioMaster() const { return audioMaster; }
    AEffEditor* getEditor() const { return editor; }
    float getSampleRate() const { return sampleRate; }
    std::int32_t getBlockSize() const { return blockSize; }

    // Every host call on the record's dispatcher comes here.
    virtual std::intptr_t dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                     void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}

    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(std::int32_t size) { blockSize = size; }

    virtual void process(float** /*inputs*/, float** /*outputs*/, std::int32_t /*frames*/) {}
    virtual void processReplacing(float** inputs, float** outputs, std::int32_t frames) = 0;

    virtual void setProgram(std::int32_t program) { curProgram = program; }
    virtual std::int32_t getProgram() { return curProgram; }
    virtual void setProgramName(char* /*name*/) {}
    virtual void getProgramName(char* name) { *name = 0; }

    virtual void setParameter(std::int32_t /*index*/, float /*value*/) {}
    virtual float getParameter(std::int32_t /*index*/) { return 0; }
    virtual void getParameterLabel(std::int32_t /*index*/, char* label) { *label = 0; }
    virtual void getParameterDisplay(std::int32_t /*index*/, char* text) { *text = 0; }
    virtual void getParameterName(std::int32_t /*index*/, char* text) { *text = 0; }

    // The state as one block of bytes. getChunk points *data at bytes that the
    // plug-in keeps valid until its next call of the same kind.
    virtual std::int32_t getChunk(void** data, bool isPreset = false);
    virtual std::int32_t setChunk(void* data, std::int32_t byteSize, bool isPreset = false);

    // The record's flags and identity.
    void setUniqueID(std::int32_t id) { cEffect.uniqueID = id; }
    void setNumInputs(std::int32_t inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(std::int32_t outputs) { cEffect.numOutputs = outputs; }
    void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }
    void canMono(bool state = true) { setFlag(effFlagsCanMono, state); }
    // Registers the editor object and sets or clears the record's editor flag.
    virtual void setEditor(AEffEditor* editorObject);

    // Host calls.
    virtual std::int32_t getMasterVersion();
    virtual void setParameterAutomated(std::int32_t index, float value);

protected:
    std::intptr_t callHost(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0) const;
    void setFlag(std::int32_t flag, bool state) {
        cEffect.flags = state ? (cEffect.flags | flag) : (cEffect.flags & ~flag);
    }

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
    std::int32_t blockSize = 1024;
    std::int32_t numPrograms;
    std::int32_t numParams;
    std::int32_t curProgram = 0;
    AEffect cEffect;
};
