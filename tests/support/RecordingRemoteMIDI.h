// A MIDI link that records every call and every message it is asked to send,
// byte for byte as the instrument would receive it, and answers with results
// a test scripts. Not connected to anything. The callback handed to the
// opening calls (or to AttachCallback) is kept, so a test can play the
// instrument's side and call any of its operations with this link.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "midi/IRemoteMIDI.h"

namespace druve_test {

struct RecordedCall {
    std::string name;                 // the operation, e.g. "SendParameterChange"
    std::vector<std::int64_t> args;   // its integer arguments in order
    std::vector<std::uint8_t> bytes;  // the message as sent (system-exclusive or short), or the data passed
};

class RecordingRemoteMIDI : public W35807::IRemoteMIDI {
public:
    // The instrument state the link reports.
    // Set by the model on the UI thread, read by the MIDI thread's sends.
    std::atomic<std::uint8_t> globalChannel{0};
    std::uint8_t mode = 2;
    // With followModeChanges a mode change that succeeds becomes the mode the
    // link reports. (A program change that succeeds makes its bank and number
    // what GetCurrentNumber answers; {0xFF, 0xFF} before the first.)
    bool followModeChanges = false;
    bool connected = true;
    // Ports: open until Close, opened again by a successful opening call.
    std::atomic<bool> portsOpen{true};
    // What IsProgressOpen, IsCancelled and GetVersion answer.
    std::atomic<bool> progressOpen{false};
    std::atomic<bool> cancelled{false};
    std::int32_t version = 0;
    // The callback the link reports to (set by the opening calls).
    std::atomic<W35807::IRemoteMIDICallback*> callback{nullptr};
    void AttachCallback(W35807::IRemoteMIDICallback* c) { callback = c; }
    // Calls the callback as the link's input or notify thread would: on a
    // thread of its own, which has ended when this returns. Nothing happens
    // without a callback.
    void CallFromLinkThread(const std::function<void(W35807::IRemoteMIDICallback*, W35807::IRemoteMIDI*)>& call);

    // Results: by operation name, else `defaultResult`. A script sees every call first.
    RemoteResult defaultResult = kRemoteOk;
    std::map<std::string, RemoteResult> results;
    std::function<bool(const RecordedCall&, RemoteResult&)> script;

    std::vector<RecordedCall> Calls() const;
    std::vector<RecordedCall> Calls(const std::string& name) const;
    void Clear();

    // The messages a link builds for these calls (also used by the recorder).
    static std::vector<std::uint8_t> ParameterChangeMessage(std::uint8_t channel, std::int32_t mode,
                                                            std::int32_t id, std::int32_t value);
    static std::vector<std::uint8_t> DrumKitParameterChangeMessage(std::uint8_t channel, std::int32_t kit,
                                                                   std::int32_t key, std::int32_t code,
                                                                   std::int32_t value);
    static std::vector<std::uint8_t> ArpPatternParameterChangeMessage(std::uint8_t channel, std::int32_t pattern,
                                                                      std::int32_t code, std::int32_t index,
                                                                      std::int32_t value, std::int32_t arp);

    // ---- the link ---------------------------------------------------------------
    bool BeginTransfer() override;
    void EndTransfer() override;
    bool IsProgressOpen() override { return progressOpen; }
    bool IsCancelled() override { return cancelled; }
    // When set, the progress lines are recorded too: "SetProgress" {total,
    // span, base} and "SetProgressDetail" {total, done}, the text as bytes
    // ("(null)" for none).
    bool recordProgress = false;
    bool SetProgress(const char* text, std::uint32_t total, std::uint32_t span, std::uint32_t base) override {
        if (recordProgress) RecordText("SetProgress", {total, span, base}, text);
        return true;
    }
    void SetProgressDetail(std::uint32_t total, std::uint32_t done, const char* text) override {
        if (recordProgress) RecordText("SetProgressDetail", {total, done}, text);
    }
    RemoteResult Pause(std::uint32_t ms) override { return Record("Pause", {ms}); }
    bool OpenPortsEx(W35807::IRemoteMIDICallback* c, bool, std::string, std::string) override {
        return Open(c);
    }
    bool OpenPorts(W35807::IRemoteMIDICallback* c, bool, std::string) override { return Open(c); }
    bool SearchDevice(W35807::IRemoteMIDICallback* c, bool) override { return Open(c); }
    void Close() override {
        portsOpen = false;
        Record("Close", {});
    }
    bool GetPortInfo(MidiDeviceDesc*, MidiDeviceDesc*, std::uint8_t*, std::uint8_t*) override {
        return connected && portsOpen;
    }
    void ResetChannelBanks() override { Record("ResetChannelBanks", {}); }
    void ResetChannelBanks2() override {}
    std::uint8_t GetMode() override { return mode; }
    W35807::CurrentNumber* GetCurrentNumber(W35807::CurrentNumber* out) override;
    std::uint8_t GetGlobalChannel() override { return globalChannel; }
    const std::uint8_t* GetModeData() override { return m_modeData; }
    // What GetModeData answers (six bytes).
    void SetModeData(const std::uint8_t* bytes) {
        for (int i = 0; i < 6; ++i) m_modeData[i] = bytes[i];
    }
    bool IsGM2BankMap() override { return m_gm2; }
    bool SetGM2BankMap(std::int32_t value) override;
    void SetGlobalChannel(std::int32_t channel) override;
    std::int32_t GetOutputPortKind() override { return 1; }
    void SetIgnoreTrackProgramChanges(bool ignore) override { Record("SetIgnoreTrackProgramChanges", {ignore}); }
    bool IsSequencerRunning() override { return false; }
    std::int32_t GetVersion() override {
        Record("GetVersion", {});
        return version;
    }
    std::int32_t GetModeDataState() override { return 0; }
    bool GetModeDataBit2() override { return false; }
    bool GetModeDataBit1() override { return false; }
    void SetDefaultModeData() override {}

    RemoteResult SendShortAt(std::int64_t timeUs, const std::uint8_t* bytes, std::uint32_t length) override;
    RemoteResult SendProgramChange(std::int32_t bank, std::int32_t number) override;

    RemoteResult RequestMode() override { return Record("RequestMode", {}); }
    RemoteResult RequestCurrentProgram() override { return Record("RequestCurrentProgram", {}); }
    RemoteResult RequestProgramDump(std::int32_t b, std::int32_t n) override { return Record("RequestProgramDump", {b, n}); }
    RemoteResult RequestCurrentCombi() override { return Record("RequestCurrentCombi", {}); }
    RemoteResult RequestCombiDump(std::int32_t b, std::int32_t n) override { return Record("RequestCombiDump", {b, n}); }
    RemoteResult RequestCurrentMulti() override { return Record("RequestCurrentMulti", {}); }
    RemoteResult RequestMultiDump(std::int32_t e) override { return Record("RequestMultiDump", {e}); }
    RemoteResult RequestSeq(std::int32_t e) override { return Record("RequestSeq", {e}); }
    RemoteResult RequestGlobalDump() override { return Record("RequestGlobalDump", {}); }
    RemoteResult RequestDrumKitDump(std::int32_t b, std::int32_t k) override { return Record("RequestDrumKitDump", {b, k}); }
    RemoteResult RequestArpPatternDump(std::int32_t p) override { return Record("RequestArpPatternDump", {p}); }
    RemoteResult RequestDump08(std::int32_t e) override { return Record("RequestDump08", {e}); }
    RemoteResult RequestDump09(std::int32_t e) override { return Record("RequestDump09", {e}); }
    RemoteResult RequestStatus(std::int32_t k, bool f) override { return Record("RequestStatus", {k, f}); }
    RemoteResult RequestFavoritesDump(std::int32_t i) override { return Record("RequestFavoritesDump", {i}); }
    RemoteResult RequestInfo() override { return Record("RequestInfo", {}); }
    RemoteResult RequestInfo14(std::int32_t k, std::uint32_t l) override { return Record("RequestInfo14", {k, l}); }
    RemoteResult RequestInfo15(std::int32_t k, std::int32_t i, std::uint32_t l) override {
        return Record("RequestInfo15", {k, i, l});
    }
    W35807::BankInfoRecord* GetBankInfoRecord() override { return &m_bankInfo; }

    RemoteResult StoreRequest(std::int32_t b, std::int32_t n) override { return Record("StoreRequest", {b, n}); }
    RemoteResult StoreRequest2(std::int32_t b, std::int32_t n) override { return Record("StoreRequest2", {b, n}); }
    RemoteResult WriteRequest(std::int32_t b) override { return Record("WriteRequest", {b}); }
    RemoteResult WriteRequest01(std::int32_t b) override { return Record("WriteRequest01", {b}); }
    RemoteResult WriteRequest02() override { return Record("WriteRequest02", {}); }
    RemoteResult WriteRequest04() override { return Record("WriteRequest04", {}); }
    RemoteResult WriteRequest17() override { return Record("WriteRequest17", {}); }
    RemoteResult WriteFavoritesRequest(bool all) override { return Record("WriteFavoritesRequest", {all}); }

    RemoteResult SendCurrentProgram(const std::uint8_t* d, std::uint32_t l) override { return Record("SendCurrentProgram", {l}, d, l); }
    RemoteResult SendProgramDump(std::int32_t b, std::int32_t n, const std::uint8_t* d, std::uint32_t l, bool w) override {
        return Record("SendProgramDump", {b, n, l, w}, d, l);
    }
    RemoteResult SendCurrentCombi(const std::uint8_t* d, std::uint32_t l) override { return Record("SendCurrentCombi", {l}, d, l); }
    RemoteResult SendCombiDump(std::int32_t b, std::int32_t n, const std::uint8_t* d, std::uint32_t l, bool w) override {
        return Record("SendCombiDump", {b, n, l, w}, d, l);
    }
    RemoteResult SendCurrentMulti(const std::uint8_t* d, std::uint32_t l) override { return Record("SendCurrentMulti", {l}, d, l); }
    RemoteResult SendSeq(std::int32_t e, const std::uint8_t* m, std::uint32_t ml, const std::uint8_t*, std::uint32_t hl,
                         const std::uint8_t*, std::uint32_t dl, bool n) override {
        return Record("SendSeq", {e, ml, hl, dl, n}, m, ml);
    }
    RemoteResult SendMultiDump(std::int32_t e, const std::uint8_t* d, std::uint32_t l) override { return Record("SendMultiDump", {e, l}, d, l); }
    RemoteResult SendDump08(std::int32_t e, const std::uint8_t* d, std::uint32_t l) override { return Record("SendDump08", {e, l}, d, l); }
    RemoteResult SendDump09(std::int32_t e, const std::uint8_t* d, std::uint32_t l) override { return Record("SendDump09", {e, l}, d, l); }
    RemoteResult EraseSeq(std::int32_t e, const std::uint8_t*) override { return Record("EraseSeq", {e}); }
    RemoteResult SendGlobalDump(const std::uint8_t* d, std::uint32_t l) override { return Record("SendGlobalDump", {l}, d, l); }
    RemoteResult SendDrumKitDump(std::int32_t b, std::int32_t k, const std::uint8_t* d, std::uint32_t l, bool w) override {
        return Record("SendDrumKitDump", {b, k, l, w}, d, l);
    }
    RemoteResult SendDump(std::int32_t p, const std::uint8_t* d, std::uint32_t l, bool w) override {
        return Record("SendDump", {p, l, w}, d, l);
    }
    RemoteResult SendFavoritesDump(std::int32_t i, const std::uint8_t* d, std::uint32_t l, bool w) override {
        return Record("SendFavoritesDump", {i, l, w}, d, l);
    }

    RemoteResult SendMasterVolume(std::int32_t v) override { return Record("SendMasterVolume", {v}); }
    RemoteResult SendGMSystemOn() override { return Record("SendGMSystemOn", {}); }
    RemoteResult SendModeChange(std::int32_t m) override;
    RemoteResult SendParameterChange(std::int32_t mode, std::int32_t parameter, std::int32_t value) override;
    RemoteResult SendDrumKitParameterChange(std::int32_t kit, std::int32_t key, std::int32_t code,
                                            std::int32_t value) override;
    RemoteResult SendArpPatternParameterChange(std::int32_t pattern, std::int32_t code, std::int32_t index,
                                               std::int32_t value, std::int32_t arp) override;
    RemoteResult SendSongSelect(std::int32_t s) override { return Record("SendSongSelect", {s}); }

    std::vector<MidiDeviceDesc>* GetMIDIInDevices() override { return &m_inputs; }
    std::vector<MidiDeviceDesc>* GetMIDIOutDevices() override { return &m_outputs; }

protected:
    bool Open(W35807::IRemoteMIDICallback* c) {
        Record("Open", {});
        if (!connected)
            return false;
        callback = c;
        portsOpen = true;
        return true;
    }
    RemoteResult Record(const std::string& name, std::vector<std::int64_t> args,
                        const std::uint8_t* bytes = nullptr, std::uint32_t length = 0);
    RemoteResult RecordBytes(const std::string& name, std::vector<std::int64_t> args,
                             std::vector<std::uint8_t> bytes);
    void RecordText(const std::string& name, std::vector<std::int64_t> args, const char* text) {
        const std::string t = text ? text : "(null)";
        RecordBytes(name, std::move(args), std::vector<std::uint8_t>(t.begin(), t.end()));
    }

private:
    mutable std::mutex m_lock;
    std::vector<RecordedCall> m_calls;
    std::uint8_t m_modeData[6] = {};
    std::atomic<bool> m_gm2{false};
    W35807::BankInfoRecord m_bankInfo{};
    std::atomic<std::uint16_t> m_current{0xFFFF}; // bank << 8 | number
    std::vector<MidiDeviceDesc> m_inputs, m_outputs;
};

}  // namespace druve_test
