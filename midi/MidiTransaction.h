// The single outstanding system-exclusive exchange of the link, with its
// progress reporter. A transaction is idle (busy false, mode 0, mutex free) or
// active (busy, the mutex held by the thread that started it).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "base/CHfcCriticalSection.h"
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
    explicit MidiTransaction(const std::atomic<W35807::IProgressOwner*>* owner);
    // Ends an active transaction first.
    ~MidiTransaction();
    MidiTransaction(const MidiTransaction&) = delete;
    MidiTransaction& operator=(const MidiTransaction&) = delete;

    // Makes the transaction active: kRemoteBusy when another one is (also one
    // started by this thread further up), kRemoteCancelled while the cancel
    // flag is set. With a progress bit it opens the dialog unless it is open.
    // The header and data stay the caller's and must live until End; so
    // does the exchange's record, which holds what the exchange answers.
    RemoteResult Start(ProgressWithUI::Exchange& exchange, int mode, std::uint32_t sendTotal,
                       const std::uint8_t* header, std::uint32_t headerLength,
                       const std::uint8_t* data, std::uint32_t dataLength,
                       std::uint32_t expectedLength, const std::vector<std::uint8_t>& replyPattern,
                       const std::vector<std::uint8_t>& errorPattern);
    // Start in two steps, for a caller that must claim the link under a lock
    // of its own but open no dialog under it: Acquire takes the mutex with the
    // busy and cancel checks of Start; Begin, after an Acquire that answered
    // kRemoteOk, does the rest. Begin answers false when the exchange starts
    // ended, its result already final: a cancel, an abandon or the link's
    // give-up (ProgressWithUI::GiveUp) holds. It is active all the same (End
    // ends it), with no dialog opened. The exchange's record lives on the
    // caller's stack until the exchange is over.
    RemoteResult Acquire();
    bool Begin(ProgressWithUI::Exchange& exchange, int mode, std::uint32_t sendTotal,
               std::uint32_t expectedLength, const std::vector<std::uint8_t>& replyPattern,
               const std::vector<std::uint8_t>& errorPattern);
    // Waits for the end of the exchange begun with this record: in the
    // dialog's modal loop on the thread that opened the dialog, so that its
    // windows keep painting (the time-out counted from the last sign of
    // activity); on the exchange's own event for at most milliseconds on any
    // other thread, which never runs the loop of a dialog it does not own. Either ends at the
    // answer, the time-out, Close, an abandon or Cancel. Answers this exchange's own result, also
    // when Close ended it inside the loop and other exchanges ran there before the wait resumed.
    // With since, the time-out counts from that moment instead of the wait's start.
    RemoteResult Wait(ProgressWithUI::Exchange& exchange, DWORD milliseconds,
                      const DWORD* since = nullptr);
    // Ends the active transaction, on the thread that started it: closes the
    // dialog and clears the cancel flag when the transaction opened the dialog
    // itself; mode 0; the mutex released; not busy. Nothing when idle.
    void End();

    // The receive side offers every dispatched message: a reply or error
    // pattern match ends a transaction that expects a reply.
    void OnMessage(const std::uint8_t* message, std::uint32_t length, RemoteResult result);
    // A piece of a long reply arrived: restarts the time-out clock and, with
    // receive progress, shows received against the expected length.
    void OnReceiveProgress(const std::uint8_t* message, std::uint32_t length,
                           std::uint32_t received);
    // The sender reports bytes sent so far: restarts the time-out clock and,
    // with transmit progress, shows them against the send total.
    void OnSendProgress(std::uint32_t sent);

    // The answer the instrument goes on giving after a Cancel: the reply or
    // error that an exchange cancelled while it waited had asked for (or was
    // receiving), until it has arrived whole or has been silent for its
    // exchange's time-out. The instrument answers in order: nothing is sent
    // to it meanwhile.
    struct LateAnswer {
        std::vector<std::uint8_t> reply;
        std::vector<std::uint8_t> error;
        std::uint32_t expectedLength = 0;
        DWORD timeoutMs = 0;
        // When a piece of it (or the Cancel) last came.
        DWORD lastActivity = 0;
    };
    // On the starting thread, once the exchange's wait ended cancelled and
    // before End: the answer it waited for is still to come unless it has
    // arrived already. asked: its message reached the instrument whole (or
    // it sent none: the instrument was answering already). Answers whether
    // an answer is now expected.
    bool KeepLateAnswer(bool asked, DWORD timeoutMs);
    // Any thread: whether the late answer is still expected (one silent for
    // its whole time-out is not); *late gets a copy of it when it is.
    bool LateAnswerPending(LateAnswer* late = nullptr);
    // The receive side, at every message's F7: a message that matches the
    // running exchange's patterns ended its answer, also one the decoder
    // dropped before its header was whole.
    void OnMessageEnd(const std::uint8_t* head, std::uint32_t headLength);
    // The receive side offers every piece of every message: head holds the
    // message's first bytes, received its bytes so far, complete whether its
    // F7 came. True when it belongs to the late answer, which the caller then
    // drops: it restarts the late answer's clock, shows as progress of an
    // exchange that waits for it, and its end ends the late answer and that
    // exchange's wait.
    bool OnLateAnswerPiece(const std::uint8_t* head, std::uint32_t headLength, bool complete,
                           std::uint32_t received);
    // Close: the instrument of this open is no longer waited for.
    void ForgetLateAnswer();

    bool IsBusy() const { return m_busy.load(); }
    int Mode() const { return m_mode.load(); }
    ProgressWithUI& Progress() { return m_progress; }
    W35807::IProgressOwner* Owner() const { return m_owner->load(); }

    HANDLE mutex = nullptr;
    bool dialogOpened = false; // only the starting thread touches it

private:
    RemoteResult WaitForResult(ProgressWithUI::Exchange& exchange, DWORD milliseconds,
                               const DWORD* since);
    const std::atomic<W35807::IProgressOwner*>* m_owner;
    ProgressWithUI m_progress;
    std::atomic<int> m_mode{0};
    std::atomic<bool> m_busy{false};
    // What the receive side matches against; written by the starting thread,
    // read on the input thread.
    CHfcCriticalSection m_patternLock;
    std::vector<std::uint8_t> m_replyPattern;
    std::vector<std::uint8_t> m_errorPattern;
    std::uint32_t m_tag = 0; // the reporter's tag of the exchange, under m_patternLock
    // Under m_patternLock: the running exchange's reply or error has come.
    bool m_answered = false;
    // Under m_patternLock: the late answer, and when a piece of it (or the
    // Cancel) last came.
    bool m_latePending = false;
    LateAnswer m_late;
    std::atomic<std::uint32_t> m_sendTotal{0};
    std::atomic<std::uint32_t> m_expectedLength{0};
};
