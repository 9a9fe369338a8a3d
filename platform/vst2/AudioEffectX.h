// The second version of the plug-in base: events both ways, pin properties,
// the plug-in's names and capabilities, bypass, and the host queries of that
// version.
#pragma once

#include <cstdint>

#include "AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, std::int32_t numPrograms, std::int32_t numParams);

    std::intptr_t dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                             void* ptr, float opt) override;

    virtual std::int32_t processEvents(VstEvents* /*events*/) { return 0; }
    virtual bool canParameterBeAutomated(std::int32_t /*index*/) { return true; }
    virtual bool getProgramNameIndexed(std::int32_t /*category*/, std::int32_t /*index*/,
                                       char* /*text*/) {
        return false;
    }
    virtual bool getInputProperties(std::int32_t /*index*/, VstPinProperties* /*properties*/) {
        return false;
    }
    virtual bool getOutputProperties(std::int32_t /*index*/, VstPinProperties* /*properties*/) {
        return false;
    }
    virtual VstPlugCategory getPlugCategory();
    virtual bool setBypass(bool /*onOff*/) { return false; }
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual std::int32_t getVendorVersion() { return 0; }
    // 1 yes, -1 no, 0 do not know.
    virtual std::int32_t canDo(char* /*text*/) { return 0; }
    virtual std::int32_t getGetTailSize() { return 0; }
    virtual std::int32_t getVstVersion() { return 2400; }

    // The record's synthesizer flag.
    void isSynth(bool state = true) { setFlag(effFlagsIsSynth, state); }

    // Host calls of this version.
    bool wantEvents(std::int32_t filter = 1);
    // True when the host took the list.
    bool sendVstEventsToHost(VstEvents* events);
    // text: at least kVstMaxProductStrLen characters.
    bool getHostProductString(char* text);
    bool getHostVendorString(char* text);
    std::int32_t getHostVendorVersion();
    bool updateDisplay();
    bool ioChanged();
};
