#include "JackMidiPort.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <pthread.h>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#include <sanitizer/tsan_interface.h>
#define DRUVE_RING_ANNOTATED 1
#endif
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "win32/ThreadSlice.h"

namespace winmm_detail {

namespace {

// Output: room for several kilobytes of system exclusive in pieces.
constexpr std::size_t kRingSize = 1u << 16;
// Input: room for a large dump arriving faster than the receiver takes it.
constexpr std::size_t kInputRingSize = 1u << 20;

// How long a close waits for the server. A server that answers closes a
// client in a few milliseconds, also under load.
constexpr auto kCloseWait = std::chrono::seconds(2);
// How long another request (opening a client, making a port, activating,
// connecting) is waited for. A server that answers does so well within a
// second; the margin keeps a busy machine's slow one from being taken for
// one that does not answer, which would cost the editor its ports.
constexpr auto kRequestWait = std::chrono::seconds(5);

// Bytes pass from one thread to another through memory that libjack and the
// server order with barriers and wake-ups the race detector cannot see (the
// library is not instrumented, the server is another process): a ring
// between a port's own threads, and a port buffer between the client that
// writes it and the one that reads it in the next step of the graph. Each
// side tells the detector where it takes the memory over and hands it on.
// Without this every first copy is reported (and stalls the program while
// the report is prepared, even when it is suppressed).
#ifdef DRUVE_RING_ANNOTATED
void Taken(void* memory) { __tsan_acquire(memory); }
void Passed(void* memory) { __tsan_release(memory); }
#else
void Taken(void*) {}
void Passed(void*) {}
#endif

// An event in a ring is [size as uint32][bytes], put in and taken out
// whole. The side that copies bytes tells the race detector before the other
// side can see the ring change: the writer hands the bytes on before it moves
// the write pointer, the reader hands the room back before it moves the read
// pointer (libjack orders the pointers with barriers of its own).

// Copies n bytes to or from the ring's writable or readable part, starting
// offset bytes into it; the caller has made sure they are there.
void CopyIn(jack_ringbuffer_t* ring, std::size_t offset, const void* from, std::size_t n) {
    jack_ringbuffer_data_t parts[2];
    jack_ringbuffer_get_write_vector(ring, parts);
    const char* in = static_cast<const char*>(from);
    for (const jack_ringbuffer_data_t& part : parts) {
        if (n == 0)
            break;
        if (offset >= part.len) {
            offset -= part.len;
            continue;
        }
        const std::size_t piece = std::min(n, part.len - offset);
        std::memcpy(part.buf + offset, in, piece);
        in += piece;
        n -= piece;
        offset = 0;
    }
}

void CopyOut(jack_ringbuffer_t* ring, std::size_t offset, void* to, std::size_t n) {
    jack_ringbuffer_data_t parts[2];
    jack_ringbuffer_get_read_vector(ring, parts);
    char* out = static_cast<char*>(to);
    for (const jack_ringbuffer_data_t& part : parts) {
        if (n == 0)
            break;
        if (offset >= part.len) {
            offset -= part.len;
            continue;
        }
        const std::size_t piece = std::min(n, part.len - offset);
        std::memcpy(out, part.buf + offset, piece);
        out += piece;
        n -= piece;
        offset = 0;
    }
}

// Puts one event into the ring; false when it has no room for it.
bool PutEvent(jack_ringbuffer_t* ring, const void* data, std::uint32_t size) {
    if (jack_ringbuffer_write_space(ring) < sizeof size + size)
        return false;
    Taken(ring);
    CopyIn(ring, 0, &size, sizeof size);
    CopyIn(ring, sizeof size, data, size);
    Passed(ring);
    jack_ringbuffer_write_advance(ring, sizeof size + size);
    return true;
}

// The size of the next event; false when the ring holds none.
bool PeekEvent(jack_ringbuffer_t* ring, std::uint32_t* size) {
    if (jack_ringbuffer_read_space(ring) < sizeof *size)
        return false;
    Taken(ring);
    CopyOut(ring, 0, size, sizeof *size);
    return jack_ringbuffer_read_space(ring) >= sizeof *size + *size;
}

// Copies the bytes of the event PeekEvent found and frees its room.
void TakeEvent(jack_ringbuffer_t* ring, void* to, std::uint32_t size) {
    CopyOut(ring, sizeof size, to, size);
    Passed(ring);
    jack_ringbuffer_read_advance(ring, sizeof size + size);
}

std::atomic<bool> gServerSilent{false};
std::atomic<int> gOverdueRequests{0}; // requests that outlasted their wait

// One request handed to a thread of its own.
struct PendingRequest {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool overdue = false; // the caller stopped waiting
};

enum class Answer { InTime, Late, NoThread };

// Runs call on a thread of its own and waits for it, up to wait while the
// server answers and not at all once it is silent. When it is late, `late`
// runs on the call's thread after it (to give back what the call made), and
// the server counts as silent until then.
Answer CallServer(std::function<void()> call, std::function<void()> late,
                  std::chrono::milliseconds wait) {
    auto pending = std::make_shared<PendingRequest>();
    try {
        std::thread([call = std::move(call), late = std::move(late), pending] {
            call();
            bool overdue;
            {
                std::lock_guard<std::mutex> lock(pending->mutex);
                pending->done = true;
                overdue = pending->overdue;
                pending->changed.notify_all();
            }
            if (!overdue)
                return;
            if (late)
                late();
            // The server answers again: later requests wait for it again.
            if (gOverdueRequests.fetch_sub(1) == 1)
                gServerSilent = false;
        }).detach();
    } catch (const std::system_error&) {
        return Answer::NoThread;
    }
    std::unique_lock<std::mutex> lock(pending->mutex);
    if (gServerSilent.load())
        wait = std::chrono::milliseconds(0);
    if (pending->changed.wait_for(lock, wait, [&] { return pending->done; }))
        return Answer::InTime;
    pending->overdue = true;
    ++gOverdueRequests;
    if (!gServerSilent.exchange(true))
        std::fprintf(stderr, "DRUVE Editor: the MIDI server did not answer; its ports are left "
                             "to it\n");
    return Answer::Late;
}

} // namespace

struct JackMidiPort::Handoff {
    std::mutex mutex;
    Cycle* cycle = nullptr;
    bool clientClosed = false;
    bool portDone = false;

    explicit Handoff(Cycle* c) : cycle(c) {}
    void ClientClosed() {
        std::lock_guard<std::mutex> lock(mutex);
        clientClosed = true;
        if (portDone)
            delete cycle;
    }
    void PortDone() {
        std::lock_guard<std::mutex> lock(mutex);
        portDone = true;
        if (clientClosed)
            delete cycle;
    }
};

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

bool JackServerSilent() {
    return gServerSilent.load();
}

bool CloseJackClient(jack_client_t* client, std::function<void()> after) {
    if (!client) {
        if (after)
            after();
        return true;
    }
    // No thread to wait on: the client is left to the server.
    return CallServer(
               [client, after = std::move(after)] {
                   jack_client_close(client);
                   if (after)
                       after();
               },
               nullptr, kCloseWait) == Answer::InTime;
}

jack_client_t* OpenJackClient(const std::string& name) {
    if (gServerSilent.load())
        return nullptr;
    // Written by the call's thread, read here only once it ended in time.
    auto opened = std::make_shared<jack_client_t*>(nullptr);
    const Answer answer = CallServer(
        [opened, name] { *opened = jack_client_open(name.c_str(), JackNoStartServer, nullptr); },
        [opened] {
            if (*opened)
                jack_client_close(*opened);
        },
        kRequestWait);
    return answer == Answer::InTime ? *opened : nullptr;
}

JackMidiPort::Cycle::~Cycle() {
    if (haveWake)
        sem_destroy(&wake);
    if (ring)
        jack_ringbuffer_free(ring);
}

bool JackMidiPort::Open(const std::string& clientName, const std::string& portName, bool input) {
    m_client = OpenJackClient(clientName);
    if (!m_client)
        return false;
    m_cycle = new Cycle;
    m_cycle->input = input;
    Cycle* cycle = m_cycle;
    jack_client_t* client = m_client;
    if (!Request([client, cycle, portName, input] {
            cycle->port = jack_port_register(client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                             input ? JackPortIsInput : JackPortIsOutput, 0);
        }))
        return false;
    m_cycle->ring = jack_ringbuffer_create(input ? kInputRingSize : kRingSize);
    if (m_cycle->ring && input) {
        // Touched now, so the process thread never faults a page in.
        jack_ringbuffer_mlock(m_cycle->ring);
        m_cycle->haveWake = sem_init(&m_cycle->wake, 0, 0) == 0;
        if (m_cycle->haveWake) {
            m_quit = false;
            m_delivery = std::thread([this] { Deliver(); });
        }
    }
    // Everything the process thread reads is set before the client is activated.
    if (!m_cycle->port || !m_cycle->ring || (input && !m_cycle->haveWake) ||
        jack_set_process_callback(m_client, &JackMidiPort::Process, m_cycle) != 0) {
        Close();
        return false;
    }
    auto activated = std::make_shared<bool>(false);
    if (!Request([client, activated] { *activated = jack_activate(client) == 0; }))
        return false;
    if (!*activated) {
        Close();
        return false;
    }
    return true;
}

bool JackMidiPort::Request(std::function<void()> call) {
    if (gServerSilent.load()) {
        Close();
        return false;
    }
    jack_client_t* client = m_client;
    auto handoff = std::make_shared<Handoff>(m_cycle);
    switch (CallServer(
        std::move(call),
        [client, handoff] {
            jack_client_close(client);
            handoff->ClientClosed();
        },
        kRequestWait)) {
    case Answer::InTime:
        return true;
    case Answer::Late:
        // The late request closes the client once it returns.
        m_client = nullptr;
        Finish(handoff);
        return false;
    case Answer::NoThread:
        break;
    }
    Close();
    return false;
}

std::string JackMidiPort::FullName() const {
    const char* name = m_cycle && m_cycle->port ? jack_port_name(m_cycle->port) : nullptr;
    return name ? name : std::string();
}

bool JackMidiPort::ConnectFrom(const std::string& source) {
    if (!m_client)
        return false;
    auto result = std::make_shared<int>(-1);
    jack_client_t* client = m_client;
    const std::string destination = FullName();
    return Request([client, source, destination, result] {
               *result = jack_connect(client, source.c_str(), destination.c_str());
           }) &&
           *result == 0;
}

bool JackMidiPort::ConnectTo(const std::string& destination) {
    if (!m_client)
        return false;
    auto result = std::make_shared<int>(-1);
    jack_client_t* client = m_client;
    const std::string source = FullName();
    return Request([client, source, destination, result] {
               *result = jack_connect(client, source.c_str(), destination.c_str());
           }) &&
           *result == 0;
}

bool JackMidiPort::Write(const BYTE* data, std::size_t count) {
    jack_ringbuffer_t* ring = m_cycle ? m_cycle->ring : nullptr;
    if (!m_client || m_cycle->input || !ring || count == 0 ||
        count + sizeof(std::uint32_t) > kRingSize - 1)
        return false;
    return PutEvent(ring, data, static_cast<std::uint32_t>(count));
}

void JackMidiPort::Close() {
    jack_client_t* client = m_client;
    m_client = nullptr;
    // The cycle's state goes once the client has closed (its process thread
    // has ended then) and the delivery thread has stopped, whichever comes
    // last: a close that goes on without us may end after this returns.
    auto handoff = std::make_shared<Handoff>(m_cycle);
    if (client) {
        // The server drops the port with the client.
        CloseJackClient(client, [handoff] { handoff->ClientClosed(); });
    } else {
        handoff->ClientClosed();
    }
    Finish(handoff);
}

void JackMidiPort::Finish(const std::shared_ptr<Handoff>& handoff) {
    // The delivery thread hands on what is left in the ring and stops; it
    // needs nothing of the server.
    if (m_delivery.joinable()) {
        m_quit = true;
        if (m_cycle)
            sem_post(&m_cycle->wake);
        m_delivery.join();
    }
    m_cycle = nullptr;
    handoff->PortDone();
}

bool JackMidiPort::OnProcessThread() const {
    return m_client && pthread_equal(pthread_self(), jack_client_thread_id(m_client));
}

void JackMidiPort::Receive(Cycle& cycle, void* buffer) {
    Taken(buffer);
    const std::uint32_t events = jack_midi_get_event_count(buffer);
    bool wrote = false;
    for (std::uint32_t i = 0; i < events; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0)
            continue;
        if (!PutEvent(cycle.ring, event.buffer, static_cast<std::uint32_t>(event.size))) {
            ++cycle.dropped;
            continue;
        }
        wrote = true;
    }
    Passed(buffer);
    if (wrote)
        sem_post(&cycle.wake); // never blocks
}

void JackMidiPort::Deliver() {
    // Like a driver's thread, it runs as soon as the process callback wakes it.
    thread_slice::Request(0, true);
    Cycle& cycle = *m_cycle;
    std::vector<BYTE> event;
    for (;;) {
        while (sem_wait(&cycle.wake) != 0) {
        }
        std::uint32_t size = 0;
        while (PeekEvent(cycle.ring, &size)) {
            event.resize(size);
            TakeEvent(cycle.ring, event.data(), size);
            if (m_receiver)
                m_receiver(event.data(), event.size());
        }
        if (m_quit.load())
            return;
    }
}

int JackMidiPort::Process(jack_nframes_t nframes, void* arg) {
    Cycle& cycle = *static_cast<Cycle*>(arg);
    void* buffer = jack_port_get_buffer(cycle.port, nframes);
    if (!buffer)
        return 0;
    if (cycle.input) {
        Receive(cycle, buffer);
        return 0;
    }
    Taken(buffer);
    jack_midi_clear_buffer(buffer);
    std::uint32_t size = 0;
    while (PeekEvent(cycle.ring, &size)) {
        // What does not fit into this cycle's buffer waits for the next one.
        jack_midi_data_t* out = jack_midi_event_reserve(buffer, 0, size);
        if (!out)
            break;
        TakeEvent(cycle.ring, out, size);
    }
    Passed(buffer);
    return 0;
}

} // namespace winmm_detail
