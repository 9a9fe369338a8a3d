#include "JackMidiPort.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cstdint>

namespace winmm_detail {

namespace {

// Room for several kilobytes of system exclusive in pieces.
constexpr std::size_t kRingSize = 1u << 16;

} // namespace

bool JackMidiPort::OpenInput(const std::string& clientName, const std::string& portName,
                             Receiver receiver) {
    Close();
    m_receiver = std::move(receiver);
    return Open(clientName, portName, true);
}

bool JackMidiPort::OpenOutput(const std::string& clientName, const std::string& portName) {
    Close();
    m_receiver = nullptr;
    return Open(clientName, portName, false);
}

bool JackMidiPort::Open(const std::string& clientName, const std::string& portName, bool input) {
    m_client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!m_client)
        return false;
    m_port = jack_port_register(m_client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                input ? JackPortIsInput : JackPortIsOutput, 0);
    if (!input)
        m_ring = jack_ringbuffer_create(kRingSize);
    // Everything the process thread reads is set before the client is activated.
    if (!m_port || (!input && !m_ring) ||
        jack_set_process_callback(m_client, &JackMidiPort::Process, this) != 0 ||
        jack_activate(m_client) != 0) {
        Close();
        return false;
    }
    return true;
}

std::string JackMidiPort::FullName() const {
    const char* name = m_port ? jack_port_name(m_port) : nullptr;
    return name ? name : std::string();
}

bool JackMidiPort::ConnectFrom(const std::string& source) {
    return m_client && jack_connect(m_client, source.c_str(), FullName().c_str()) == 0;
}

bool JackMidiPort::ConnectTo(const std::string& destination) {
    return m_client && jack_connect(m_client, FullName().c_str(), destination.c_str()) == 0;
}

bool JackMidiPort::Write(const BYTE* data, std::size_t count) {
    if (!m_ring || count == 0 || count + sizeof(std::uint32_t) > kRingSize - 1)
        return false;
    if (jack_ringbuffer_write_space(m_ring) < count + sizeof(std::uint32_t))
        return false;
    const std::uint32_t size = static_cast<std::uint32_t>(count);
    jack_ringbuffer_write(m_ring, reinterpret_cast<const char*>(&size), sizeof size);
    jack_ringbuffer_write(m_ring, reinterpret_cast<const char*>(data), count);
    return true;
}

void JackMidiPort::Close() {
    if (m_client)
        jack_client_close(m_client); // the server drops the port with the client
    m_client = nullptr;
    m_port = nullptr;
    if (m_ring)
        jack_ringbuffer_free(m_ring);
    m_ring = nullptr;
}

int JackMidiPort::Process(jack_nframes_t nframes, void* arg) {
    auto* self = static_cast<JackMidiPort*>(arg);
    void* buffer = jack_port_get_buffer(self->m_port, nframes);
    if (!buffer)
        return 0;
    if (!self->m_ring) {
        const std::uint32_t events = jack_midi_get_event_count(buffer);
        for (std::uint32_t i = 0; i < events; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0 && self->m_receiver)
                self->m_receiver(event.buffer, event.size);
        }
        return 0;
    }
    jack_midi_clear_buffer(buffer);
    for (;;) {
        std::uint32_t size = 0;
        if (jack_ringbuffer_peek(self->m_ring, reinterpret_cast<char*>(&size), sizeof size) <
                sizeof size ||
            jack_ringbuffer_read_space(self->m_ring) < sizeof size + size)
            break;
        // What does not fit into this cycle's buffer waits for the next one.
        jack_midi_data_t* out = jack_midi_event_reserve(buffer, 0, size);
        if (!out)
            break;
        jack_ringbuffer_read_advance(self->m_ring, sizeof size);
        jack_ringbuffer_read(self->m_ring, reinterpret_cast<char*>(out), size);
    }
    return 0;
}

} // namespace winmm_detail
