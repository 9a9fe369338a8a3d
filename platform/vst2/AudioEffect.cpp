/*
 * Connects the C record of function pointers that a host calls to a C++ object. The constructor
 * fills the record with the local functions below, which recover the object from the record's
 * object field and forward to its virtual methods. Opcodes pass through the dispatcher, while
 * audio blocks and parameter values have entries of their own. Calls in the other direction leave
 * through callHost, which identifies the plug-in by the same record. The record is a member of the
 * object, so it dies with it on effClose.
 */
#include "AudioEffect.h"

#include <cstring>

#include "AEffEditor.h"

namespace {

// Null for a null record or one without an object; the entries below then do nothing or answer 0.
AudioEffect* EffectOf(AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

std::intptr_t DispatchEffect(AEffect* e, std::int32_t opcode, std::int32_t index,
                             std::intptr_t value, void* ptr, float opt) {
    AudioEffect* effect = EffectOf(e);
    if (!effect)
        return 0;
    // The dispatcher runs first, so an overridden close() still sees a complete object. The delete
    // requires that the plug-in was created with new, and the record must not be touched
    // afterwards. The host gets 1 whatever the dispatcher answered.
    if (opcode == effClose) {
        effect->dispatcher(opcode, index, value, ptr, opt);
        delete effect;
        return 1;
    }
    return effect->dispatcher(opcode, index, value, ptr, opt);
}

void ProcessAccumulating(AEffect* e, float** inputs, float** outputs, std::int32_t frames) {
    if (AudioEffect* effect = EffectOf(e))
        effect->process(inputs, outputs, frames);
}

void ProcessReplacing(AEffect* e, float** inputs, float** outputs, std::int32_t frames) {
    if (AudioEffect* effect = EffectOf(e))
        effect->processReplacing(inputs, outputs, frames);
}

void SetParameter(AEffect* e, std::int32_t index, float value) {
    if (AudioEffect* effect = EffectOf(e))
        effect->setParameter(index, value);
}

float GetParameter(AEffect* e, std::int32_t index) {
    AudioEffect* effect = EffectOf(e);
    return effect ? effect->getParameter(index) : 0.0f;
}

} // namespace

AudioEffect::AudioEffect(audioMasterCallback master, std::int32_t programs, std::int32_t params)
    : audioMaster(master), numPrograms(programs), numParams(params) {
    // Fields not assigned below, such as the flags and processDoubleReplacing, stay zero or null.
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = DispatchEffect;
    cEffect.process = ProcessAccumulating;
    cEffect.setParameter = SetParameter;
    cEffect.getParameter = GetParameter;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    // One input and two outputs hold until the plug-in calls setNumInputs or setNumOutputs.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    // Stored as an AudioEffect pointer, the very type EffectOf casts back to; storing a derived
    // pointer could break that cast under multiple inheritance.
    cEffect.object = this;
    cEffect.uniqueID = VstFourCharCode('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = ProcessReplacing;
}

AudioEffect::~AudioEffect() {
    // The derived part of the plug-in is already destroyed here, so an editor's destructor must
    // not rely on it.
    delete editor;
    editor = nullptr;
}

std::intptr_t AudioEffect::callHost(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                    void* ptr, float opt) const {
    if (!audioMaster)
        return 0;
    // The callback type takes a mutable record, hence the cast in this const method.
    return audioMaster(const_cast<AEffect*>(&cEffect), opcode, index, value, ptr, opt);
}

std::int32_t AudioEffect::getMasterVersion() {
    const std::intptr_t version = callHost(audioMasterVersion);
    // An answer of 0, which is also what callHost gives without a callback, counts as version 1.
    return version ? static_cast<std::int32_t>(version) : 1;
}

void AudioEffect::setParameterAutomated(std::int32_t index, float value) {
    // The plug-in's own value changes before the host is told, so a host that reads the parameter
    // back during the callback gets the new one. The value travels in opt.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setEditor(AEffEditor* editorObject) {
    // Only the pointer is replaced; an earlier editor is not deleted. Null clears the editor flag
    // again.
    editor = editorObject;
    setFlag(effFlagsHasEditor, editorObject != nullptr);
}

std::int32_t AudioEffect::getChunk(void** data, bool) {
    // The default has no state to offer: a null block of length 0.
    if (data)
        *data = nullptr;
    return 0;
}

std::int32_t AudioEffect::setChunk(void*, std::int32_t, bool) {
    return 0;
}

// The meaning of index, value, ptr and opt depends on the opcode. Cases that need ptr skip the
// call when it is null, and unknown opcodes answer 0.
std::intptr_t AudioEffect::dispatcher(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                      void* ptr, float opt) {
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    // The check uses the full-width value before narrowing; on 64-bit, 4294967296 would otherwise
    // become program 0. With 8 programs, 0 to 7 pass.
    case effSetProgram:
        // Programs outside the declared count never reach the plug-in.
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<std::int32_t>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (ptr)
            setProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetProgramName:
        if (ptr)
            getProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetParamLabel:
        if (ptr)
            getParameterLabel(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamDisplay:
        if (ptr)
            getParameterDisplay(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamName:
        if (ptr)
            getParameterName(index, static_cast<char*>(ptr));
        return 0;
    case effSetSampleRate:
        // The rate arrives in opt, whereas the block size below arrives in value.
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<std::int32_t>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
        // Cleared first, so the host finds null instead of an old pointer when there is no editor.
        if (ptr)
            *static_cast<ERect**>(ptr) = nullptr;
        if (editor && ptr)
            return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        return 0;
    case effEditOpen:
        return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    case effIdentify:
        return VstFourCharCode('N', 'v', 'E', 'f');
    case effGetChunk:
        if (!ptr)
            return 0;
        // A non-zero index selects the preset instead of the whole bank; the answer is the block's
        // length in bytes.
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        // The length must fit in 32 bits before the cast: 4294967304 would otherwise shrink to 8.
        if (!ptr || value < 0 || value > INT32_MAX)
            return 0;
        return setChunk(ptr, static_cast<std::int32_t>(value), index != 0);
    default:
        return 0;
    }
}
