/*
 * Builds the three system-exclusive parameter-change messages, keeps the log of calls and works
 * out what each logged call answers. The sending methods turn their arguments into a message where
 * one is needed and pass it to Record or RecordBytes. RecordBytes appends to the log under m_lock
 * and picks the result: the default, then the entry for that name, then what the script makes of
 * it. A few methods also change the state the link reports, some only if the result was good.
 */
#include "RecordingRemoteMIDI.h"

#include <thread>

namespace druve_test {

namespace {
// A 32-bit value as five 7-bit groups: bits 28-31, 21-27, 14-20, 7-13, 0-6.
void PushValue(std::vector<std::uint8_t>& m, std::int32_t value) {
    // Going through unsigned keeps the shifts free of sign bits. 300 gives 00 00 00 02 2C and -1
    // gives 0F 7F 7F 7F 7F.
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    m.push_back(static_cast<std::uint8_t>((v >> 28) & 0x0F));
    m.push_back(static_cast<std::uint8_t>((v >> 21) & 0x7F));
    m.push_back(static_cast<std::uint8_t>((v >> 14) & 0x7F));
    m.push_back(static_cast<std::uint8_t>((v >> 7) & 0x7F));
    m.push_back(static_cast<std::uint8_t>(v & 0x7F));
}

// The channel sits in the low half of the third byte: channel 3 gives 33, and 16 wraps to 30. The
// caller adds the data and the closing F7.
std::vector<std::uint8_t> Header(std::uint8_t channel, std::uint8_t function) {
    return {0xF0, 0x42, static_cast<std::uint8_t>(0x30 | (channel & 0x0F)), 0x00, 0x01, 0x16, function};
}
}  // namespace

// The id is sent as two bytes, each split into its top bit and its lower seven, since a data byte
// must stay below 0x80. Id 0x81A5 becomes 01 01 01 25; bits above 15 are lost.
std::vector<std::uint8_t> RecordingRemoteMIDI::ParameterChangeMessage(std::uint8_t channel, std::int32_t mode,
                                                                      std::int32_t id, std::int32_t value) {
    std::vector<std::uint8_t> m = Header(channel, 0x41);
    const std::uint32_t p = static_cast<std::uint32_t>(id);
    m.push_back(static_cast<std::uint8_t>(mode & 0x7F));
    m.push_back(static_cast<std::uint8_t>((p >> 15) & 0x01));
    m.push_back(static_cast<std::uint8_t>((p >> 8) & 0x7F));
    m.push_back(static_cast<std::uint8_t>((p >> 7) & 0x01));
    m.push_back(static_cast<std::uint8_t>(p & 0x7F));
    PushValue(m, value);
    m.push_back(0xF7);
    return m;
}

std::vector<std::uint8_t> RecordingRemoteMIDI::DrumKitParameterChangeMessage(std::uint8_t channel, std::int32_t kit,
                                                                             std::int32_t key, std::int32_t code,
                                                                             std::int32_t value) {
    std::vector<std::uint8_t> m = Header(channel, 0x53);
    m.push_back(static_cast<std::uint8_t>(key & 0x7F));
    // Kits from 32 on are sent as a bank from 0x40 up and a number of four bits: 35 gives 40 03,
    // 48 gives 41 00. The kit is not masked, so a negative one would put a byte above 0x7F into
    // the message.
    if (kit < 32) {
        m.push_back(0);
        m.push_back(static_cast<std::uint8_t>(kit));
    } else {
        m.push_back(static_cast<std::uint8_t>((kit >> 4) + 62));
        m.push_back(static_cast<std::uint8_t>(kit & 0x0F));
    }
    m.push_back(0);
    m.push_back(static_cast<std::uint8_t>(code & 0x7F));
    PushValue(m, value);
    m.push_back(0xF7);
    return m;
}

std::vector<std::uint8_t> RecordingRemoteMIDI::ArpPatternParameterChangeMessage(std::uint8_t channel,
                                                                                std::int32_t pattern,
                                                                                std::int32_t code,
                                                                                std::int32_t index,
                                                                                std::int32_t value, std::int32_t arp) {
    std::vector<std::uint8_t> m = Header(channel, 0x54);
    m.push_back(static_cast<std::uint8_t>(arp & 0x7F));
    m.push_back(static_cast<std::uint8_t>((pattern >> 7) & 0x7F));
    m.push_back(static_cast<std::uint8_t>(pattern & 0x7F));
    // The index travels in one of two places chosen by the code, and the other holds zero. With
    // index 3, code 10 gives 03 00, code 6 gives 00 03 and code 5 gives 00 00.
    m.push_back(static_cast<std::uint8_t>(code >= 7 && code <= 22 ? index & 0x7F : 0));
    m.push_back(static_cast<std::uint8_t>(code == 6 ? index & 0x7F : 0));
    m.push_back(static_cast<std::uint8_t>((code >> 7) & 0x7F));
    m.push_back(static_cast<std::uint8_t>(code & 0x7F));
    PushValue(m, value);
    m.push_back(0xF7);
    return m;
}

// Gives a copy, so a test can walk through it while other threads go on recording.
std::vector<RecordedCall> RecordingRemoteMIDI::Calls() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
}

std::vector<RecordedCall> RecordingRemoteMIDI::Calls(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : m_calls)
        if (c.name == name) out.push_back(c);
    return out;
}

void RecordingRemoteMIDI::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.clear();
}

RemoteResult RecordingRemoteMIDI::Record(const std::string& name, std::vector<std::int64_t> args,
                                         const std::uint8_t* bytes, std::uint32_t length) {
    std::vector<std::uint8_t> data;
    // The data is copied, so the log does not depend on the caller's buffer. With null bytes the
    // entry has no data, whatever the length says.
    if (bytes) data.assign(bytes, bytes + length);
    return RecordBytes(name, std::move(args), std::move(data));
}

RemoteResult RecordingRemoteMIDI::RecordBytes(const std::string& name, std::vector<std::int64_t> args,
                                              std::vector<std::uint8_t> bytes) {
    RecordedCall call{name, std::move(args), std::move(bytes)};
    RemoteResult result = defaultResult;
    std::function<bool(const RecordedCall&, RemoteResult&)> s;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(call);
        auto it = results.find(name);
        if (it != results.end()) result = it->second;
        s = script;
    }
    // The script runs after the lock is released, so it may itself read the log or call the link;
    // m_lock is not recursive. The call is already in the log by then, and only what the script
    // writes to result counts.
    if (s) s(call, result);
    return result;
}

void RecordingRemoteMIDI::CallFromLinkThread(
    const std::function<void(W35807::IRemoteMIDICallback*, W35807::IRemoteMIDI*)>& call) {
    // Read once, so that the pointer checked is the pointer called.
    W35807::IRemoteMIDICallback* c = callback;
    if (!c || !call)
        return;
    // Capturing by reference holds because join keeps these locals alive. The caller is blocked
    // meanwhile, so the callback must not wait for anything the calling thread has yet to do.
    std::thread thread([&] { call(c, this); });
    thread.join();
}

bool RecordingRemoteMIDI::BeginTransfer() {
    Record("BeginTransfer", {});
    return true;
}

void RecordingRemoteMIDI::EndTransfer() { Record("EndTransfer", {}); }

W35807::CurrentNumber* RecordingRemoteMIDI::GetCurrentNumber(W35807::CurrentNumber* out) {
    // One load of both halves, so bank and number belong to the same program change. 0x0205 gives
    // bank 2, number 5.
    const std::uint16_t current = m_current.load();
    if (out) *out = W35807::CurrentNumber{static_cast<std::uint8_t>(current >> 8), static_cast<std::uint8_t>(current)};
    return out;
}

RemoteResult RecordingRemoteMIDI::SendProgramChange(std::int32_t bank, std::int32_t number) {
    const RemoteResult r = Record("SendProgramChange", {bank, number});
    // A result with its top bit clear counts as success here, whereas SendModeChange asks for
    // exactly kRemoteOk.
    if ((r & 0x80000000u) == 0)
        m_current = static_cast<std::uint16_t>((bank & 0xFF) << 8 | (number & 0xFF));
    return r;
}

RemoteResult RecordingRemoteMIDI::SendModeChange(std::int32_t m) {
    const RemoteResult r = Record("SendModeChange", {m});
    if (followModeChanges && r == kRemoteOk)
        mode = static_cast<std::uint8_t>(m);
    return r;
}

bool RecordingRemoteMIDI::SetGM2BankMap(std::int32_t value) {
    // Set before the call is recorded, so a script already sees the new value. Only 1 turns the
    // map on, and a scripted result does not alter the answer.
    m_gm2 = value == 1;
    Record("SetGM2BankMap", {value});
    return m_gm2;
}

void RecordingRemoteMIDI::SetGlobalChannel(std::int32_t channel) {
    // The state keeps four bits while the log keeps the argument as given: 17 sets channel 1 and
    // records 17.
    globalChannel = static_cast<std::uint8_t>(channel & 0x0F);
    Record("SetGlobalChannel", {channel});
}

RemoteResult RecordingRemoteMIDI::SendShortAt(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length) {
    // An unconnected link still logs the attempt, but the comma operator discards the scripted
    // result and the call fails.
    if (!connected) return Record("SendShortAt", {timeUs}, bytes, length), kRemoteFailed;
    return Record("SendShortAt", {timeUs}, bytes, length);
}

RemoteResult RecordingRemoteMIDI::SendParameterChange(std::int32_t mode, std::int32_t parameter, std::int32_t value) {
    return RecordBytes("SendParameterChange", {mode, parameter, value},
                       ParameterChangeMessage(globalChannel, mode, parameter, value));
}

RemoteResult RecordingRemoteMIDI::SendDrumKitParameterChange(std::int32_t kit, std::int32_t key, std::int32_t code,
                                                             std::int32_t value) {
    return RecordBytes("SendDrumKitParameterChange", {kit, key, code, value},
                       DrumKitParameterChangeMessage(globalChannel, kit, key, code, value));
}

RemoteResult RecordingRemoteMIDI::SendArpPatternParameterChange(std::int32_t pattern, std::int32_t code,
                                                                std::int32_t index, std::int32_t value,
                                                                std::int32_t arp) {
    return RecordBytes("SendArpPatternParameterChange", {pattern, code, index, value, arp},
                       ArpPatternParameterChangeMessage(globalChannel, pattern, code, index, value, arp));
}

}  // namespace druve_test
