// The progress dialog over a dialog built in memory.
#pragma once

#include <string>

#include "IAsyncProgressUI.h"
#include "win32/Win32User.h"

namespace AsyncProgressUIWIN32 {

class CAsyncProgressUIWin32 : public IAsyncProgressUI {
public:
    static constexpr UINT kMsgRefresh = WM_USER + 0x80;
    static constexpr UINT kMsgEndLoop = WM_USER + 0x81;
    static constexpr UINT kMsgSetOwner = WM_USER + 0x82;
    static constexpr int kStatusId = 128;
    static constexpr int kBarId = 129;
    static constexpr int kRange = 1024;

    CAsyncProgressUIWin32();
    ~CAsyncProgressUIWin32() override;

    bool Create(HWND owner, const char* caption, bool cancelEnabled,
                IAsyncProgressHandler* handler) override;
    bool RunModalLoop() override;
    void Close() override;
    void SetOwner(HWND owner) override;
    bool IsOpen() override;
    bool SetTitle(const char* text) override;
    bool EnableCancel(bool enable) override;
    void SetProgress(const char* text, int total, int done) override;
    void EndLoop() override;

    HWND DialogWindow();
    // The dialog as built: caption at most 127 characters; the Cancel button
    // disabled when cancel is not enabled.
    static DialogTemplate BuildTemplate(const char* caption, bool cancelEnabled);

private:
    static INT_PTR DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND FindOwner(HWND owner);

    CRITICAL_SECTION m_lock;
    HWND m_dialog = nullptr;  // under m_lock
    HWND m_owner = nullptr;
    bool m_ownerDisabled = false;
    std::string m_status;  // under m_lock
    int m_position = 0;    // under m_lock
    IAsyncProgressHandler* m_handler = nullptr;
    bool m_inModalLoop = false;  // under m_lock
};

}  // namespace AsyncProgressUIWIN32
