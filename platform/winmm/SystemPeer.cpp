// The test peer on the system's ports: RtMidi virtual ports on the ALSA
// sequencer, clients of our own on JACK (JackMidiPort.h says why).
#include <rtmidi/RtMidi.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "JackMidiPort.h"
#include "WinMMPorts.h"
#include "WinMMSystemPeer.h"

namespace WinMMSystemPeer {

namespace {

class RtPeer final : public Peer {
public:
    RtPeer(RtMidi::Api api, const std::string& clientName, Receiver receiver)
        : m_client(clientName), m_receiver(std::move(receiver)) {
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
        // The ALSA encoder takes system exclusive only whole; a full queue is
        // waited out.
        for (int tries = 0; tries < 1000; ++tries) {
            m_failed = false;
            try {
                m_out->sendMessage(data, count);
            } catch (const RtMidiError&) {
                return false;
            }
            if (!m_failed)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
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

    std::string m_client;
    Receiver m_receiver;
    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    std::atomic<bool> m_failed{false};
    bool m_ready = false;
};

class JackPeer final : public Peer {
public:
    JackPeer(const std::string& clientName, Receiver receiver) : m_receiver(std::move(receiver)) {
        m_ready = m_in.OpenInput(clientName + "Rx", "in",
                                 [this](const BYTE* data, std::size_t count) {
                                     if (m_receiver)
                                         m_receiver(data, count);
                                 }) &&
                  m_out.OpenOutput(clientName + "Tx", "out");
    }
    ~JackPeer() override {
        m_in.Close(); // ends the delivery thread, the last caller of m_receiver
        m_out.Close();
    }

    bool Ready() const { return m_ready; }

    bool Send(const BYTE* data, std::size_t count) override {
        // In pieces through the port's queue; a full queue is waited out.
        const std::size_t piece = 512;
        for (std::size_t at = 0; at < count; at += piece) {
            const std::size_t n = std::min(piece, count - at);
            bool sent = false;
            for (int tries = 0; tries < 1000 && !sent; ++tries) {
                sent = m_out.Write(data + at, n);
                if (!sent)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (!sent)
                return false;
        }
        return true;
    }

    std::string OutputPortName() const override { return m_out.FullName(); }
    std::string InputPortName() const override { return m_in.FullName(); }

private:
    Receiver m_receiver;
    winmm_detail::JackMidiPort m_in;
    winmm_detail::JackMidiPort m_out;
    bool m_ready = false;
};

} // namespace

std::unique_ptr<Peer> Create(Api api, const std::string& clientName, Receiver receiver) {
    if (api == Api::Alsa && access("/dev/snd/seq", R_OK | W_OK) != 0)
        return nullptr;
    winmm_detail::SilenceSystemBackEnd();
    if (api == Api::Jack) {
        auto peer = std::make_unique<JackPeer>(clientName, std::move(receiver));
        if (!peer->Ready())
            return nullptr;
        return peer;
    }
    try {
        auto peer =
            std::make_unique<RtPeer>(RtMidi::LINUX_ALSA, clientName, std::move(receiver));
        if (!peer->Ready())
            return nullptr;
        return peer;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

} // namespace WinMMSystemPeer
