// The loopback back end and the device lists.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "WinMM.h"
#include "WinMMLoopback.h"
#include "WinMMPorts.h"

using namespace winmm_detail;

namespace {

struct LoopbackState {
    std::mutex mutex;
    std::string name;
    bool removed = false;
    bool openRefused = false;
    bool sendRefused = false;
    unsigned byteRate = 0;
    bool stalled = false;
    int stallAfter = -1; // complete messages still let through before a stall; -1: none set
    std::chrono::steady_clock::time_point wireFreeAt{}; // output devices: the last byte's arrival
    int activeSends = 0; // receiver calls in progress
    std::condition_variable idle;
    std::condition_variable stallChanged;
    InputSink* sink = nullptr;        // input devices: the open port
    bool outputOpen = false;          // output devices: a port is open on it
    WinMMLoopback::Receiver receiver; // output devices
};

class LoopbackInput final : public InputDevice {
public:
    explicit LoopbackInput(std::shared_ptr<LoopbackState> s) : m_s(std::move(s)) {}
    std::string Name() const override {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        return m_s->name;
    }
    bool Open(InputSink* sink) override {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        if (m_s->removed || m_s->openRefused || m_s->sink)
            return false;
        m_s->sink = sink;
        return true;
    }
    void Close() override {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        m_s->sink = nullptr;
    }

private:
    std::shared_ptr<LoopbackState> m_s;
};

class LoopbackOutput final : public OutputDevice {
public:
    explicit LoopbackOutput(std::shared_ptr<LoopbackState> s) : m_s(std::move(s)) {}
    std::string Name() const override {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        return m_s->name;
    }
    // One port at a time, like a device that another program has taken.
    bool Open() override {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        if (m_s->removed || m_s->openRefused || m_s->outputOpen)
            return false;
        m_s->outputOpen = true;
        return true;
    }
    void Close() override {
        std::lock_guard<std::mutex> lock(m_s->mutex);
        m_s->outputOpen = false;
    }
    bool Send(const BYTE* data, std::size_t count, const std::atomic<bool>& abort) override {
        WinMMLoopback::Receiver receiver;
        unsigned rate;
        {
            std::lock_guard<std::mutex> lock(m_s->mutex);
            if (m_s->removed)
                return true; // the bytes go nowhere, like an unplugged cable
            if (m_s->sendRefused)
                return false;
            receiver = m_s->receiver;
            rate = m_s->byteRate;
            ++m_s->activeSends;
        }
        struct Done {
            LoopbackState* s;
            ~Done() {
                std::lock_guard<std::mutex> lock(s->mutex);
                if (--s->activeSends == 0)
                    s->idle.notify_all();
            }
        } done{m_s.get()};
        {
            // A stalled device: the send waits, taking nothing, until the
            // stall is lifted or the send is aborted.
            std::unique_lock<std::mutex> lock(m_s->mutex);
            while (m_s->stalled) {
                if (abort.load())
                    return false;
                m_s->stallChanged.wait_for(lock, std::chrono::microseconds(500));
            }
        }
        if (rate > 0) {
            // Wire time: the bytes leave once the wire is free and arrive when
            // their last byte would. The wait is cut into steps of at most
            // 500 us, so that a reset can cut it short, each ending on the
            // schedule rather than a step later: only the last wake-up's
            // latency adds to the wire time.
            const auto now = std::chrono::steady_clock::now();
            std::chrono::steady_clock::time_point end;
            {
                std::lock_guard<std::mutex> lock(m_s->mutex);
                const auto start = std::max(now, m_s->wireFreeAt);
                end = start + std::chrono::microseconds(static_cast<long long>(count) * 1000000 / rate);
                m_s->wireFreeAt = end;
            }
            for (auto t = now; t < end; t = std::chrono::steady_clock::now()) {
                if (abort.load()) {
                    // What was not sent frees the wire at once.
                    std::lock_guard<std::mutex> lock(m_s->mutex);
                    m_s->wireFreeAt = t;
                    return false;
                }
                std::this_thread::sleep_until(std::min(end, t + std::chrono::microseconds(500)));
            }
        }
        if (receiver)
            receiver(data, count);
        CountTowardsStall(data, count);
        return true;
    }

private:
    // A short message, or the piece that ends a system-exclusive message,
    // completes a message; once the last one a stall set by SetStalledAfter
    // lets through has arrived, the device takes nothing more.
    void CountTowardsStall(const BYTE* data, std::size_t count) {
        if (count == 0)
            return;
        const bool complete =
            data[count - 1] == 0xF7 || (data[0] >= 0x80 && data[0] != 0xF0 && count <= 3);
        if (!complete)
            return;
        std::lock_guard<std::mutex> lock(m_s->mutex);
        if (m_s->stallAfter > 0 && --m_s->stallAfter == 0) {
            m_s->stallAfter = -1;
            m_s->stalled = true;
        }
    }

    std::shared_ptr<LoopbackState> m_s;
};

struct Registry {
    std::mutex mutex;
    int nextToken = 1;
    bool systemPorts = true;
    // Creation order is token order.
    std::map<int, std::shared_ptr<LoopbackState>> inputs;
    std::map<int, std::shared_ptr<LoopbackState>> outputs;
};

Registry& Reg() {
    static Registry r;
    return r;
}

std::shared_ptr<LoopbackState> FindState(int token) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.inputs.find(token);
    if (it != r.inputs.end())
        return it->second;
    auto jt = r.outputs.find(token);
    return jt != r.outputs.end() ? jt->second : nullptr;
}

} // namespace

namespace winmm_detail {

void AppendLoopbackInputs(std::vector<std::shared_ptr<InputDevice>>& list) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto& [token, state] : r.inputs)
        list.push_back(std::make_shared<LoopbackInput>(state));
}

void AppendLoopbackOutputs(std::vector<std::shared_ptr<OutputDevice>>& list) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto& [token, state] : r.outputs)
        list.push_back(std::make_shared<LoopbackOutput>(state));
}

bool SystemPortsEnabled() {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.systemPorts;
}

std::vector<std::shared_ptr<InputDevice>> ListInputDevices() {
    std::vector<std::shared_ptr<InputDevice>> list;
    AppendLoopbackInputs(list);
    if (SystemPortsEnabled())
        AppendSystemInputs(list);
    return list;
}

std::vector<std::shared_ptr<OutputDevice>> ListOutputDevices() {
    std::vector<std::shared_ptr<OutputDevice>> list;
    AppendLoopbackOutputs(list);
    if (SystemPortsEnabled())
        AppendSystemOutputs(list);
    return list;
}

int ShortMessageLength(BYTE status) {
    if (status < 0x80)
        return 0;
    if (status < 0xC0)
        return 3;
    if (status < 0xE0)
        return 2;
    if (status < 0xF0)
        return 3;
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    case 0xF6:
    case 0xF8:
    case 0xFA:
    case 0xFB:
    case 0xFC:
    case 0xFE:
    case 0xFF:
        return 1;
    default:
        return 0;
    }
}

} // namespace winmm_detail

namespace WinMMLoopback {

int CreateOutput(const std::string& name, Receiver receiver) {
    auto state = std::make_shared<LoopbackState>();
    state->name = name;
    state->receiver = std::move(receiver);
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    int token = r.nextToken++;
    r.outputs[token] = state;
    return token;
}

int CreateInput(const std::string& name) {
    auto state = std::make_shared<LoopbackState>();
    state->name = name;
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    int token = r.nextToken++;
    r.inputs[token] = state;
    return token;
}

void Remove(int token) {
    std::shared_ptr<LoopbackState> state;
    {
        Registry& r = Reg();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.inputs.find(token);
        if (it != r.inputs.end()) {
            state = it->second;
            r.inputs.erase(it);
        } else if ((it = r.outputs.find(token)) != r.outputs.end()) {
            state = it->second;
            r.outputs.erase(it);
        }
    }
    if (!state)
        return;
    // Once Remove returns, no receiver call of the device is running any more.
    std::unique_lock<std::mutex> lock(state->mutex);
    state->removed = true;
    state->sink = nullptr;
    state->receiver = nullptr;
    state->idle.wait(lock, [&] { return state->activeSends == 0; });
}

void Rename(int token, const std::string& name) {
    if (auto state = FindState(token)) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->name = name;
    }
}

bool Inject(int inputToken, const BYTE* data, std::size_t count) {
    std::shared_ptr<LoopbackState> state;
    {
        Registry& r = Reg();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.inputs.find(inputToken);
        if (it == r.inputs.end())
            return false;
        state = it->second;
    }
    // The device lock is held across the hand-over, so the port cannot close
    // underneath; the sink only queues.
    std::lock_guard<std::mutex> lock(state->mutex);
    if (!state->sink)
        return false;
    state->sink->OnDeviceBytes(data, count);
    return true;
}

void SetByteRate(int outputToken, unsigned bytesPerSecond) {
    if (auto state = FindState(outputToken)) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->byteRate = bytesPerSecond;
    }
}

void SetStalled(int outputToken, bool stalled) {
    if (auto state = FindState(outputToken)) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->stalled = stalled;
            state->stallAfter = -1;
        }
        state->stallChanged.notify_all();
    }
}

void SetStalledAfter(int outputToken, int messages) {
    if (auto state = FindState(outputToken)) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->stalled = messages <= 0;
            state->stallAfter = messages > 0 ? messages : -1;
        }
        state->stallChanged.notify_all();
    }
}

void SetOpenRefused(int token, bool refused) {
    if (auto state = FindState(token)) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->openRefused = refused;
    }
}

void SetSendRefused(int token, bool refused) {
    if (auto state = FindState(token)) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->sendRefused = refused;
    }
}

void SetSystemPortsEnabled(bool enabled) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.systemPorts = enabled;
}

void RemoveAll() {
    std::vector<int> tokens;
    {
        Registry& r = Reg();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto& e : r.inputs)
            tokens.push_back(e.first);
        for (auto& e : r.outputs)
            tokens.push_back(e.first);
    }
    for (int t : tokens)
        Remove(t);
}

} // namespace WinMMLoopback

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT capsSize) {
    if (!caps || capsSize < sizeof(TIMECAPS))
        return TIMERR_NOCANDO;
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

void ReleaseMidiDeviceListings() {
    ReleaseSystemListings();
}

BOOL UnloadMidiDeviceBackEnd() {
    return UnloadSystemBackEnd() ? TRUE : FALSE;
}
