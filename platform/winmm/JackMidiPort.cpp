#include "JackMidiPort.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <pthread.h>

#include <cstdint>
#include <vector>

namespace winmm_detail {

namespace {

// Output: room for several kilobytes of system exclusive in pieces.
constexpr std::size_t kRingSize = 1u << 16;
// Input: room for a large dump arriving faster than the receiver takes it.
constexpr std::size_t kInputRingSize = 1u << 20;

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
    m_input = input;
    m_client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!m_client)
        return false;
    m_port = jack_port_register(m_client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                input ? JackPortIsInput : JackPortIsOutput, 0);
    m_ring = jack_ringbuffer_create(input ? kInputRingSize : kRingSize);
    if (m_ring && input) {
        // Touched now, so the process thread never faults a page in.
        jack_ringbuffer_mlock(m_ring);
        m_haveWake = sem_init(&m_wake, 0, 0) == 0;
        if (m_haveWake) {
            m_quit = false;
            m_delivery = std::thread([this] { Deliver(); });
        }
    }
    // Everything the process thread reads is set before the client is activated.
    if (!m_port || !m_ring || (input && !m_haveWake) ||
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
    if (m_input || !m_ring || count == 0 || count + sizeof(std::uint32_t) > kRingSize - 1)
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
    // The process thread has ended: the delivery thread hands on what is left
    // in the ring and stops.
    if (m_delivery.joinable()) {
        m_quit = true;
        sem_post(&m_wake);
        m_delivery.join();
    }
    if (m_haveWake)
        sem_destroy(&m_wake);
    m_haveWake = false;
    if (m_ring)
        jack_ringbuffer_free(m_ring);
    m_ring = nullptr;
}

bool JackMidiPort::OnProcessThread() const {
    return m_client && pthread_equal(pthread_self(), jack_client_thread_id(m_client));
}

void JackMidiPort::Receive(void* buffer) {
    const std::uint32_t events = jack_midi_get_event_count(buffer);
    bool wrote = false;
    for (std::uint32_t i = 0; i < events; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0)
            continue;
        const std::uint32_t size = static_cast<std::uint32_t>(event.size);
        if (jack_ringbuffer_write_space(m_ring) < sizeof size + size) {
            ++m_dropped;
            continue;
        }
        jack_ringbuffer_write(m_ring, reinterpret_cast<const char*>(&size), sizeof size);
        jack_ringbuffer_write(m_ring, reinterpret_cast<const char*>(event.buffer), size);
        wrote = true;
    }
    if (wrote)
        sem_post(&m_wake); // never blocks
}

void JackMidiPort::Deliver() {
    std::vector<BYTE> event;
    for (;;) {
        while (sem_wait(&m_wake) != 0) {
        }
        for (;;) {
            std::uint32_t size = 0;
            if (jack_ringbuffer_peek(m_ring, reinterpret_cast<char*>(&size), sizeof size) <
                    sizeof size ||
                jack_ringbuffer_read_space(m_ring) < sizeof size + size)
                break;
            jack_ringbuffer_read_advance(m_ring, sizeof size);
            event.resize(size);
            jack_ringbuffer_read(m_ring, reinterpret_cast<char*>(event.data()), size);
            if (m_receiver)
                m_receiver(event.data(), event.size());
        }
        if (m_quit.load())
            return;
    }
}

int JackMidiPort::Process(jack_nframes_t nframes, void* arg) {
    auto* self = static_cast<JackMidiPort*>(arg);
    void* buffer = jack_port_get_buffer(self->m_port, nframes);
    if (!buffer)
        return 0;
    if (self->m_input) {
        self->Receive(buffer);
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
