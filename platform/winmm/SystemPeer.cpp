// The test peer on the system's ports, over RtMidi virtual ports.
#include <rtmidi/RtMidi.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "WinMMPorts.h"
#include "WinMMSystemPeer.h"

namespace WinMMSystemPeer {

namespace {

class RtPeer final : public Peer {
public:
    RtPeer(RtMidi::Api api, const std::string& clientName, Receiver receiver)
        : m_api(api), m_client(clientName), m_receiver(std::move(receiver)) {
        // One client per direction: a client name is taken only once.
        m_in = std::make_unique<RtMidiIn>(api, clientName + "Rx", 4096);
        m_in->setErrorCallback(&RtPeer::OnError, this);
        m_in->ignoreTypes(false, false, false);
        m_in->setCallback(&RtPeer::OnMessage, this);
        m_in->openVirtualPort("in");
        m_out = std::make_unique<RtMidiOut>(api, clientName + "Tx");
        m_out->setErrorCallback(&RtPeer::OnError, this);
        m_out->openVirtualPort("out");
        // A warning while the ports were made (no server) means they do not exist.
        m_ready = !m_failed;
    }
    ~RtPeer() override {
        // The input callback stays registered until the input client is gone
        // (see SystemInput::Close): its thread reads it without a lock.
        try {
            m_in->closePort();
            m_out->closePort();
        } catch (const RtMidiError&) {
        }
        m_in.reset(); // joins the back end's input thread, the last caller of m_receiver
        m_out.reset();
    }

    bool Ready() const { return m_ready; }

    bool Send(const BYTE* data, std::size_t count) override {
        // JACK takes messages in pieces through a ring (a full ring is waited
        // out); the ALSA encoder takes system exclusive only whole.
        const std::size_t piece = m_api == RtMidi::UNIX_JACK ? 512 : count;
        for (std::size_t at = 0; at < count; at += piece) {
            const std::size_t n = std::min(piece, count - at);
            bool sent = false;
            for (int tries = 0; tries < 1000 && !sent; ++tries) {
                m_failed = false;
                try {
                    m_out->sendMessage(data + at, n);
                } catch (const RtMidiError&) {
                    return false;
                }
                sent = !m_failed;
                if (!sent)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (!sent)
                return false;
        }
        return true;
    }

    std::string OutputPortName() const override { return m_client + "Tx:out"; }
    std::string InputPortName() const override { return m_client + "Rx:in"; }

private:
    static void OnMessage(double, std::vector<unsigned char>* message, void* self) {
        auto* peer = static_cast<RtPeer*>(self);
        if (message && !message->empty() && peer->m_receiver)
            peer->m_receiver(message->data(), message->size());
    }
    static void OnError(RtMidiError::Type type, const std::string&, void* self) {
        if (type != RtMidiError::DEBUG_WARNING)
            static_cast<RtPeer*>(self)->m_failed = true;
    }

    RtMidi::Api m_api;
    std::string m_client;
    Receiver m_receiver;
    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    std::atomic<bool> m_failed{false};
    bool m_ready = false;
};

} // namespace

std::unique_ptr<Peer> Create(Api api, const std::string& clientName, Receiver receiver) {
    if (api == Api::Alsa && access("/dev/snd/seq", R_OK | W_OK) != 0)
        return nullptr;
    winmm_detail::SilenceSystemBackEnd();
    try {
        auto peer =
            std::make_unique<RtPeer>(api == Api::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA,
                                     clientName, std::move(receiver));
        if (!peer->Ready())
            return nullptr;
        return peer;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

} // namespace WinMMSystemPeer
