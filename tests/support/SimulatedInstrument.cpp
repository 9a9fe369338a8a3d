/*
 * Plays the instrument at the far end of a MIDI link. Receive gathers incoming bytes into
 * messages, HandleMessage and HandleOwn work out the answers from a memory image and a few
 * settings, and Reply queues them for SenderThread, which sends them one by one at the chosen
 * pace. Tests arm faults such as dropped requests, refusals, damaged replies, holds and stalls,
 * which take effect at fixed points on that path. m_mutex guards the settings, the queue and the
 * log of messages, m_memoryMutex the image; the code here takes them one after the other, not
 * nested. One condition variable serves the sender and the waiting tests, which is why it is
 * signalled with notify_all.
 */
#include "SimulatedInstrument.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "win32/Win32Kernel.h"
#include "winmm/WinMMLoopback.h"

namespace {

int ShortLength(std::uint8_t status);

// While the receiving thread handles a request: when it arrived, for the
// replies it gives.
thread_local std::chrono::steady_clock::time_point tRequestArrived{};

// Packs 8-bit data the instrument's way: groups of up to seven bytes, each led
// by a byte that holds their top bits (bit 0 for the first). Written apart from
// the link's own encoder so that each checks the other. It packs in place at
// the end of out, so that a dump of a whole bank is ready to leave as soon as
// the instrument takes its request.
void PackInto(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t size) {
    std::size_t at = out.size();
    // One extra byte for each group begun: 7 bytes take 8, 8 bytes take 10. The pointer is taken
    // after this, since resizing may move the buffer.
    out.resize(at + size + (size + 6) / 7);
    std::uint8_t* o = out.data();
    for (std::size_t i = 0; i < size; i += 7) {
        const std::size_t n = std::min<std::size_t>(7, size - i);
        std::uint8_t top = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // For 81 02 FF the first and third top bits are set, so the group is 05 01 02 7F.
            top |= static_cast<std::uint8_t>(((data[i + j] >> 7) & 1) << j);
            o[at + 1 + j] = data[i + j] & 0x7F;
        }
        o[at] = top;
        at += 1 + n;
    }
}

} // namespace

std::vector<std::uint8_t> SimulatedInstrument::Pack(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    PackInto(out, data, size);
    return out;
}

namespace {

// Undoes the packing: 05 01 02 7F becomes 81 02 FF. The last group may be short, and a leading
// byte with nothing after it yields no data.
std::vector<std::uint8_t> Unpack(const std::uint8_t* packed, std::size_t size) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < size; i += 8) {
        std::size_t n = std::min<std::size_t>(8, size - i);
        for (std::size_t j = 1; j < n; ++j)
            out.push_back(
                static_cast<std::uint8_t>(packed[i + j] | (((packed[i] >> (j - 1)) & 1) << 7)));
    }
    return out;
}

// The whole length of a message, status byte included, or 0 for a data byte. Receive takes F0 out
// beforehand, so system-exclusive messages are not measured here.
int ShortLength(std::uint8_t status) {
    if (status < 0x80)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    // E0 to EF and F2 are already answered above, so the first test leaves just C0 to DF.
    if (status < 0xE0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}

} // namespace

SimulatedInstrument::SimulatedInstrument() : m_memory(kImageSize, 0) {
    // A recognisable image: every byte depends on its offset.
    for (std::size_t i = 0; i < kImageSize; ++i)
        m_memory[i] = static_cast<std::uint8_t>((i * 7 + (i >> 8)) & 0xFF);
    // Started last, once the members and the image it may use are in place.
    m_thread = std::thread([this] { SenderThread(); });
}

SimulatedInstrument::~SimulatedInstrument() {
    // The sender thread ends first, since it sends through the ports; then the
    // ports go, each waiting for a delivery of theirs that is under way.
    {
        // Set under the lock, so the sender cannot check the flag, miss the signal and then sleep
        // for good.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_cv.notify_all();
    m_thread.join();
    m_peer.reset();
    if (m_inputToken)
        WinMMLoopback::Remove(m_inputToken);
    if (m_outputToken)
        WinMMLoopback::Remove(m_outputToken);
}

void SimulatedInstrument::AttachLoopback(const std::string& linkInputName,
                                         const std::string& linkOutputName) {
    m_linkInputName = linkInputName;
    m_linkOutputName = linkOutputName;
    m_inputToken = WinMMLoopback::CreateInput(linkInputName);
    // The sender holds a copy of the token rather than this object. It is set before the output
    // port exists, so the first request to come in already has a way out for its answer.
    const int input = m_inputToken;
    SetSender([input](const std::uint8_t* data, std::size_t count) {
        WinMMLoopback::Inject(input, data, count);
    });
    m_outputToken = WinMMLoopback::CreateOutput(
        linkOutputName,
        [this](const std::uint8_t* data, std::size_t count) { Receive(data, count); });
}

bool SimulatedInstrument::AttachSystemPorts(WinMMSystemPeer::Api api,
                                            const std::string& clientName) {
    m_peer = WinMMSystemPeer::Create(
        api, clientName,
        [this](const std::uint8_t* data, std::size_t count) { Receive(data, count); });
    if (!m_peer)
        return false;
    // The names are crossed: what the peer sends from is the port the link must open as its input,
    // and the other way round. If the peer could not be made, names and sender stay as they were.
    m_linkInputName = m_peer->OutputPortName();
    m_linkOutputName = m_peer->InputPortName();
    // The sender uses a bare pointer, which holds because the destructor joins the sender thread
    // before it lets the peer go.
    WinMMSystemPeer::Peer* peer = m_peer.get();
    SetSender([peer](const std::uint8_t* data, std::size_t count) { peer->Send(data, count); });
    return true;
}

void SimulatedInstrument::SetSender(Sender sender) {
    // SenderThread copies the sender when it takes up a message, so a new one serves from the next
    // message on.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sender = std::move(sender);
}

// Splits the bytes into messages under the lock and handles them after it is released, because the
// handlers take m_mutex themselves. A system-exclusive message may be spread over several calls;
// m_inSysEx and m_incoming carry it from one to the next.
void SimulatedInstrument::Receive(const std::uint8_t* data, std::size_t count) {
    std::vector<std::vector<std::uint8_t>> complete;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t b = data[i];
            // A new start throws away a message that was still unfinished.
            if (b == 0xF0) {
                m_inSysEx = true;
                m_incoming.assign(1, b);
            } else if (m_inSysEx) {
                m_incoming.push_back(b);
                if (b == 0xF7) {
                    m_inSysEx = false;
                    complete.push_back(std::move(m_incoming));
                    m_incoming.clear();
                }
            } else if (b >= 0x80) {
                // Short messages arrive whole from the port.
                int n = ShortLength(b);
                // A short message cut off by the end of the data is passed over. The index moves
                // by n - 1 because the loop adds the last step. Data bytes outside a message are
                // ignored, so there is no running status.
                if (n > 0 && i + n <= count) {
                    complete.emplace_back(data + i, data + i + n);
                    i += n - 1;
                }
            }
        }
        // Logged before being handled, so messages that are then dropped or met with silence still
        // count for Received and WaitForReceived.
        for (auto& m : complete)
            m_received.push_back(m);
    }
    m_cv.notify_all();
    // Replies made on this thread are timed from here. Clearing it afterwards matters, since the
    // same thread may later send something that answers no request.
    tRequestArrived = std::chrono::steady_clock::now();
    for (auto& m : complete)
        HandleMessage(m);
    tRequestArrived = {};
}

void SimulatedInstrument::HandleMessage(const std::vector<std::uint8_t>& m) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each message uses up one drop, short ones too: after DropNext(2), a program change and a
        // dump request are both lost. Drops are counted even while the instrument is silent.
        if (m_drop > 0) {
            --m_drop;
            return;
        }
        if (m_silent)
            return;
    }
    // Short messages end here: they are logged but not answered.
    if (m.size() < 2 || m[0] != 0xF0)
        return;
    // Universal identity request: F0 7E <device or 7F> 06 01 F7.
    if (m.size() == 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01) {
        Reply(IdentityReply());
        return;
    }
    HandleOwn(m);
}

std::vector<std::uint8_t> SimulatedInstrument::IdentityReply() {
    // The device byte is the channel, and the three bytes that follow 06 02 are those SetIdentity
    // changes.
    std::lock_guard<std::mutex> lock(m_mutex);
    return {0xF0, 0x7E, m_channel, 0x06, 0x02, m_identity[0], m_identity[1], m_identity[2],
            0x00, 0x00, 0x01,      0x02, 0x03, 0x00,          0xF7};
}

// Takes m_mutex, so a caller must not hold it; the mutex is not recursive. The same goes for Reply
// and for the methods built on the two.
std::vector<std::uint8_t> SimulatedInstrument::Header(std::uint8_t function) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {0xF0, 0x42, static_cast<std::uint8_t>(0x30 | m_channel), 0x00, 0x01, 0x16, function};
}

// A nine-byte answer carrying one code. In this file 0 accepts and 3 refuses an address; other
// codes come from the tests.
void SimulatedInstrument::ReplyStatus(std::uint8_t code) {
    auto r = Header(0x24);
    r.push_back(code);
    r.push_back(0xF7);
    Reply(std::move(r));
}

void SimulatedInstrument::ReplyDump(std::uint8_t function, const std::vector<std::uint8_t>& address,
                                    const std::uint8_t* data, std::size_t size) {
    auto r = Header(function);
    // Room for the header, the address, the packed data and the closing F7, so a large dump is
    // built without moving. The address goes out as it is; only the data is packed.
    r.reserve(r.size() + address.size() + size + (size + 6) / 7 + 1);
    r.insert(r.end(), address.begin(), address.end());
    PackInto(r, data, size);
    r.push_back(0xF7);
    Reply(std::move(r));
}

// Where a dump of this kind and address (bytes 8 to 10) lies in the image.
bool SimulatedInstrument::DumpRegion(std::uint8_t kind, const std::uint8_t* b, std::size_t* offset,
                                     std::size_t* size) {
    // Two seven-bit bytes make the entry number: 01 48 is 200. When the answer is false, offset
    // and size are left unset and must not be used.
    const std::size_t entry = (static_cast<std::size_t>(b[1]) << 7) | b[2];
    switch (kind) {
    case 0x00: // one program
        // Banks hold 128 sounds each, so bank 1, number 5 is the 134th program, at index 133.
        if (b[0] >= kProgramBanks || b[2] >= 128)
            return false;
        *offset = kProgramOffset + (b[0] * 128 + b[2]) * kProgramSize;
        *size = kProgramSize;
        return true;
    case 0x01: // one combination
        if (b[0] >= kCombiBanks || b[2] >= 128)
            return false;
        *offset = kCombiOffset + (b[0] * 128 + b[2]) * kCombiSize;
        *size = kCombiSize;
        return true;
    case 0x02: // one multi
        // Multis are spaced kSeqEntrySize apart, but only the first kCombiSize bytes of an entry
        // belong to the dump.
        if (entry >= kSeqEntries)
            return false;
        *offset = kSeqOffset + entry * kSeqEntrySize;
        *size = kCombiSize;
        return true;
    case 0x03:
        *offset = kGlobalOffset;
        *size = kGlobalSize;
        return true;
    case 0x04: { // one drum kit
        // Banks from 0x40 up hold 16 kits each, after the first 32: 40 03 is kit 35 and 41 00 is
        // kit 48. Below 0x40 the number alone counts.
        std::size_t kit = b[0] >= 0x40 ? 32 + (b[0] - 0x40) * 16 + b[2] : b[2];
        if (kit >= kDrumKitCount)
            return false;
        *offset = kDrumKitOffset + kit * kDrumKitSize;
        *size = kDrumKitSize;
        return true;
    }
    case 0x0F: // a program bank
        if (b[0] >= kProgramBanks)
            return false;
        *offset = kProgramOffset + b[0] * 128 * kProgramSize;
        *size = 128 * kProgramSize;
        return true;
    case 0x11:
        if (b[0] >= kCombiBanks)
            return false;
        *offset = kCombiOffset + b[0] * 128 * kCombiSize;
        *size = 128 * kCombiSize;
        return true;
    // Bank 0x40 means the 16 kits from 32 on; any other value means the first 32.
    case 0x12: // a drum-kit bank
        *offset = kDrumKitOffset + (b[0] == 0x40 ? 32 * kDrumKitSize : 0);
        *size = (b[0] == 0x40 ? 16 : 32) * kDrumKitSize;
        return true;
    case 0x16:
        if (entry >= kArpCount)
            return false;
        *offset = kArpOffset + entry * kArpSize;
        *size = kArpSize;
        return true;
    // The address bytes play no part when the whole range is asked for, here and for kind 1A.
    case 0x17:
        *offset = kArpOffset;
        *size = kArpCount * kArpSize;
        return true;
    case 0x19:
        if (b[2] >= kFavoriteCount)
            return false;
        *offset = kFavoritesOffset + b[2] * kFavoriteSize;
        *size = kFavoriteSize;
        return true;
    case 0x1A:
        *offset = kFavoritesOffset;
        *size = kFavoriteCount * kFavoriteSize;
        return true;
    default:
        return false;
    }
}

// Works in stages: the header is checked, then armed faults are applied, then come the kinds kept
// outside the image, and the switch does the rest. A stage that has answered returns, so the order
// decides which one wins.
void SimulatedInstrument::HandleOwn(const std::vector<std::uint8_t>& m) {
    std::uint8_t channel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        channel = m_channel;
    }
    // Eight bytes are the least that makes m[7] readable below. A message for another channel gets
    // no answer at all, not even a refusal.
    if (m.size() < 8 || m[1] != 0x42 || m[2] != (0x30 | channel) || m[3] != 0x00 || m[4] != 0x01 ||
        m[5] != 0x16)
        return;
    const std::uint8_t function = m[6];
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Tested first, so a function left unanswered neither starts a hold nor uses up an armed
        // failure.
        if (m_unanswered == function)
            return;
        // An eight-byte message has F7 where the kind would be, so its kind is not compared. The
        // hold works once: the request is still answered, but its reply waits in the queue until
        // ReleaseReplies.
        if (m_holdFunction == function && (m.size() < 9 || m_holdKind == m[7])) {
            m_holdFunction = m_holdKind = -1;
            m_holding = true;
            m_cv.notify_all();
        }
        // The skip count is tested last, so only matching requests lower it. With a skip of 2, two
        // of them pass and the third fails, after which the fault is disarmed.
        if (m_failFunction == function && (m.size() < 9 || m_failKind == m[7]) &&
            m_failSkip-- <= 0) {
            const int code = m_failCode;
            m_failFunction = m_failKind = -1;
            // Released early because ReplyStatus takes the same lock.
            lock.unlock();
            if (code != kNoAnswer)
                ReplyStatus(static_cast<std::uint8_t>(code));
            return;
        }
    }
    // The same two-byte number as in DumpRegion. It is 0 for a message too short to hold it, so
    // the branches below check the length as well.
    const std::size_t entry = m.size() >= 12 ? ((static_cast<std::size_t>(m[9]) << 7) | m[10]) : 0;
    if (function == 0x72 && m.size() >= 12 && (m[7] == 0x02 || m[7] == 0x08 || m[7] == 0x09)) {
        // Sequencer entries: empty ones answer error 3.
        bool empty;
        std::vector<std::uint8_t> block;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The range is tested first, which keeps the index within the table.
            empty = entry >= kSeqEntries || m_emptyEntries[entry];
            if (!empty && m[7] != 0x02)
                block = m[7] == 0x08 ? m_seqHeaders[entry] : m_dump09[entry];
        }
        if (empty) {
            ReplyStatus(0x03);
            return;
        }
        // A filled entry of kind 02 goes on to the ordinary dump request below, which reads it
        // from the image.
        if (m[7] != 0x02) {
            // An entry that was given no block answers with zeros, 5840 of them for a header and
            // 24 for kind 09.
            if (block.empty())
                block.assign(m[7] == 0x08 ? 5840 : 24, 0);
            ReplyDump(
                0x73,
                {m[7], m[8], m[9], m[10], static_cast<std::uint8_t>(m[7] == 0x09 ? 0x00 : 0x25)},
                block.data(), block.size());
            return;
        }
    }
    // Twelve bytes come before the data and F7 after it, so 13 is the length of a dump without
    // data.
    if (function == 0x73 && m.size() >= 13 && (m[7] == 0x08 || m[7] == 0x09)) {
        auto data = Unpack(m.data() + 12, m.size() - 13);
        if (entry >= kSeqEntries) {
            ReplyStatus(0x03);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A longer header fills an erased entry again. A block of kind 09 leaves the empty
            // flag alone.
            if (m[7] == 0x08) {
                // A header of one byte erases the entry.
                m_emptyEntries[entry] = data.size() <= 1;
                m_seqHeaders[entry] = data;
            } else {
                m_dump09[entry] = data;
            }
        }
        ReplyStatus(0);
        return;
    }
    if (function == 0x72 && m.size() >= 12 && m[7] == 0x13) {
        // Expansion bank information: kind 2, not packed.
        auto r = Header(0x73);
        r.insert(r.end(), {0x13, 0x00, 0x00, 0x00, 0x00, 0x02, 0xF7});
        Reply(std::move(r));
        return;
    }
    if (function == 0x72 && m.size() >= 12 && (m[7] == 0x14 || m[7] == 0x15)) {
        std::size_t n;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            n = m_expansionListLength;
        }
        // The list counts 0, 1, 2 and so on, starting again from 0 after 255, and its length is
        // whatever the test has set.
        std::vector<std::uint8_t> list(n);
        for (std::size_t i = 0; i < n; ++i)
            list[i] = static_cast<std::uint8_t>(i);
        ReplyDump(0x73, {m[7], m[8], m[9], m[10], 0x25}, list.data(), list.size());
        return;
    }
    switch (function) {
    case 0x12: { // mode request: mode, flags, three further bytes
        std::uint8_t mode;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            mode = m_mode;
        }
        auto r = Header(0x42);
        r.insert(r.end(), {mode, 0x07, 0x00, 0x00, 0x01, 0xF7});
        Reply(std::move(r));
        break;
    }
    case 0x4E: { // mode change: acknowledged, then reported like a change made on the panel
        bool changed;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Compared before the new mode is stored. Asking for the mode already in force gets
            // the acknowledgement alone.
            changed = m_mode != m[7];
            m_mode = m[7];
        }
        // The queue keeps its order, so the acknowledgement leaves before the report.
        ReplyStatus(0);
        if (changed)
            ReportMode(m[7]);
        break;
    }
    case 0x55: // editor status: 00 query, 02 setting
        // Ten bytes are the header, 00 or 02, one more byte and F7. A query is answered with 01
        // and the status; a setting is stored without an answer.
        if (m.size() >= 10 && m[7] == 0x00) {
            std::uint8_t status;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                status = m_editorStatus;
            }
            auto r = Header(0x55);
            r.insert(r.end(), {0x01, status, 0xF7});
            Reply(std::move(r));
        } else if (m.size() >= 10 && m[7] == 0x02) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_editorStatus = m[8];
        }
        break;
    case 0x72: { // dump request: kind, bytes 8-10
        // The header, the kind, three address bytes and F7 make 12.
        if (m.size() < 12)
            return;
        std::size_t offset, size;
        if (!DumpRegion(m[7], &m[8], &offset, &size)) {
            ReplyStatus(0x03);
            return;
        }
        std::vector<std::uint8_t> data;
        {
            // The region is copied so that packing and queueing run without this lock, and a dump
            // shows the image at one moment.
            std::lock_guard<std::mutex> lock(m_memoryMutex);
            data.assign(m_memory.begin() + offset, m_memory.begin() + offset + size);
        }
        const std::uint8_t format = (m[7] == 0x09 || m[7] == 0x19 || m[7] == 0x1A) ? 0x00 : 0x25;
        ReplyDump(0x73, {m[7], m[8], m[9], m[10], format}, data.data(), data.size());
        break;
    }
    case 0x74: { // edit-buffer request
        static const std::size_t offsets[3] = {kCurrentProgramOffset, kCurrentCombiOffset,
                                               kCurrentMultiOffset};
        static const std::size_t sizes[3] = {kProgramSize, kCombiSize, kCombiSize};
        // Checked before the tables are indexed. An unknown kind gets no answer here, unlike an
        // unknown address in a 72 request.
        if (m[7] > 2)
            return;
        std::vector<std::uint8_t> data;
        {
            std::lock_guard<std::mutex> lock(m_memoryMutex);
            data.assign(m_memory.begin() + offsets[m[7]],
                        m_memory.begin() + offsets[m[7]] + sizes[m[7]]);
        }
        ReplyDump(0x75, {m[7], 0x25}, data.data(), data.size());
        break;
    }
    case 0x73:   // a dump from the editor: 12-byte header
    case 0x75: { // an edit-buffer dump: 9-byte header
        // After the seven header bytes, 73 carries kind, three address bytes and format, while 75
        // carries only kind and format.
        const std::size_t headerLength = function == 0x73 ? 12 : 9;
        if (m.size() < headerLength + 1)
            return;
        // The last byte is F7 and is not part of the packed data.
        auto data = Unpack(m.data() + headerLength, m.size() - headerLength - 1);
        std::size_t offset = 0, size = 0;
        bool known;
        if (function == 0x75) {
            static const std::size_t offsets[3] = {kCurrentProgramOffset, kCurrentCombiOffset,
                                                   kCurrentMultiOffset};
            known = m[7] <= 2;
            if (known) {
                offset = offsets[m[7]];
                size = m[7] == 0 ? kProgramSize : kCombiSize;
            }
        } else {
            known = DumpRegion(m[7], &m[8], &offset, &size);
        }
        if (!known) {
            ReplyStatus(0x03);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_memoryMutex);
            // A dump that is too long cannot run into the next region, and one that is too short
            // leaves the rest of its region as it was.
            std::memcpy(m_memory.data() + offset, data.data(), std::min(size, data.size()));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Remembers kind and address of a program or combination sent to its place, for the
            // store request that may follow. Any other accepted dump forgets it.
            if (function == 0x73 && m[7] <= 1)
                m_lastSoundDump.assign(m.begin() + 7, m.begin() + 11);
            else
                m_lastSoundDump.clear();
        }
        ReplyStatus(0);
        break;
    }
    case 0x76:   // write request: the dumps it follows are in the memory already
    case 0x77: { // store request: the edit buffer goes to its place
        std::uint8_t code;
        bool dumped = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // With a write status other than 0 nothing is copied, and the code goes back as the
            // answer.
            code = m_writeStatus;
            // A store of the sound just dumped to its place keeps that dump:
            // the sound is in its place already, the edit buffer stays apart.
            dumped = m.size() >= 12 && m_lastSoundDump.size() == 4 &&
                     std::equal(m_lastSoundDump.begin(), m_lastSoundDump.end(), m.begin() + 7);
            // Good for one request only. After a dump to 00 02 00 05, a first store to 00 02 00 05
            // copies nothing; a second one copies the edit buffer there.
            m_lastSoundDump.clear();
        }
        if (code == 0 && function == 0x77 && !dumped && !Store(m)) {
            ReplyStatus(0x03);
            return;
        }
        ReplyStatus(code);
        break;
    }
    case 0x41: // parameter changes: no answer
    case 0x53:
    case 0x54: {
        EditApplier applier;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Copied so that it runs without m_mutex. It does run under m_memoryMutex, so it must
            // work on the image it is handed and not ask this object for a dump or a store.
            applier = m_editApplier;
        }
        if (applier) {
            std::lock_guard<std::mutex> lock(m_memoryMutex);
            applier(m, m_memory);
        }
        break;
    }
    default:
        break;
    }
}

// Store request 77 kind bank 00 number: the current program (kind 0) or
// combination (kind 1) becomes the sound at bank and number of the memory.
bool SimulatedInstrument::Store(const std::vector<std::uint8_t>& m) {
    // The length is checked before bytes 8 and 10 are read, and only kinds 0 and 1 can be stored.
    if (m.size() < 12 || m[7] > 1)
        return false;
    const bool program = m[7] == 0;
    const std::size_t bank = m[8], number = m[10];
    // The limits are checked before the offset is worked out, so the copy stays inside the sounds
    // of its kind.
    if (bank >= (program ? kProgramBanks : kCombiBanks) || number >= 128)
        return false;
    const std::size_t size = program ? kProgramSize : kCombiSize;
    const std::size_t from = program ? kCurrentProgramOffset : kCurrentCombiOffset;
    const std::size_t to = (program ? kProgramOffset : kCombiOffset) + (bank * 128 + number) * size;
    std::lock_guard<std::mutex> lock(m_memoryMutex);
    std::memcpy(m_memory.data() + to, m_memory.data() + from, size);
    return true;
}

// Every message the instrument sends passes through here, so damage and cutting off apply to
// reports as well as to answers.
void SimulatedInstrument::Reply(std::vector<std::uint8_t> message) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_garble > 0 && message.size() > 8) {
            --m_garble;
            // Flips bits in the middle byte but leaves its top bit, so a data byte stays a data
            // byte and the message still starts and ends properly. In a nine-byte status the byte
            // hit is number 4, in the header: 01 becomes 14.
            message[message.size() / 2] ^= 0x15;
        }
        // A message no longer than the limit passes whole and leaves the cut armed for a later
        // one. A cut message loses its F7.
        if (m_cutOff > 0 && m_cutOff < message.size()) {
            message.resize(m_cutOff);
            m_cutOff = 0;
        }
        // An unset time means that no request is being handled on this thread, so the message is
        // timed from now.
        const auto since = tRequestArrived == std::chrono::steady_clock::time_point{}
                               ? std::chrono::steady_clock::now()
                               : tRequestArrived;
        m_outgoing.push_back({std::move(message), since});
    }
    m_cv.notify_all();
}

void SimulatedInstrument::SenderThread() {
    // The instrument's own answers are not held up by the computer's other work.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    std::unique_lock<std::mutex> lock(m_mutex);
    std::chrono::steady_clock::time_point lastEnd{};
    for (;;) {
        // A hold keeps the next message from starting while more may queue up behind it. Quitting
        // comes first, and messages still queued are then not sent.
        m_cv.wait(lock, [this] { return m_quit || (!m_holding && !m_outgoing.empty()); });
        if (m_quit)
            return;
        std::vector<std::uint8_t> message = std::move(m_outgoing.front().bytes);
        // Time spent waiting behind the previous message is not charged to this one.
        const auto since = std::max(m_outgoing.front().since, lastEnd);
        m_outgoing.pop_front();
        // The settings are copied for this message, so a change made during it takes effect with
        // the next. Sending without the lock lets requests come in meanwhile.
        const unsigned delay = m_delayMs;
        const unsigned rate = m_byteRate;
        const std::size_t piece = m_pieceSize ? m_pieceSize : message.size();
        Sender sender = m_sender;
        lock.unlock();
        if (delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // Paced against a schedule, so that the sleeps' own overshoot does not add up.
        auto start = std::chrono::steady_clock::now();
        std::size_t paced = 0;
        for (std::size_t at = 0, n = 0; at < message.size(); at += n) {
            std::size_t stallAt = 0;
            {
                // A slow message is abandoned when the instrument goes away.
                std::unique_lock<std::mutex> quit(m_mutex);
                // The position is looked at between pieces. A message that ends before the stall
                // point goes out whole and leaves the stall armed for a later one.
                if (m_stallAt != 0 && at >= m_stallAt) {
                    // Stopped in the middle of the message until released
                    // (trickling, if asked, but never its last byte); the
                    // pace starts afresh from there.
                    m_stallAt = 0;
                    // The same flag as for a held reply, so WaitForHeldReply notices the stall and
                    // ReleaseReplies ends it.
                    m_holding = true;
                    m_cv.notify_all();
                    const auto released = [this] { return m_quit || !m_holding; };
                    // Wakes once a second to trickle, which makes m_trickleBytes a rate per
                    // second.
                    while (!m_cv.wait_for(quit, std::chrono::seconds(1), released)) {
                        if (!m_stallTrickle || at + 1 >= message.size())
                            continue;
                        // With 100 bytes in all, 97 sent and a trickle of 10, just 2 go out and
                        // the last byte stays back.
                        const std::size_t trickle =
                            std::min(m_trickleBytes, message.size() - 1 - at);
                        // Released while sending, so that the sender does not run under the lock.
                        quit.unlock();
                        if (sender)
                            sender(message.data() + at, trickle);
                        m_bytesSent += trickle;
                        at += trickle;
                        quit.lock();
                    }
                    // Without a fresh start the schedule would lie far in the past, and the rest
                    // would leave in one burst.
                    start = std::chrono::steady_clock::now();
                    paced = 0;
                }
                if (m_quit)
                    return;
                stallAt = m_stallAt;
            }
            n = std::min(piece, message.size() - at);
            // Shortens the piece so that the stall falls on the exact byte: with pieces of 64 and
            // a stall at 100, 64 and then 36 bytes go out.
            if (stallAt > at)
                n = std::min(n, stallAt - at);
            paced += n;
            // A piece leaves when its last byte would have crossed the wire: at 1000 bytes a
            // second, the first 50 bytes go after 50 ms. A rate of 0 means no pacing.
            if (rate)
                std::this_thread::sleep_until(start +
                                              std::chrono::microseconds(paced * 1000000ull / rate));
            if (sender)
                sender(message.data() + at, n);
            m_bytesSent += n;
        }
        lastEnd = std::chrono::steady_clock::now();
        const auto wire = std::chrono::microseconds(rate ? message.size() * 1000000ull / rate : 0);
        // What is left after the time on the wire is the instrument's own, including a set delay
        // or a hold. 64 bytes at 1000 a second need 64 ms; if they took 70, 6000 microseconds are
        // added.
        const auto own =
            std::chrono::duration_cast<std::chrono::microseconds>(lastEnd - since) - wire;
        if (own.count() > 0)
            m_ownUs += static_cast<std::uint64_t>(own.count());
        // Taken again both for the count and because the wait at the top of the loop needs it
        // held.
        lock.lock();
        ++m_repliesSent;
        m_cv.notify_all();
    }
}

void SimulatedInstrument::SetGlobalChannel(std::uint8_t channel) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_channel = channel & 0x0F;
}
// Changes the mode silently, as opposed to a mode change from the editor; ReportMode sends the
// report.
void SimulatedInstrument::SetMode(std::uint8_t mode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = mode;
}
std::uint8_t SimulatedInstrument::Mode() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mode;
}
void SimulatedInstrument::SetByteRate(unsigned bytesPerSecond) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_byteRate = bytesPerSecond;
    }
    // The loopback port is told as well, so call this after AttachLoopback if both directions are
    // to be paced.
    if (m_outputToken)
        WinMMLoopback::SetByteRate(m_outputToken, bytesPerSecond);
}
void SimulatedInstrument::SetReplyPieceSize(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pieceSize = bytes;
}
void SimulatedInstrument::SetReplyDelayMs(unsigned milliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delayMs = milliseconds;
}
void SimulatedInstrument::DropNext(int n) {
    // Replaces what was left of an earlier count rather than adding to it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drop = n;
}
void SimulatedInstrument::GarbleNext(int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_garble = n;
}
void SimulatedInstrument::CutOffNextReplyAfter(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cutOff = bytes;
}
void SimulatedInstrument::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_silent = silent;
}
void SimulatedInstrument::SetWriteStatus(std::uint8_t code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writeStatus = code;
}
// Only one failure is armed at a time, and a second call replaces the first. With kNoAnswer as the
// code, the request is swallowed instead of refused.
void SimulatedInstrument::FailNext(std::uint8_t function, std::uint8_t kind, int code, int skip) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failFunction = function;
    m_failKind = kind;
    m_failCode = code;
    m_failSkip = skip;
}
void SimulatedInstrument::SetUnanswered(int function) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unanswered = function;
}
// Nothing is held until a matching request arrives. From then on messages not yet started wait
// too, whatever they answer.
void SimulatedInstrument::HoldReplyTo(std::uint8_t function, std::uint8_t kind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holdFunction = function;
    m_holdKind = kind;
}
// True at once if a hold or a stall is already in force, false if the time runs out.
bool SimulatedInstrument::WaitForHeldReply(unsigned timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_holding; });
}
void SimulatedInstrument::SetStallTrickle(bool on, std::size_t bytesPerSecond) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallTrickle = on;
    // At least one byte, so that a trickle that is switched on does send something.
    m_trickleBytes = std::max<std::size_t>(bytesPerSecond, 1);
}
void SimulatedInstrument::StallReplyAt(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallAt = bytes;
}
void SimulatedInstrument::ReleaseReplies() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Ends a hold or stall in force, but leaves one that is armed and not yet reached.
        m_holding = false;
    }
    m_cv.notify_all();
}
void SimulatedInstrument::SetIdentity(std::uint8_t manufacturer, std::uint8_t familyLow,
                                      std::uint8_t familyHigh) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identity[0] = manufacturer;
    m_identity[1] = familyLow;
    m_identity[2] = familyHigh;
}
void SimulatedInstrument::SetEntryEmpty(std::size_t entry, bool empty) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (entry < kSeqEntries)
        m_emptyEntries[entry] = empty;
}
bool SimulatedInstrument::EntryEmpty(std::size_t entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An entry out of range is not called empty here, though a dump request for it is refused like
    // one for an empty entry.
    return entry < kSeqEntries && m_emptyEntries[entry];
}
void SimulatedInstrument::SetEditorStatus(std::uint8_t status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_editorStatus = status;
}
std::uint8_t SimulatedInstrument::EditorStatus() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_editorStatus;
}
void SimulatedInstrument::SetEditApplier(EditApplier applier) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_editApplier = std::move(applier);
}
void SimulatedInstrument::SetSeqBlocks(std::size_t entry, std::vector<std::uint8_t> header,
                                       std::vector<std::uint8_t> dump09) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (entry >= kSeqEntries)
        return;
    // The empty flag is not touched, so an entry marked empty still refuses requests until
    // SetEntryEmpty or a header dump fills it.
    m_seqHeaders[entry] = std::move(header);
    m_dump09[entry] = std::move(dump09);
}
void SimulatedInstrument::SetExpansionListLength(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_expansionListLength = bytes;
}
std::vector<std::uint8_t> SimulatedInstrument::SeqHeader(std::size_t entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty result can mean an entry out of range or one that has been given no header.
    return entry < kSeqEntries ? m_seqHeaders[entry] : std::vector<std::uint8_t>();
}
std::vector<std::uint8_t> SimulatedInstrument::Dump09(std::size_t entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return entry < kSeqEntries ? m_dump09[entry] : std::vector<std::uint8_t>();
}

// For messages the instrument sends unasked. They take their turn behind the replies already
// queued.
void SimulatedInstrument::Send(std::vector<std::uint8_t> message) {
    Reply(std::move(message));
}

// Only sends the report; the mode kept for mode requests stays as it is.
void SimulatedInstrument::ReportMode(std::uint8_t mode) {
    auto r = Header(0x4E);
    r.insert(r.end(), {static_cast<std::uint8_t>(mode & 0x7F), 0xF7});
    Reply(std::move(r));
}

// Makes up the request an editor would send and handles it as if received. It goes past
// HandleMessage, so drops and silence do not apply and it is not logged, but holds, failures and
// unanswered functions do apply.
void SimulatedInstrument::SendDumpOf(std::uint8_t kind, std::uint8_t b8, std::uint8_t b9,
                                     std::uint8_t b10) {
    auto request = Header(0x72);
    request.insert(request.end(), {kind, b8, b9, b10, 0xF7});
    HandleOwn(request);
}

void SimulatedInstrument::SendParameterChange(std::uint8_t mode, std::int32_t parameter,
                                              std::int32_t value) {
    const std::uint32_t p = static_cast<std::uint32_t>(parameter);
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    // The parameter is split by bytes and the value into seven-bit groups, so the same number
    // looks different in each: 300 is 00 01 00 2C as a parameter and 00 00 00 02 2C as a value.
    // The image is not changed.
    auto m = Header(0x41);
    m.insert(
        m.end(),
        {static_cast<std::uint8_t>(mode & 0x7F), static_cast<std::uint8_t>((p >> 15) & 1),
         static_cast<std::uint8_t>((p >> 8) & 0x7F), static_cast<std::uint8_t>((p >> 7) & 1),
         static_cast<std::uint8_t>(p & 0x7F), static_cast<std::uint8_t>((v >> 28) & 0x0F),
         static_cast<std::uint8_t>((v >> 21) & 0x7F), static_cast<std::uint8_t>((v >> 14) & 0x7F),
         static_cast<std::uint8_t>((v >> 7) & 0x7F), static_cast<std::uint8_t>(v & 0x7F), 0xF7});
    Reply(std::move(m));
}

std::vector<std::vector<std::uint8_t>> SimulatedInstrument::Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

// The count is a total, not a number of further messages, so add to the size of Received when
// waiting for the next one.
bool SimulatedInstrument::WaitForReceived(std::size_t count, unsigned timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return m_received.size() >= count; });
}

std::size_t SimulatedInstrument::RepliesSent() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_repliesSent;
}

// A reply counts once its last byte has been handed to the sender, and unasked messages count too.
// As the count is a total, read RepliesSent before the request.
bool SimulatedInstrument::WaitForRepliesSent(std::size_t count, unsigned timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return m_repliesSent >= count; });
}
