// Message boxes: answered by the test hook; on X11 a modal window of the
// layer's own; else printed to standard error.
#include <cstdio>
#include <mutex>

#include "Display.h"
#include "UserInternal.h"

using namespace win32user;

namespace {
std::mutex gHookMutex;
Win32Test::MessageBoxHook gMessageBoxHook;
// The box on the display, modal: its owner is disabled meanwhile and the
// thread's messages still run. Answers 0 when the display shows no boxes.
int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    Display& display = TheDisplay();
    if (!display.IsX11())
        return 0;
    std::vector<std::string> lines;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    std::vector<std::string> labels;
    std::vector<int> answers;
    int escape;
    switch (type & 0xF) {
    case MB_OKCANCEL:
        labels = {"OK", "Cancel"};
        answers = {IDOK, IDCANCEL};
        escape = 1;
        break;
    case MB_YESNO:
        labels = {"Yes", "No"};
        answers = {IDYES, IDNO};
        escape = -1; // a yes-or-no question must be answered
        break;
    default:
        labels = {"OK"};
        answers = {IDOK};
        escape = 0;
        break;
    }
    // The icon of the box's kind: stop for errors, a question mark for
    // questions, an exclamation mark for warnings.
    Display::BoxIcon icon = Display::BoxIcon::NoIcon;
    switch (type & 0xF0) {
    case MB_ICONSTOP:
        icon = Display::BoxIcon::Stop;
        break;
    case MB_ICONQUESTION:
        icon = Display::BoxIcon::Question;
        break;
    case MB_ICONEXCLAMATION:
        icon = Display::BoxIcon::Warning;
        break;
    default:
        break;
    }
    // The owner takes no input from the moment the box can be seen.
    const bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    if (!display.OpenBox(caption, lines, labels, escape, icon)) {
        if (disable)
            EnableWindow(owner, TRUE);
        return 0;
    }
    int chosen = -1;
    bool quit = false;
    int quitCode = 0;
    while (!display.BoxFinished(&chosen)) {
        display.Pump();
        MSG msg;
        while (!quit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
            } else {
                DispatchMessageA(&msg);
            }
        }
        if (quit)
            break;
        const int levels = ModalWaitRelease();
        WaitMessageTimeout(20);
        ModalWaitResume(levels);
    }
    display.CloseBox();
    if (disable)
        EnableWindow(owner, TRUE);
    if (quit) {
        PostQuitMessage(quitCode); // for the loop outside
        chosen = escape >= 0 ? escape : static_cast<int>(answers.size()) - 1;
    }
    // A box that vanished unanswered counts as its last (most cautious) button.
    return chosen >= 0 ? answers[static_cast<std::size_t>(chosen)] : answers.back();
}

// The answer of a box that is ended unanswered: its most cautious button.
int CautiousAnswer(UINT type) {
    switch (type & 0xF) {
    case MB_OKCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// Asks the hook until it answers. While it leaves the box up, the thread's
// messages run as under a box on the screen, and a quit ends the box as its
// most cautious button.
int AskHook(const Win32Test::MessageBoxHook& hook, HWND owner, const std::string& text,
            const std::string& caption, UINT type) {
    // As under a box on the screen, the owner takes no input meanwhile.
    const bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    for (;;) {
        const int answer = hook(owner, text, caption, type);
        if (answer != Win32Test::kMessageBoxPending) {
            if (disable)
                EnableWindow(owner, TRUE);
            return answer;
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
                if (disable)
                    EnableWindow(owner, TRUE);
                return CautiousAnswer(type);
            }
            DispatchMessageA(&msg);
        }
        const int levels = ModalWaitRelease();
        WaitMessageTimeout(10);
        ModalWaitResume(levels);
    }
}

} // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    Win32Test::MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(gHookMutex);
        hook = gMessageBoxHook;
    }
    EndCaptureForModalLoop();
    if (hook)
        return AskHook(hook, owner, text ? text : "", caption ? caption : "", type);
    if (int answer = ShowBox(owner, text ? text : "", caption ? caption : "", type))
        return answer;
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    return 0;
}

namespace Win32Test {

void SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gMessageBoxHook = std::move(hook);
}
} // namespace Win32Test
