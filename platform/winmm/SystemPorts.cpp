// The system back end: every ALSA sequencer port and every JACK MIDI port, as
// RtMidi lists them, is a device named as the system names it. The editor's own
// ports are left out of the lists. ALSA ports are opened through RtMidi, JACK
// ports through a client of our own (JackMidiPort.h says why).
#include <alsa/asoundlib.h>
#include <rtmidi/RtMidi.h>

#include <dlfcn.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "JackMidiPort.h"
#include "SysExCollector.h"
#include "SystemBackEnd.h"
#include "WinMMPorts.h"

using namespace winmm_detail;

namespace {

// The JACK client library allocates in its start-up code at every load and
// never frees it: it stays loaded once this library has used it, as it does
// in a host that uses JACK itself.
[[maybe_unused]] const bool gJackKept =
    dlopen("libjack.so.0", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;

// The ALSA library reads the system's configuration at its first use and
// keeps it for the life of the library (freeing it would take it from under
// any other user in the host): once the sequencer has been used, the library
// stays loaded too.
void KeepAlsaLoaded() {
    static std::once_flag once;
    std::call_once(once, [] { dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE); });
}

// Devices this library made that are still held by their users: the library
// is not unloaded while one lives (its code runs their methods).
std::atomic<int> gDevicesAlive{0};

struct CountedDevice {
    CountedDevice() { ++gDevicesAlive; }
    ~CountedDevice() { --gDevicesAlive; }
    CountedDevice(const CountedDevice&) = delete;
    CountedDevice& operator=(const CountedDevice&) = delete;
};

// The client name of every port the editor opens; ports of clients whose name
// begins with it (the server may add a suffix) are the editor's own.
const char kClientName[] = "DRUVE Editor";

// The largest system-exclusive message collected for a back end that must get
// it whole (the largest the instrument protocol sends, with a margin).
constexpr std::size_t kMaxWholeMessage = 1u << 20;

void Quiet(const char*) {}

void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

// Set by a warning of the object it is registered on: RtMidi reports a send it
// could not make (a full JACK ring) only through its error callback.
void FlagError(RtMidiError::Type type, const std::string&, void* flag) {
    if (type != RtMidiError::DEBUG_WARNING)
        *static_cast<bool*>(flag) = true;
}

bool IsOwnPort(const std::string& name) {
    return name.rfind(kClientName, 0) == 0;
}

std::vector<RtMidi::Api> Apis() {
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    std::vector<RtMidi::Api> apis;
    for (RtMidi::Api api : compiled) {
        // Without the sequencer device ALSA only prints errors.
        if (api == RtMidi::LINUX_ALSA && access("/dev/snd/seq", R_OK | W_OK) == 0) {
            KeepAlsaLoaded();
            apis.push_back(api);
        }
        if (api == RtMidi::UNIX_JACK)
            apis.push_back(api);
    }
    return apis;
}

void SilenceJack() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(Quiet);
        jack_set_info_function(Quiet);
    });
}

// The JACK ports are listed by one client of our own, opened at the first
// listing that finds a server and kept until the last user of the MIDI ports
// lets go of the listings (a plug-in's last instance closing): a client
// costs the server a round of work, and a listing is asked for at every
// connection attempt. The client is never activated, so it has no process
// thread and no ports; when the server goes away it is closed and the next
// listing opens a new one.
class JackLister {
public:
    JackLister() = default;
    JackLister(const JackLister&) = delete;
    JackLister& operator=(const JackLister&) = delete;
    ~JackLister() { Drop(); }

    void Close() { Drop(); }

    // Full names ("client:port") of the MIDI ports with these flags
    // (JackPortIsOutput: ports that send to us); empty without a server.
    std::vector<std::string> List(unsigned long flags) {
        std::vector<std::string> names;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (m_gone.load())
                Drop();
            if (!m_client && !Connect())
                return names;
            const char** ports = jack_get_ports(m_client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
            if (!ports) {
                // No MIDI port at all, or a server that went away unnoticed: a
                // fresh client tells the two apart.
                if (attempt == 0 && m_gone.load())
                    continue;
                return names;
            }
            for (const char** p = ports; *p; ++p)
                names.emplace_back(*p);
            jack_free(ports);
            return names;
        }
        return names;
    }

private:
    bool Connect() {
        SilenceJack();
        m_gone = false;
        // Bounded: a server that stopped answering would hold the opening
        // (and the listing lock with it) for as long as it stays so.
        m_client = OpenJackClient(kClientName);
        if (m_client)
            jack_on_shutdown(m_client, &JackLister::OnShutdown, this);
        return m_client != nullptr;
    }
    void Drop() {
        if (m_client)
            CloseJackClient(m_client);
        m_client = nullptr;
        m_gone = false;
    }
    // On the client's notification thread: only a flag, the next listing
    // closes the client.
    static void OnShutdown(void* self) { static_cast<JackLister*>(self)->m_gone = true; }

    jack_client_t* m_client = nullptr;
    std::atomic<bool> m_gone{false};
};

// One listing object per ALSA direction, and the JACK lister, kept between
// listings until they are let go: RtMidi queries the system each time it is
// asked.
struct Enumerators {
    std::mutex mutex;
    std::map<RtMidi::Api, std::unique_ptr<RtMidiIn>> inputs;
    std::map<RtMidi::Api, std::unique_ptr<RtMidiOut>> outputs;
    JackLister jack;
    bool closed = false; // at exit: no listing opens a JACK client again
};

// Made at the first listing. Not a static object: this library is loaded at
// the first listing, after the exit step that stops the threads listing ports
// was registered, so its static objects go at exit while a connection's
// thread may still list. It goes when the library is unloaded (Unload).
std::mutex gEnumLock;
Enumerators* gEnumerators = nullptr;

Enumerators& Enum() {
    std::lock_guard<std::mutex> lock(gEnumLock);
    if (!gEnumerators)
        gEnumerators = new Enumerators;
    return *gEnumerators;
}

// At exit (or dlclose) the JACK client is closed under the listing lock, and
// listings after it find no JACK port: a thread still listing waits for the
// close or sees it done, never a client half gone.
struct CloseJackAtExit {
    ~CloseJackAtExit() {
        Enumerators* e;
        {
            std::lock_guard<std::mutex> lock(gEnumLock);
            e = gEnumerators;
        }
        if (!e)
            return;
        std::lock_guard<std::mutex> lock(e->mutex);
        e->closed = true;
        e->jack.Close();
    }
} gCloseJackAtExit;

template <typename T>
std::vector<std::string> ListPorts(Enumerators& e,
                                   std::map<RtMidi::Api, std::unique_ptr<T>>& objects,
                                   RtMidi::Api api, unsigned long jackFlags) {
    std::vector<std::string> names;
    if (api == RtMidi::UNIX_JACK) {
        if (e.closed)
            return names;
        for (auto& name : e.jack.List(jackFlags))
            if (!IsOwnPort(name))
                names.push_back(std::move(name));
        return names;
    }
    try {
        auto& object = objects[api];
        if (!object) {
            object = std::make_unique<T>(api, kClientName);
            object->setErrorCallback(IgnoreError, nullptr);
        }
        unsigned count = object->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = object->getPortName(i);
            if (!name.empty() && !IsOwnPort(name))
                names.push_back(name);
        }
    } catch (const RtMidiError&) {
    }
    return names;
}

// Finds the RtMidi index of a port by its name at this moment.
template <typename T> bool FindPort(T& object, const std::string& name, unsigned* index) {
    unsigned count = object.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        if (object.getPortName(i) == name) {
            *index = i;
            return true;
        }
    }
    return false;
}

// The ALSA sequencer client of a port as RtMidi names it ("client:port C:P"):
// whether the sound card it belongs to is the instrument's (its name or long
// name, which holds the USB device's manufacturer, names the maker).
bool AlsaCardIsInstrument(const std::string& portName) {
    const std::size_t space = portName.rfind(' ');
    if (space == std::string::npos)
        return false;
    char* end = nullptr;
    const long client = std::strtol(portName.c_str() + space + 1, &end, 10);
    if (end == portName.c_str() + space + 1 || *end != ':' || client < 0)
        return false;
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
        return false;
    snd_seq_client_info_t* info = nullptr;
    snd_seq_client_info_malloc(&info);
    int card = -1;
    if (info && snd_seq_get_any_client_info(seq, static_cast<int>(client), info) == 0)
        card = snd_seq_client_info_get_card(info);
    snd_seq_client_info_free(info);
    snd_seq_close(seq);
    if (card < 0)
        return false;
    bool found = false;
    for (auto get : {&snd_card_get_name, &snd_card_get_longname}) {
        char* name = nullptr;
        if (get(card, &name) == 0 && name) {
            found = found || IsInstrumentPortName(name);
            std::free(name);
        }
    }
    return found;
}

class SystemInput final : public InputDevice, CountedDevice {
public:
    SystemInput(RtMidi::Api api, std::string name) : m_api(api), m_name(std::move(name)) {}
    ~SystemInput() override { Close(); }
    std::string Name() const override { return m_name; }
    bool IsInstrument() const override {
        return IsInstrumentPortName(m_name) ||
               (m_api == RtMidi::LINUX_ALSA && AlsaCardIsInstrument(m_name));
    }

    bool Open(InputSink* sink) override {
        Close();
        if (m_api == RtMidi::UNIX_JACK) {
            m_sink = sink;
            auto jack = std::make_unique<JackMidiPort>();
            if (!jack->OpenInput(kClientName, "in",
                                 [this](const BYTE* data, std::size_t count) {
                                     if (InputSink* s = m_sink.load())
                                         s->OnDeviceBytes(data, count);
                                 }) ||
                !jack->ConnectFrom(m_name)) {
                jack.reset();
                m_sink = nullptr;
                return false;
            }
            m_jack = std::move(jack);
            return true;
        }
        try {
            auto in = std::make_unique<RtMidiIn>(m_api, kClientName, 4096);
            in->setErrorCallback(IgnoreError, nullptr);
            unsigned index = 0;
            if (!FindPort(*in, m_name, &index))
                return false;
            in->ignoreTypes(false, false, false); // system exclusive, timing and sensing all pass
            m_sink = sink;
            in->setCallback(&SystemInput::OnMessage, this);
            in->openPort(index, "in");
            if (!in->isPortOpen())
                return false;
            m_in = std::move(in);
            return true;
        } catch (const RtMidiError&) {
            return false;
        }
    }

    void Close() override {
        if (m_jack) {
            m_jack.reset(); // takes the port off the client's process thread
            m_sink = nullptr;
        }
        if (!m_in)
            return;
        // The callback is left registered: the back end reads it on its own
        // thread with no lock, so clearing it while a message is being
        // delivered can hand that thread a null function or a null object.
        // Closing the client ends that thread; only then is the sink dropped.
        try {
            m_in->closePort();
        } catch (const RtMidiError&) {
        }
        m_in.reset(); // joins the back end's input thread
        m_sink = nullptr;
    }

private:
    static void OnMessage(double, std::vector<unsigned char>* message, void* self) {
        auto* input = static_cast<SystemInput*>(self);
        InputSink* sink = input->m_sink.load();
        if (message && !message->empty() && sink)
            sink->OnDeviceBytes(message->data(), message->size());
    }

    RtMidi::Api m_api;
    std::string m_name;
    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<JackMidiPort> m_jack;
    std::atomic<InputSink*> m_sink{nullptr}; // read on the back end's thread
};

class SystemOutput final : public OutputDevice, CountedDevice {
public:
    SystemOutput(RtMidi::Api api, std::string name) : m_api(api), m_name(std::move(name)) {}
    ~SystemOutput() override { Close(); }
    std::string Name() const override { return m_name; }
    bool IsInstrument() const override {
        return IsInstrumentPortName(m_name) ||
               (m_api == RtMidi::LINUX_ALSA && AlsaCardIsInstrument(m_name));
    }

    bool Open() override {
        Close();
        if (m_api == RtMidi::UNIX_JACK) {
            auto jack = std::make_unique<JackMidiPort>();
            if (!jack->OpenOutput(kClientName, "out") || !jack->ConnectTo(m_name))
                return false;
            m_jack = std::move(jack);
            return true;
        }
        try {
            auto out = std::make_unique<RtMidiOut>(m_api, kClientName);
            out->setErrorCallback(FlagError, &m_failed);
            unsigned index = 0;
            if (!FindPort(*out, m_name, &index))
                return false;
            out->openPort(index, "out");
            if (!out->isPortOpen())
                return false;
            m_out = std::move(out);
            m_collector.Clear();
            return true;
        } catch (const RtMidiError&) {
            return false;
        }
    }

    void Close() override {
        m_jack.reset();
        if (!m_out)
            return;
        try {
            m_out->closePort();
        } catch (const RtMidiError&) {
        }
        m_out.reset();
        m_collector.Clear();
    }

    // Calls never overlap (the port serializes them).
    bool Send(const BYTE* data, std::size_t count, const std::atomic<bool>& abort) override {
        if (count == 0)
            return false;
        if (m_jack)
            return SendPiece(data, count, abort);
        if (!m_out)
            return false;
        // The ALSA encoder takes system exclusive only whole.
        return m_collector.Take(data, count, [&](const BYTE* piece, std::size_t n) {
            return SendPiece(piece, n, abort);
        });
    }

private:
    // JACK takes messages through a ring that its process cycle empties: a
    // full ring is waited out, within limits.
    bool SendPiece(const BYTE* data, std::size_t count, const std::atomic<bool>& abort) {
        // A message no cycle can carry fails at once.
        if (m_jack && !m_jack->Fits(count))
            return false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            if (m_jack) {
                if (m_jack->Write(data, count))
                    return true;
            } else {
                m_failed = false;
                try {
                    m_out->sendMessage(data, count);
                } catch (const RtMidiError&) {
                    return false;
                }
                if (!m_failed)
                    return true;
            }
            if (abort.load() || std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    RtMidi::Api m_api;
    std::string m_name;
    std::unique_ptr<RtMidiOut> m_out;
    std::unique_ptr<JackMidiPort> m_jack;
    bool m_failed = false;
    SysExCollector m_collector{kMaxWholeMessage};
};

} // namespace

// What the library of the system back end hands out (see SystemBackEnd.h).
namespace winmm_detail::system_backend {

void Silence() {
    SilenceJack();
}

void AppendInputs(std::vector<std::shared_ptr<InputDevice>>& list) {
    SilenceJack();
    Enumerators& e = Enum();
    std::lock_guard<std::mutex> lock(e.mutex);
    for (RtMidi::Api api : Apis())
        for (auto& name : ListPorts(e, e.inputs, api, JackPortIsOutput))
            list.push_back(std::make_shared<SystemInput>(api, name));
}

void ReleaseListings() {
    Enumerators& e = Enum();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.jack.Close();
    e.inputs.clear();
    e.outputs.clear();
}

bool Unload() {
    if (gDevicesAlive.load() != 0)
        return false;
    // The listing client is closed first: its close is a request to the
    // server, which must have ended before the library may go.
    ReleaseListings();
    if (!JackMidiPort::ReleaseIdle())
        return false;
    std::lock_guard<std::mutex> lock(gEnumLock);
    delete gEnumerators;
    gEnumerators = nullptr;
    return true;
}

void AppendOutputs(std::vector<std::shared_ptr<OutputDevice>>& list) {
    SilenceJack();
    Enumerators& e = Enum();
    std::lock_guard<std::mutex> lock(e.mutex);
    for (RtMidi::Api api : Apis())
        for (auto& name : ListPorts(e, e.outputs, api, JackPortIsInput))
            list.push_back(std::make_shared<SystemOutput>(api, name));
}

} // namespace winmm_detail::system_backend

extern "C" __attribute__((visibility("default"))) const winmm_detail::SystemBackEnd*
DruveSystemMidiBackEnd() {
    static const winmm_detail::SystemBackEnd table = {
        winmm_detail::kSystemBackEndVersion,
        &winmm_detail::system_backend::AppendInputs,
        &winmm_detail::system_backend::AppendOutputs,
        &winmm_detail::system_backend::Silence,
        &winmm_detail::system_backend::ReleaseListings,
        &winmm_detail::system_backend::Unload,
    };
    return &table;
}
