#include "midi/MidiTransaction.h"

#include "base/SharedHelpers.h"
#include "win32/Win32Kernel.h"

MidiTransaction::MidiTransaction(W35807::IProgressOwner* const* owner) : m_owner(owner) {
    mutex = CreateMutexA(nullptr, FALSE, nullptr);
}

MidiTransaction::~MidiTransaction() {
    End();
    CloseAndClearHandle(mutex);
}

void MidiTransaction::End() {
    if (!m_busy.load())
        return;
    if (dialogOpened) {
        m_progress.Close();
        m_progress.SetCancelled(false);
    }
    dialogOpened = false;
    m_mode = 0;
    m_busy = false;
    ReleaseMutex(mutex);
}

void MidiTransaction::OnSendProgress(std::uint32_t sent) {
    if (!m_busy.load())
        return;
    m_progress.Touch();
    if (m_mode.load() & kTransmitProgress)
        m_progress.SetProgressPercentText(sendTotal, sent, nullptr);
}
