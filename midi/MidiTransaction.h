// The single outstanding system-exclusive exchange of the link, with its
// progress reporter. A transaction is idle (busy false, mode 0, mutex free) or
// active (busy, the mutex held by the thread that started it).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "midi/IRemoteMIDI.h"
#include "midi/ProgressWithUI.h"
#include "win32/Win32Types.h"

class MidiTransaction {
public:
    // Mode bits.
    static constexpr int kSend = 1;
    static constexpr int kTransmitProgress = 2;
    static constexpr int kExpectReply = 4;
    static constexpr int kReceiveProgress = 8;

    // owner: the link's owner field, read whenever the dialog opens.
    explicit MidiTransaction(W35807::IProgressOwner* const* owner);
    // Ends an active transaction first.
    ~MidiTransaction();
    MidiTransaction(const MidiTransaction&) = delete;
    MidiTransaction& operator=(const MidiTransaction&) = delete;

    // Ends the active transaction: closes the dialog and clears the cancel
    // flag when the transaction opened the dialog itself; mode 0; not busy; the
    // mutex released. Nothing when idle.
    void End();
    // The sender reports bytes sent so far: restarts the time-out clock and,
    // with transmit progress, shows them against the send total.
    void OnSendProgress(std::uint32_t sent);

    bool IsBusy() const { return m_busy.load(); }
    int Mode() const { return m_mode.load(); }
    ProgressWithUI& Progress() { return m_progress; }
    W35807::IProgressOwner* Owner() const { return *m_owner; }

    // The fields a transaction runs with; set by the thread that starts it
    // while it holds the mutex.
    HANDLE mutex = nullptr;
    std::uint32_t sendTotal = 0;
    const std::uint8_t* header = nullptr;
    std::uint32_t headerLength = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataLength = 0;
    std::uint32_t expectedLength = 0;
    std::vector<std::uint8_t> replyPattern;
    std::vector<std::uint8_t> errorPattern;
    bool dialogOpened = false;

    void SetMode(int mode) { m_mode = mode; }
    void SetBusy(bool busy) { m_busy = busy; }

private:
    W35807::IProgressOwner* const* m_owner;
    ProgressWithUI m_progress;
    std::atomic<int> m_mode{0};
    std::atomic<bool> m_busy{false};
};
