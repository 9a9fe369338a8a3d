/*
 * Extends the opcode handling of the base class and wraps further host calls. The dispatcher sends
 * the opcodes it knows to virtual methods and passes the rest to AudioEffect::dispatcher, so an
 * override in a plug-in must chain on in the same way to keep both sets working. The host queries
 * go through callHost, which answers 0 without a callback, so they then report false or 0.
 */
#include "AudioEffectX.h"

#include <cstring>

#include "AEffEditor.h"

AudioEffectX::AudioEffectX(audioMasterCallback master, std::int32_t programs, std::int32_t params)
    : AudioEffect(master, programs, params) {}

VstPlugCategory AudioEffectX::getPlugCategory() {
    // Derived from the record's flags: 0x110 contains the synthesizer bit 0x100, while 0x010
    // answers unknown.
    return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

std::intptr_t AudioEffectX::dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                       void* ptr, float opt) {
    switch (opcode) {
    case effProcessEvents:
        // A null list answers 0 without reaching processEvents.
        return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed:
        // The category comes in value and the program in index. The && stops before the call when
        // there is no buffer, as in the other text and pin cases.
        return ptr && getProgramNameIndexed(static_cast<std::int32_t>(value), index,
                                            static_cast<char*>(ptr))
                   ? 1
                   : 0;
    case effGetInputProperties:
        return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
        return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        return ptr && getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString:
        return ptr && getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString:
        return ptr && getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo:
        // Passed on as a number, not reduced to 1 or 0, because -1 is a distinct answer.
        return canDo(static_cast<char*>(ptr));
    case effGetTailSize:
        return getGetTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effSetEditKnobMode:
        return editor && editor->setKnobMode(static_cast<std::int32_t>(value)) ? 1 : 0;
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

bool AudioEffectX::wantEvents(std::int32_t filter) {
    // The filter travels in value. Only an answer of exactly 1 counts as yes, while the text and
    // display calls below accept any non-zero answer.
    return callHost(audioMasterWantMidi, 0, filter) == 1;
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
    return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::getHostProductString(char* text) {
    // Emptied first, so text is a valid string even when the host writes nothing; it must not be
    // null.
    text[0] = 0;
    return callHost(audioMasterGetProductString, 0, 0, text) != 0;
}

bool AudioEffectX::getHostVendorString(char* text) {
    text[0] = 0;
    return callHost(audioMasterGetVendorString, 0, 0, text) != 0;
}

std::int32_t AudioEffectX::getHostVendorVersion() {
    // Narrowed to 32 bits; 0 can also mean that there is no host callback.
    return static_cast<std::int32_t>(callHost(audioMasterGetVendorVersion));
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::ioChanged() {
    return callHost(audioMasterIOChanged) != 0;
}
