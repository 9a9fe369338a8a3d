/*
 * Shows native message boxes in the framework's own terms: small numbers for buttons and icon
 * become platform style bits, and the platform's answer is folded back to 1, 2 or -1. The unowned
 * form passes through the owned one, so both share one mapping. The editor title is separate
 * state, kept behind a lock.
 */
#include "HfcMessageBox.h"

#include <mutex>

#include "win32/Win32User.h"

namespace {
std::mutex gTitleLock;
std::string gEditorTitle;
} // namespace

UINT HfcMessageBoxStyle(MessageBoxKind kind, MessageBoxIcon icon) {
    UINT style = MB_OK;
    if (kind == 1) style = MB_OKCANCEL;
    if (kind == 2) style = MB_YESNO;
    switch (icon) {
    case 2:
    case 5:
        style |= MB_ICONQUESTION;
        break;
    case 3:
        style |= MB_ICONEXCLAMATION;
        break;
    case 4:
        style |= MB_ICONSTOP;
        break;
    default:
        break;
    }
    return style;
}

int HfcMessageBoxResult(int answer) {
    switch (answer) {
    case IDOK:
    case IDYES:
        return 1;
    case IDABORT:
    case IDRETRY:
    case IDIGNORE:
    case IDTRYAGAIN:
    case IDCONTINUE:
        return -1;
    default:
        return 2;
    }
}

int HfcMessageBox(const char* text, const char* caption, MessageBoxKind kind, MessageBoxIcon icon) {
    return HfcMessageBoxOwned(text, caption, nullptr, kind, icon);
}

int HfcMessageBoxOwned(const char* text, const char* caption, HWND window, MessageBoxKind kind,
                       MessageBoxIcon icon) {
    return HfcMessageBoxResult(MessageBoxA(window, text, caption, HfcMessageBoxStyle(kind, icon)));
}

void SetEditorTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(gTitleLock);
    gEditorTitle = title;
}

// Answers a copy made under the lock, so the caller's text stays intact when another thread sets a
// new title.
std::string GetEditorTitle() {
    std::lock_guard<std::mutex> lock(gTitleLock);
    return gEditorTitle;
}
