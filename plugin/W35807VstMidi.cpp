// The plug-in's MIDI paths: host to instrument (audio thread), editor to
// instrument (MIDI thread), instrument to host (MIDI input thread, then the
// audio thread), and the echo of each to the editor.
#include <cstddef>
#include <cstring>

#include "W35807Vst.h"
#include "W35807VstEditor.h"
#include "base/SharedHelpers.h"
#include "win32/Win32Kernel.h"

namespace {

constexpr std::uint8_t kNotReceived = 0xFF;

std::int64_t NowUs() {
    return static_cast<std::int64_t>(timeGetTime()) * 1000;
}

} // namespace

bool W35807Vst::PushEditorMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    return m_editorObject && m_editorObject->PushMidi(status, data1, data2);
}

void W35807Vst::ClearBankCache(int first, int count) {
    for (int i = first; i < first + count && i < 16; ++i) {
        m_bankMsb[i].store(kNotReceived, std::memory_order_relaxed);
        m_bankLsb[i].store(kNotReceived, std::memory_order_relaxed);
    }
}

// Lock-free: the audio thread wakes the MIDI thread too. The word works as an
// auto-reset event: set here, cleared by the MIDI thread when it wakes.
void W35807Vst::WakeMidiThread() {
    if (m_midiSignal.exchange(1, std::memory_order_acq_rel) == 0)
        WakeByAddressSingle(&m_midiSignal);
}

void W35807Vst::SendMidiToSynth(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    if (m_bypass.load(std::memory_order_relaxed) || !m_editorToSynth)
        return;
    m_editorToSynth->Push(status, data1, data2, 0);
    WakeMidiThread();
}

std::int32_t W35807Vst::processEvents(VstEvents* events) {
    if (!events || !m_hostToSynth)
        return 1;
    // The list is longer than its declared two slots: read past them
    // through a plain pointer.
    VstEvent* const* slots = reinterpret_cast<VstEvent* const*>(
        reinterpret_cast<const char*>(events) + offsetof(VstEvents, events));
    for (std::int32_t i = 0; i < events->numEvents; ++i) {
        const VstEvent* e = slots[i];
        if (!e || e->type != kVstMidiType || m_bypass.load(std::memory_order_relaxed))
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(e);
        m_hostToSynth->Push(static_cast<std::uint8_t>(midi->midiData[0]),
                            static_cast<std::uint8_t>(midi->midiData[1]),
                            static_cast<std::uint8_t>(midi->midiData[2]), midi->deltaFrames);
    }
    return 1;
}

void W35807Vst::process(float**, float**, std::int32_t) {
    m_lastBlockUs.store(NowUs());
}

void W35807Vst::processReplacing(float**, float** outputs, std::int32_t frames) {
    m_lastBlockUs.store(NowUs());
    FlushMidiToSynth();
    if (outputs && frames > 0) {
        for (int channel = 0; channel < 2; ++channel)
            if (outputs[channel])
                std::memset(outputs[channel], 0, sizeof(float) * static_cast<std::size_t>(frames));
    }
    FlushMidiToHost();
}

// ---- host to instrument ---------------------------------------------------------------------

bool W35807Vst::TrackBankCode(const W35807::RealtimeState& state, int entry, std::int32_t* code) {
    const std::uint8_t msb = m_bankMsb[entry].load(std::memory_order_relaxed);
    const std::uint8_t lsb = m_bankLsb[entry].load(std::memory_order_relaxed);
    const std::uint8_t mapMsb = state.gmBankMap ? 63 : 0;
    if (msb == 0x78) {
        *code = 16;
        return true;
    }
    if (msb == 0x79) {
        if (lsb == kNotReceived || lsb + 6 >= 128)
            return false;
        *code = lsb + 6;
        return true;
    }
    if (msb == mapMsb && lsb <= 5) {
        *code = lsb;
        return true;
    }
    return false;
}

std::int32_t W35807Vst::GlobalBank(const W35807::RealtimeState& state) {
    const std::uint8_t msb = m_bankMsb[0].load(std::memory_order_relaxed);
    const std::uint8_t lsb = m_bankLsb[0].load(std::memory_order_relaxed);
    if (msb == kNotReceived || lsb == kNotReceived)
        return state.currentSound.bank;
    const std::int32_t mode = state.synthMode;
    if (mode == 0 || mode == 1)
        return lsb >= 8 ? lsb - 1 : lsb;
    if (mode == 2 || mode == 3) {
        const std::uint8_t mapMsb = state.gmBankMap ? 63 : 0;
        if (msb == 0x78)
            return 16;
        if (msb == 0x79)
            return lsb + 6;
        if (msb == mapMsb && lsb <= 5)
            return lsb;
        return 0;
    }
    return 0;
}

// The message is stamped here and sent by the MIDI thread: sending takes the
// output's locks and updates the model. The FIFO's time field holds the low 32
// bits of the stamp; the MIDI thread restores the rest from its own clock.
void W35807Vst::Forward(const MidiFifoEvent& e, float usPerFrame) {
    const std::int64_t offset = static_cast<std::int64_t>(static_cast<float>(e.time) * usPerFrame);
    const std::int64_t stamp = m_lastBlockUs.load(std::memory_order_relaxed) + offset;
    if (m_hostForward)
        m_hostForward->Push(e.status, e.data1, e.data2,
                            static_cast<std::int32_t>(static_cast<std::uint32_t>(stamp)));
    PushEditorMidi(e.status, e.data1, e.data2);
}

void W35807Vst::FlushMidiToSynth() {
    CMidiFifo* fifo = m_hostToSynth.get();
    if (!fifo)
        return;
    const std::uint32_t n = fifo->Count();
    if (n == 0)
        return;
    W35807::IRemoteSynth* synth = Synth();
    if (!synth) {
        // The MIDI thread makes the synthesizer; the events wait in the FIFO
        // for the next block.
        WakeMidiThread();
        return;
    }
    W35807::RealtimeState state;
    synth->GetRealtimeState(&state);
    const float rate = m_rate.load(std::memory_order_relaxed);
    const float usPerFrame = rate > 0.0f ? 1000000.0f / rate : 0.0f;
    bool wake = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        MidiFifoEvent e;
        if (!fifo->Pop(&e))
            break;
        const std::uint8_t kind = e.status & 0xF0;
        const std::int32_t channel = e.status & 0x0F;
        if (e.status >= 0xF0) {
            // Song position, start, continue and stop belong to the host's
            // transport, not to the instrument.
            if (e.status == 0xF2 || e.status == 0xFA || e.status == 0xFB || e.status == 0xFC)
                break;
            Forward(e, usPerFrame);
            wake = true;
            continue;
        }
        if (kind == 0xB0) {
            if (state.busy)
                break;
            if (state.synthMode == 4) {
                for (int t = 0; t < 16; ++t) {
                    if (state.trackChannel[t] != channel)
                        continue;
                    if (e.data1 == 0)
                        m_bankMsb[t].store(e.data2, std::memory_order_relaxed);
                    else if (e.data1 == 32)
                        m_bankLsb[t].store(e.data2, std::memory_order_relaxed);
                }
                Forward(e, usPerFrame);
                wake = true;
                continue;
            }
            if (channel == state.globalChannel && (e.data1 == 0 || e.data1 == 32)) {
                (e.data1 == 0 ? m_bankMsb[0] : m_bankLsb[0])
                    .store(e.data2, std::memory_order_relaxed);
                break;
            }
            Forward(e, usPerFrame);
            wake = true;
            continue;
        }
        if (kind == 0xC0) {
            if (state.busy)
                break;
            const std::int32_t mode = state.synthMode;
            if (mode == 8)
                break;
            if (mode == 4) {
                for (int t = 0; t < 16; ++t) {
                    if (state.trackChannel[t] != channel)
                        continue;
                    std::int32_t code = 0;
                    if (TrackBankCode(state, t, &code)) {
                        const std::int32_t bank = code >= 6 ? code - 1 : code;
                        m_programJobs->Push(kJobPartBankProgram, static_cast<std::uint8_t>(t),
                                            e.data1, bank);
                    } else {
                        m_programJobs->Push(kJobPartProgram, static_cast<std::uint8_t>(t), e.data1,
                                            0);
                    }
                    wake = true;
                }
                Forward(e, usPerFrame);
                continue;
            }
            if (channel == state.globalChannel) {
                // The selection sends its own bank select and program change.
                m_programJobs->Push(kJobSelectSound, 0, e.data1, GlobalBank(state));
                wake = true;
                break;
            }
            Forward(e, usPerFrame);
            wake = true;
            continue;
        }
        Forward(e, usPerFrame);
        wake = true;
    }
    if (wake)
        WakeMidiThread();
}

// ---- the MIDI thread ------------------------------------------------------------------------

void W35807Vst::ServiceMidiQueues() {
    // Woken with work before the host put the plug-in to use: the
    // synthesizer is made here, off the audio thread.
    W35807::IRemoteSynth* synth = EnsureSynth();
    if (!synth)
        return;
    // Automation from the audio thread: the latest value of each parameter.
    // A value set after the mask was taken sets its bit again and wakes this
    // thread once more.
    const std::uint32_t params = m_pendingParams.exchange(0, std::memory_order_acq_rel);
    for (std::int32_t i = 0; i < kNumParams; ++i)
        if ((params & (1u << i)) != 0)
            ApplyParameter(synth, i, m_pendingParam[i].load(std::memory_order_relaxed));
    // The host's MIDI first, as the audio thread stamped it (the stamp's high
    // bits are those of the time nearest to now), then the program changes it
    // queued behind it, in the order they came.
    if (m_hostForward) {
        const std::uint32_t n = m_hostForward->Count();
        const std::int64_t now = NowUs();
        for (std::uint32_t i = 0; i < n; ++i) {
            MidiFifoEvent e;
            if (!m_hostForward->Pop(&e))
                break;
            const std::int32_t delta = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(e.time) - static_cast<std::uint32_t>(now));
            const std::uint8_t bytes[3] = {e.status, e.data1, e.data2};
            synth->SendMidiAt(now + delta, bytes,
                                static_cast<std::uint32_t>(GetMidiMessageLength(e.status)), 6);
        }
    }
    if (m_programJobs) {
        const std::uint32_t jobs = m_programJobs->Count();
        for (std::uint32_t i = 0; i < jobs; ++i) {
            MidiFifoEvent job;
            if (!m_programJobs->Pop(&job))
                break;
            const SoundRef sound{static_cast<std::uint8_t>(job.time), job.data2};
            if (job.status == kJobSelectSound) {
                SoundRef out = kNoSoundRef;
                synth->SelectSound(&out, &sound);
            } else if (job.status == kJobPartBankProgram) {
                synth->SetPartBankProgram(4, job.data1, &sound);
            } else if (job.status == kJobPartProgram) {
                synth->SetPartProgram(4, job.data1, job.data2);
            }
        }
    }
    if (m_editorToSynth) {
        const std::uint32_t n = m_editorToSynth->Count();
        for (std::uint32_t i = 0; i < n; ++i) {
            MidiFifoEvent e;
            if (!m_editorToSynth->Pop(&e))
                break;
            const std::uint8_t bytes[3] = {e.status, e.data1, e.data2};
            synth->SendMidiAt(NowUs(), bytes,
                                static_cast<std::uint32_t>(GetMidiMessageLength(e.status)), 4);
            PushEditorMidi(e.status, e.data1, e.data2);
        }
    }
}

DWORD W35807Vst::Run() {
    while (m_midiRun.load()) {
        std::uint32_t unsignalled = 0;
        while (m_midiSignal.load(std::memory_order_acquire) == 0)
            WaitOnAddress(&m_midiSignal, &unsignalled, sizeof unsignalled, INFINITE);
        m_midiSignal.store(0, std::memory_order_release);
        if (!m_midiRun.load())
            break;
        ServiceMidiQueues();
        WakeEditorForMidi();
    }
    return 0;
}

// ---- instrument to host ---------------------------------------------------------------------

void W35807Vst::OnRealtimeMidi(std::int64_t, const std::uint8_t* bytes, std::uint32_t length) {
    if (m_bypass.load(std::memory_order_relaxed))
        return;
    const std::uint8_t status = bytes && length > 0 ? bytes[0] : 0;
    const std::uint8_t data1 = bytes && length > 1 ? bytes[1] : 0;
    const std::uint8_t data2 = bytes && length > 2 ? bytes[2] : 0;
    if (status < 0xF0 && m_midiOutToHost.load(std::memory_order_relaxed) && m_synthToHost)
        m_synthToHost->Push(status, data1, data2, 0);
    PushEditorMidi(status, data1, data2);
    WakeEditorForMidi();
}

// The editor shows the queued messages at its next idle step: it is woken
// here, off the audio thread (which only queues them and wakes this thread).
void W35807Vst::WakeEditorForMidi() {
    if (m_editorObject && m_editorObject->QueuedMidi() > 0)
        CHfcVstEditor::WakeIdleThreads();
}

void W35807Vst::SetMidiOutToHost(bool on) {
    m_midiOutToHost = on;
}

void W35807Vst::SetValue(std::int32_t value) {
    m_rtValue = value;
}

void W35807Vst::FlushMidiToHost() {
    CMidiFifo* fifo = m_synthToHost.get();
    if (!fifo || m_hostEvents.empty())
        return;
    std::uint32_t n = fifo->Count();
    if (n == 0)
        return;
    if (n > m_hostEvents.size())
        n = static_cast<std::uint32_t>(m_hostEvents.size());
    auto* list = reinterpret_cast<VstEvents*>(m_hostEventList.data());
    auto* slots =
        reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list) + offsetof(VstEvents, events));
    std::int32_t filled = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        MidiFifoEvent e;
        if (!fifo->Pop(&e))
            break;
        if (e.status >= 0xF0)
            continue;
        VstMidiEvent& m = m_hostEvents[static_cast<std::size_t>(filled)];
        m = VstMidiEvent{};
        m.type = kVstMidiType;
        m.byteSize = sizeof(VstMidiEvent);
        m.deltaFrames = 0;
        m.flags = kVstMidiEventIsRealtime;
        m.midiData[0] = static_cast<char>(e.status);
        m.midiData[1] = static_cast<char>(e.data1);
        m.midiData[2] = static_cast<char>(e.data2);
        slots[filled] = reinterpret_cast<VstEvent*>(&m);
        ++filled;
    }
    if (filled == 0)
        return;
    list->numEvents = filled;
    list->reserved = 0;
    sendVstEventsToHost(list);
}
