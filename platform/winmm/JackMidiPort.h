// Private to the MIDI layer: MIDI ports on JACK clients of our own, for the
// JACK side of the system back end and of the test peer.
//
// The ports opened under one client name share a client, one input and one
// output port to a client: every client costs a process thread that the
// server wakes at every period, also when nothing moves.
//
// A client's ports are never unregistered while it is open: libjack walks a
// client's port list on the client's notification thread (latency updates
// after any change of the graph) without a lock, so taking a port out of a
// client that is still open races with that walk. A closed port is
// disconnected and kept registered, unused, for the next port of its
// direction; the client closes with its last port. Closing the client stops
// its notifications and its process thread before anything is freed.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include "win32/Win32Types.h"

namespace winmm_detail {

// Every request to the server is waited for only a while: a server that
// stopped answering (another of its clients died without closing, or it was
// stopped) would hold the caller for as long as it stays so, and the client
// library has no time-out of its own. A request that outlasts its wait goes
// on on a thread of its own; the server then counts as silent until it ends,
// later requests are refused and later closes do not wait at all, and the
// fact is reported once on standard error.

// Closes a client, waiting a short while. Past that the close goes on by
// itself, and `after` runs once it ends (never, should the server not come
// back). True when the client closed in time.
bool CloseJackClient(jack_client_t* client, std::function<void()> after = nullptr);
// Opens a client (never starting a server); null when there is no server, it
// is silent or it did not answer in time (a client it opens later is closed
// again at once).
jack_client_t* OpenJackClient(const std::string& name);
// True while a request to the server is overdue.
bool JackServerSilent();

class JackMidiPort {
public:
    // Every event that arrives at an input port, in order; called on the
    // port's own delivery thread, never on JACK's process thread.
    using Receiver = std::function<void(const BYTE* data, std::size_t count)>;

    JackMidiPort() = default;
    JackMidiPort(const JackMidiPort&) = delete;
    JackMidiPort& operator=(const JackMidiPort&) = delete;
    ~JackMidiPort() { Close(); }

    // A port on a client named clientName (the server may add a suffix),
    // shared with at most one port of the other direction; false when there
    // is no server or the port cannot be made.
    bool OpenInput(const std::string& clientName, const std::string& portName, Receiver receiver);
    bool OpenOutput(const std::string& clientName, const std::string& portName);
    // "client:port" as the server names the port.
    std::string FullName() const;
    // Connects another port to this input, or this output to another port.
    // A server that does not answer in time costs the port: it is closed.
    bool ConnectFrom(const std::string& source);
    bool ConnectTo(const std::string& destination);
    // Output: queues one event for the next process cycles; false while the
    // queue has no room for it (the caller waits and tries again) or when it
    // could never fit (see Fits).
    bool Write(const BYTE* data, std::size_t count);
    // Output: whether an event of count bytes can ever go out: it must fit
    // the queue and an empty port buffer of one cycle. Until the first cycle
    // has measured that buffer, the port type's whole buffer size bounds it.
    bool Fits(std::size_t count) const;
    // Takes the port off the process thread, ends the delivery thread, frees
    // the ring and lets go of the client (its last port closes it). Bounded:
    // when the server does not answer, the client is given up without
    // waiting.
    void Close();
    // True on the client's process thread.
    bool OnProcessThread() const;
    // Input: events the process thread found no room for in the ring.
    // Output: events queued before the first cycle that no cycle could carry.
    std::size_t Dropped() const { return m_cycle ? m_cycle->dropped.load() : 0; }

    // Whether nothing of the ports' runs any more (no client open, no request
    // to the server running or left to a server that did not answer); if so,
    // frees the list of clients and answers true. For the library's unload.
    static bool ReleaseIdle();

private:
    // What JACK's process thread works with for one port. The process thread
    // reaches it through the client's slot for the port's direction; closing
    // the port empties the slot and waits out a cycle that may still hold it
    // before it is freed.
    struct Cycle {
        jack_port_t* port = nullptr;
        // [size as uint32][bytes] per event. Output: written by the caller,
        // read by the process thread; input: written by the process thread,
        // read by the delivery thread. Made at open, before the slot is set.
        jack_ringbuffer_t* ring = nullptr;
        bool input = false;
        sem_t wake;
        bool haveWake = false;
        std::atomic<std::size_t> dropped{0};
        ~Cycle();
    };
    struct Client;
    struct ProcessState;
    // The clients with ports open; each goes with its last user. Under the
    // clients' lock.
    static std::vector<std::weak_ptr<Client>>& Clients();
    static std::vector<std::weak_ptr<Client>>*& ClientList();

    bool Open(const std::string& clientName, const std::string& portName, bool input);
    // Runs a request on the port's client within the wait. A late one leaves
    // the client to itself (no port joins it any more; it closes once its
    // last port and the request are done) and the port is closed; so is the
    // port when the server is silent already.
    bool Request(std::function<void()> call);
    static int Process(jack_nframes_t nframes, void* state);
    // The process thread's part for an input: copies the events into the ring
    // (no lock, no allocation) and wakes the delivery thread.
    static void Receive(Cycle& cycle, void* buffer);
    // The process thread's part for an output: the events queued, as many as
    // the cycle's buffer takes. room is the largest event the empty buffer
    // takes (0: unknown): a larger one can never go out and is dropped, so
    // that it does not hold back every event behind it.
    static void Transmit(Cycle& cycle, void* buffer, std::size_t room);
    // The delivery thread: hands what the ring holds to the receiver.
    void Deliver(Cycle& cycle);

    std::shared_ptr<Client> m_client;
    Cycle* m_cycle = nullptr;
    int m_slot = 0; // the client's slot: 0 input, 1 output
    Receiver m_receiver;
    std::atomic<bool> m_quit{false};
    std::thread m_delivery;
};

} // namespace winmm_detail
