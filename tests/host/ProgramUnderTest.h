#pragma once
// The standalone program started by a test on an X server of the test's own
// (Xvfb), and what the tests look at from outside: its top-level window, the
// plug-in's editor inside it, the window manager's close and the process's end.
//
// DRUVE_PROGRAM_PATH names the program and DRUVE_LSAN_SUPPRESSIONS the leak
// checker's suppressions it runs with.
#include "support/XvfbServer.h"

// Xlib after GoogleTest: its macros would clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

namespace druve_test {

constexpr const char* kProgramWindowClass = "MainFrame:DRUVE";
// The caption of the program's message boxes and of its progress dialog,
// and the progress dialog's window class.
constexpr const char* kProgramCaption = "DRUVE Editor";
constexpr const char* kDialogClass = "#32770";

// An Xvfb of our own, large enough for the program's window.
class ProgramXvfb : public XvfbServer {
public:
    ProgramXvfb() : XvfbServer(Options{"1024x768x24", false}) {}
};

// Starts the program on the display. It ends with the test, however the
// test ends. errorFile, when given, receives its standard error.
inline pid_t StartProgram(const std::string& display, const std::string& errorFile = {}) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        setenv("DISPLAY", display.c_str(), 1);
        const char* lsan = getenv("LSAN_OPTIONS");
        const std::string options = std::string(lsan && *lsan ? lsan : "") +
                                    (lsan && *lsan ? ":" : "") +
                                    "suppressions=" DRUVE_LSAN_SUPPRESSIONS;
        setenv("LSAN_OPTIONS", options.c_str(), 1);
        if (!errorFile.empty()) {
            const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, STDERR_FILENO);
                close(fd);
            }
        }
        execl(DRUVE_PROGRAM_PATH, DRUVE_PROGRAM_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for the process to end (with no time, looks once); its exit status,
// or -1 when it did not end in time.
inline int WaitExit(pid_t pid, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() >= end)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// True while the process runs; one that ended is left to be waited for.
inline bool Running(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// Ends a process that did not end in time, so that a failing test leaves none.
inline int WaitExitOrKill(pid_t pid, int seconds) {
    const int status = WaitExit(pid, seconds);
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return status;
}

// Top-level windows of the program's class, mapped or not.
inline int FindProgramWindows(Display* dpy, Window* first) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    int found = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count; ++i) {
        XClassHint hint{};
        if (!XGetClassHint(dpy, children[i], &hint))
            continue;
        if (hint.res_class && strcasecmp(hint.res_class, kProgramWindowClass) == 0) {
            if (found++ == 0 && first)
                *first = children[i];
        }
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XFree(children);
    return found;
}

// A mapped child window of 822 x 600 inside the program's window.
inline bool WaitForEditorChild(Display* dpy, Window window, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        bool found = false;
        if (XQueryTree(dpy, window, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes wa;
                found = XGetWindowAttributes(dpy, children[i], &wa) && wa.map_state == IsViewable &&
                        wa.width == 822 && wa.height == 600;
            }
            XFree(children);
        }
        if (found)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

inline bool WaitForMappedWindow(Display* dpy, Window* out, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Window w = 0;
        XWindowAttributes wa;
        if (FindProgramWindows(dpy, &w) && XGetWindowAttributes(dpy, w, &wa) &&
            wa.map_state == IsViewable) {
            *out = w;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Mapped top-level windows named `caption`, each with its class (empty
// where it has none).
template <typename Visit>
void ForEachShownTopLevel(Display* dpy, const char* caption, Visit visit) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes wa;
        if (!XGetWindowAttributes(dpy, children[i], &wa) || wa.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (!XFetchName(dpy, children[i], &name) || !name)
            continue;
        const bool named = std::string(name) == caption;
        XFree(name);
        if (!named)
            continue;
        std::string cls;
        XClassHint hint{};
        if (XGetClassHint(dpy, children[i], &hint)) {
            cls = hint.res_class ? hint.res_class : "";
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        visit(children[i], cls);
    }
    if (children)
        XFree(children);
}

// True while the program's progress dialog is on the screen.
inline bool ProgressDialogShown(Display* dpy) {
    bool shown = false;
    ForEachShownTopLevel(dpy, kProgramCaption, [&](Window, const std::string& cls) {
        shown = shown || cls == kDialogClass;
    });
    return shown;
}

// Answers the program's message boxes on the screen as a user who wants the
// instrument connected does: OK (Return, typed to the box, takes its first
// button), to "Hardware not found. Rescan all the MIDI devices?" and to the
// question whether to try a failed transfer again alike. A box is a
// top-level window of the program's caption with no class of its own; each
// is answered once (`answered` keeps them). Answers how many it answered.
inline int AnswerBoxesWithOk(Display* dpy, std::set<Window>& answered) {
    int count = 0;
    ForEachShownTopLevel(dpy, kProgramCaption, [&](Window box, const std::string& cls) {
        if (!cls.empty() || !answered.insert(box).second)
            return;
        XEvent ev{};
        ev.xkey.type = KeyPress;
        ev.xkey.window = box;
        ev.xkey.root = DefaultRootWindow(dpy);
        ev.xkey.keycode = XKeysymToKeycode(dpy, XK_Return);
        ev.xkey.same_screen = True;
        XSendEvent(dpy, box, False, KeyPressMask, &ev);
        XFlush(dpy);
        std::printf("a box of the program's was answered OK\n");
        ++count;
    });
    return count;
}

// True when a port of the program's ("DRUVE Editor...") is connected to the
// JACK port `port` on the process's default server; asked from another
// process (jack_lsp), which the test's JACK client state never meets.
inline bool ProgramConnectedTo(const std::string& port) {
    FILE* lsp = popen("timeout -k 2 10 jack_lsp -c 2>/dev/null", "r");
    if (!lsp)
        return false;
    bool under = false, connected = false;
    char line[512];
    while (std::fgets(line, sizeof line, lsp)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (text.empty())
            continue;
        if (text[0] != ' ')
            under = text == port;
        else if (under && text.find_first_not_of(' ') != std::string::npos &&
                 text.compare(text.find_first_not_of(' '), 12, "DRUVE Editor") == 0)
            connected = true;
    }
    pclose(lsp);
    return connected;
}

// The window manager's close (WM_DELETE_WINDOW).
inline void CloseAsWindowManager(Display* dpy, Window window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, window, False, NoEventMask, &e);
    XFlush(dpy);
}

} // namespace druve_test
