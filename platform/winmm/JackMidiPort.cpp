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

// Frees the room of the event PeekEvent found without copying it.
void SkipEvent(jack_ringbuffer_t* ring, std::uint32_t size) {
    Passed(ring);
    jack_ringbuffer_read_advance(ring, sizeof size + size);
}

std::atomic<bool> gServerSilent{false};
std::atomic<int> gOverdueRequests{0}; // requests that outlasted their wait
// Threads of requests not joined: running ones, and those left to a server
// that did not answer in time.
std::atomic<int> gRequestThreads{0};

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
    std::thread worker;
    ++gRequestThreads;
    try {
        worker = std::thread([call = std::move(call), late = std::move(late), pending]() mutable {
            call();
            // What the call holds goes before the caller hears of it: a
            // client it keeps open is closed by the caller when in time.
            call = nullptr;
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
        });
    } catch (const std::system_error&) {
        --gRequestThreads;
        return Answer::NoThread;
    }
    std::unique_lock<std::mutex> lock(pending->mutex);
    if (gServerSilent.load())
        wait = std::chrono::milliseconds(0);
    if (pending->changed.wait_for(lock, wait, [&] { return pending->done; })) {
        // The thread only returns now: it is joined, so that no thread of a
        // request is left in this library's code when the library goes.
        lock.unlock();
        worker.join();
        --gRequestThreads;
        return Answer::InTime;
    }
    pending->overdue = true;
    ++gOverdueRequests;
    if (!gServerSilent.exchange(true))
        std::fprintf(stderr, "DRUVE Editor: the MIDI server did not answer; its ports are left "
                             "to it\n");
    // Left to finish on its own whenever the server answers; it stays
    // counted, and keeps this library loaded for the life of the process.
    worker.detach();
    return Answer::Late;
}

} // namespace

// What the client's process thread reads, one slot per direction. It lives
// until the client has closed: a server that does not answer may resume
// later and run one more cycle.
struct JackMidiPort::ProcessState {
    // The registered ports (kept until the client closes) and the open ports'
    // cycles, by direction: 0 input, 1 output.
    std::atomic<jack_port_t*> ports[2] = {};
    std::atomic<Cycle*> cycles[2] = {};
    // Odd while the process callback runs.
    std::atomic<std::uint32_t> running{0};
    // The server shut the client down: no port joins it any more.
    std::atomic<bool> gone{false};
    // The largest event an empty output buffer takes, measured at every
    // cycle; 0 before the first.
    std::atomic<std::size_t> outputRoom{0};
};

// One client and its ports; the last of its open ports (or of the requests
// still running on it) closes it.
struct JackMidiPort::Client {
    std::string name;
    jack_client_t* client = nullptr;
    ProcessState* state = nullptr;
    // A MIDI port buffer's whole size (0: not known); no event is larger.
    std::size_t midiBufferSize = 0;
    // Under gClientsLock.
    bool used[2] = {false, false};
    bool broken = false; // a request was late: no port joins it any more
    // The client library sends a client's requests down one channel without
    // a lock of its own: the ports' requests take turns.
    std::mutex requests;

    ~Client() {
        ProcessState* done = state;
        CloseJackClient(client, [done] { delete done; });
    }
};

static std::mutex gClientsLock;

namespace {

// A request on a client, in turn with the client's other requests; it holds
// the client until it returns.
template <typename C>
std::function<void()> InTurn(std::shared_ptr<C> client, std::function<void()> call) {
    return [client = std::move(client), call = std::move(call)] {
        std::lock_guard<std::mutex> one(client->requests);
        call();
    };
}

} // namespace

// Made with the first client. Not a static object: a connection's thread may
// still close a port while the process exits and runs the destructors of
// statics. It goes with ReleaseIdle.
std::vector<std::weak_ptr<JackMidiPort::Client>>*& JackMidiPort::ClientList() {
    static std::vector<std::weak_ptr<Client>>* list = nullptr;
    return list;
}

std::vector<std::weak_ptr<JackMidiPort::Client>>& JackMidiPort::Clients() {
    auto*& list = ClientList();
    if (!list)
        list = new std::vector<std::weak_ptr<Client>>;
    return *list;
}

bool JackMidiPort::ReleaseIdle() {
    std::lock_guard<std::mutex> lock(gClientsLock);
    if (gRequestThreads.load() != 0)
        return false;
    auto*& list = ClientList();
    if (list) {
        for (const auto& client : *list)
            if (!client.expired())
                return false;
    }
    delete list;
    list = nullptr;
    return true;
}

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
    const int slot = input ? 0 : 1;
    m_slot = slot;
    if (gServerSilent.load())
        return false;
    // A client of this name with no port of this direction open, or a new one.
    std::vector<std::shared_ptr<Client>> seen; // let go after the lock: one may be the last user
    {
        std::lock_guard<std::mutex> lock(gClientsLock);
        auto& clients = Clients();
        for (auto it = clients.begin(); it != clients.end();) {
            std::shared_ptr<Client> client = it->lock();
            if (!client) {
                it = clients.erase(it);
                continue;
            }
            ++it;
            if (!m_client && client->name == clientName && !client->broken &&
                !client->state->gone.load() && !client->used[slot]) {
                client->used[slot] = true;
                m_client = client;
            }
            seen.push_back(std::move(client));
        }
    }
    seen.clear();
    const bool made = !m_client;
    if (made) {
        auto client = std::make_shared<Client>();
        client->name = clientName;
        client->client = OpenJackClient(clientName);
        if (!client->client)
            return false;
        client->state = new ProcessState;
        // Known to the client library without asking the server.
        client->midiBufferSize =
            jack_port_type_get_buffer_size(client->client, JACK_DEFAULT_MIDI_TYPE);
        client->used[slot] = true;
        m_client = client;
    }
    ProcessState& state = *m_client->state;
    m_cycle = new Cycle;
    m_cycle->input = input;
    // A port this client made for an earlier port of this direction is taken
    // over; it was disconnected when that port closed. A new client gets its
    // first port before it runs.
    m_cycle->port = state.ports[slot].load();
    if (!m_cycle->port) {
        // Written by the request's thread, read here only once it ended in time.
        auto registered = std::make_shared<jack_port_t*>(nullptr);
        jack_client_t* raw = m_client->client;
        if (!Request([raw, registered, portName, input] {
                *registered = jack_port_register(raw, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                                 input ? JackPortIsInput : JackPortIsOutput, 0);
            }))
            return false;
        m_cycle->port = *registered;
        state.ports[slot].store(m_cycle->port);
    }
    m_cycle->ring = jack_ringbuffer_create(input ? kInputRingSize : kRingSize);
    if (m_cycle->ring && input) {
        // Touched now, so the process thread never faults a page in.
        jack_ringbuffer_mlock(m_cycle->ring);
        m_cycle->haveWake = sem_init(&m_cycle->wake, 0, 0) == 0;
        if (m_cycle->haveWake) {
            m_quit = false;
            m_delivery = std::thread([this, cycle = m_cycle] { Deliver(*cycle); });
        }
    }
    if (!m_cycle->port || !m_cycle->ring || (input && !m_cycle->haveWake)) {
        Close();
        return false;
    }
    // Everything the process thread reads is set before the slot is.
    state.cycles[slot].store(m_cycle);
    if (made) {
        jack_client_t* raw = m_client->client;
        // Set before the client runs; they never change.
        if (jack_set_process_callback(raw, &JackMidiPort::Process, &state) != 0) {
            Close();
            return false;
        }
        jack_on_shutdown(
            raw, [](void* s) { static_cast<ProcessState*>(s)->gone = true; }, &state);
        auto activated = std::make_shared<bool>(false);
        if (!Request([raw, activated] { *activated = jack_activate(raw) == 0; }))
            return false;
        if (!*activated) {
            Close();
            return false;
        }
        std::lock_guard<std::mutex> lock(gClientsLock);
        Clients().push_back(m_client);
    }
    return true;
}

bool JackMidiPort::Request(std::function<void()> call) {
    if (gServerSilent.load()) {
        Close();
        return false;
    }
    // A late request keeps the client open until it returns.
    std::shared_ptr<Client> client = m_client;
    switch (CallServer(InTurn(client, std::move(call)), nullptr, kRequestWait)) {
    case Answer::InTime:
        return true;
    case Answer::Late: {
        std::lock_guard<std::mutex> lock(gClientsLock);
        client->broken = true;
        break;
    }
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
    if (!m_client || !m_cycle)
        return false;
    auto result = std::make_shared<int>(-1);
    jack_client_t* client = m_client->client;
    const std::string destination = FullName();
    return Request([client, source, destination, result] {
               *result = jack_connect(client, source.c_str(), destination.c_str());
           }) &&
           *result == 0;
}

bool JackMidiPort::ConnectTo(const std::string& destination) {
    if (!m_client || !m_cycle)
        return false;
    auto result = std::make_shared<int>(-1);
    jack_client_t* client = m_client->client;
    const std::string source = FullName();
    return Request([client, source, destination, result] {
               *result = jack_connect(client, source.c_str(), destination.c_str());
           }) &&
           *result == 0;
}

bool JackMidiPort::Fits(std::size_t count) const {
    if (!m_client || !m_cycle || m_cycle->input || count == 0 ||
        count + sizeof(std::uint32_t) > kRingSize - 1)
        return false;
    const std::size_t room = m_client->state->outputRoom.load();
    if (room != 0)
        return count <= room;
    return m_client->midiBufferSize == 0 || count <= m_client->midiBufferSize;
}

bool JackMidiPort::Write(const BYTE* data, std::size_t count) {
    if (!Fits(count) || !m_cycle->ring)
        return false;
    return PutEvent(m_cycle->ring, data, static_cast<std::uint32_t>(count));
}

void JackMidiPort::Close() {
    std::shared_ptr<Client> client = std::move(m_client);
    m_client = nullptr;
    Cycle* cycle = m_cycle;
    m_cycle = nullptr;
    const int slot = m_slot;
    if (client && cycle) {
        // Off the process thread first: the slot is emptied, then a cycle
        // that may have read it before is waited out. The callback never
        // waits on anything, so this is short, and a stopped server's
        // thread waits outside it.
        ProcessState& state = *client->state;
        if (state.cycles[slot].load() == cycle) {
            state.cycles[slot].store(nullptr);
            const std::uint32_t seen = state.running.load();
            if (seen & 1u)
                while (state.running.load() == seen)
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    // The delivery thread hands on what is left in the ring and stops; it
    // needs nothing of the server.
    if (m_delivery.joinable()) {
        m_quit = true;
        if (cycle)
            sem_post(&cycle->wake);
        m_delivery.join();
    }
    if (client) {
        // The port stays registered, without connections, for the next port
        // of its direction on this client. One the server did not disconnect,
        // or not in time, is not taken again.
        bool reusable = false;
        if (cycle && cycle->port && !gServerSilent.load()) {
            jack_client_t* raw = client->client;
            jack_port_t* port = cycle->port;
            auto result = std::make_shared<int>(-1);
            auto disconnect = [raw, port, result] { *result = jack_port_disconnect(raw, port); };
            reusable = CallServer(InTurn(client, disconnect), nullptr, kCloseWait) ==
                           Answer::InTime &&
                       *result == 0;
        }
        std::lock_guard<std::mutex> lock(gClientsLock);
        client->used[slot] = false;
        if (cycle && cycle->port && !reusable)
            client->broken = true;
    }
    delete cycle;
    // The last user closes the client (bounded: see CloseJackClient).
    client.reset();
}

bool JackMidiPort::OnProcessThread() const {
    return m_client && pthread_equal(pthread_self(), jack_client_thread_id(m_client->client));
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

void JackMidiPort::Transmit(Cycle& cycle, void* buffer, std::size_t room) {
    std::uint32_t size = 0;
    while (PeekEvent(cycle.ring, &size)) {
        if (room != 0 && size > room) {
            // Queued before the first cycle measured the buffer.
            SkipEvent(cycle.ring, size);
            ++cycle.dropped;
            continue;
        }
        // What does not fit into this cycle's buffer waits for the next one.
        jack_midi_data_t* out = jack_midi_event_reserve(buffer, 0, size);
        if (!out)
            break;
        TakeEvent(cycle.ring, out, size);
    }
}

void JackMidiPort::Deliver(Cycle& cycle) {
    // Like a driver's thread, it runs as soon as the process callback wakes it.
    thread_slice::Request(0, true);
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
    ProcessState& state = *static_cast<ProcessState*>(arg);
    state.running.fetch_add(1); // odd: the slots may be in use
    if (jack_port_t* port = state.ports[0].load()) {
        if (Cycle* cycle = state.cycles[0].load())
            if (void* buffer = jack_port_get_buffer(port, nframes))
                Receive(*cycle, buffer);
    }
    if (jack_port_t* port = state.ports[1].load()) {
        // An output port is cleared at every cycle, also while it waits
        // unused for its next port: the server passes on what it holds.
        if (void* buffer = jack_port_get_buffer(port, nframes)) {
            Taken(buffer);
            jack_midi_clear_buffer(buffer);
            const std::size_t room = jack_midi_max_event_size(buffer);
            state.outputRoom.store(room);
            if (Cycle* cycle = state.cycles[1].load())
                Transmit(*cycle, buffer, room);
            Passed(buffer);
        }
    }
    state.running.fetch_add(1);
    return 0;
}

} // namespace winmm_detail
