// How long effEditClose holds the host's thread: the plug-in, connected to the
// simulated instrument, has its editor open in the host's window, and the user
// has, from the page menu, nothing up, a save dialog, a question (Receive
// All's), or a running transfer's progress dialog (Receive All with the
// instrument answering slowly). The host then closes the editor. Printed for
// each case: median and worst over the closes.
//
//   bench_editor_close [--closes=N]   (default 7; 2 in CI's smoke run)
#include "EditorBench.h"

#include "base/IAsyncProgressUI.h"
#include "editor/MainScreenControlId.h"
#include "hfc/CHfcControl.h"
#include "win32/Win32CommDlg.h"

using namespace editorbench;

namespace {

enum class Up { Nothing, SaveDialog, Question, Transfer };

const char* Name(Up up) {
    switch (up) {
    case Up::Nothing:
        return "nothing up";
    case Up::SaveDialog:
        return "save dialog";
    case Up::Question:
        return "question";
    case Up::Transfer:
        return "transfer's progress dialog";
    }
    return "";
}

// Chooses the page-menu item whose label begins with the text, by a click on
// the menu's button as the user gives it; false when the menu never came.
bool ChooseFromPageMenu(ConnectedEditor& e, const std::string& label) {
    std::atomic<bool> shown{false};
    Win32Test::SetMenuHook([&shown, label](const std::vector<Win32Test::MenuItemView>& items,
                                           POINT) -> UINT {
        shown = true;
        for (const auto& item : items)
            if (!item.separator && !item.grayed && item.label.rfind(label, 0) == 0)
                return item.id;
        return 0;
    });
    int x = 0, y = 0;
    {
        CHfcUiLock ui;
        CHfcControl* button = e.Root() ? e.Root()->FindControl(kIdPageMenuButton, 0) : nullptr;
        if (!button)
            return false;
        x = (button->GetRect().left + button->GetRect().right) / 2;
        y = (button->GetRect().top + button->GetRect().bottom) / 2;
    }
    // A progress dialog of data still coming in disables the editor for a
    // moment: the user clicks again.
    for (int attempt = 0; attempt < 5 && !shown.load(); ++attempt) {
        e.host.Click(x, y);
        e.IdleUntil([&] { return shown.load(); }, 5.0);
    }
    Win32Test::SetMenuHook(nullptr);
    return shown.load();
}

// One open, the case set up, and the close timed; a negative time when a
// step failed.
double CloseOnce(ConnectedEditor& e, Up up) {
    if (!e.host.OpenEditor() ||
        !e.IdleUntil([&] { return e.Settled() && ActiveProgressWindow.load() == nullptr; },
                     60.0)) {
        std::fprintf(stderr, "the editor did not open and settle\n");
        return -1;
    }
    std::atomic<bool> shown{false};
    bool ready = true;
    switch (up) {
    case Up::Nothing:
        break;
    case Up::SaveDialog:
        Win32Test::SetFileDialogHook([&](const Win32Test::FileDialogView&) {
            shown = true;
            return Win32Test::FileDialogAnswer{Win32Test::FileDialogAnswer::Kind::Wait, "", 0};
        });
        ready = ChooseFromPageMenu(e, "Save...") && e.IdleUntil([&] { return shown.load(); }, 10.0);
        break;
    case Up::Question:
        Win32Test::SetMessageBoxHook([&](HWND, const std::string&, const std::string&, UINT) {
            shown = true;
            return Win32Test::kMessageBoxPending;
        });
        ready = ChooseFromPageMenu(e, "Receive All...") &&
                e.IdleUntil([&] { return shown.load(); }, 10.0);
        break;
    case Up::Transfer:
        Win32Test::SetMessageBoxHook(
            [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
        e.host.instrument.SetByteRate(2000);
        ready = ChooseFromPageMenu(e, "Receive All...") &&
                e.IdleUntil([&] { return ActiveProgressWindow.load() != nullptr; }, 10.0);
        break;
    }
    const Clock::time_point start = Clock::now();
    e.host.CloseEditor();
    const double ms = Ms(Clock::now() - start);
    Win32Test::SetFileDialogHook(nullptr);
    Win32Test::SetMessageBoxHook(nullptr);
    e.host.instrument.SetByteRate(0);
    if (!ready) {
        std::fprintf(stderr, "the %s never came up\n", Name(up));
        return -1;
    }
    // The cancelled transfer has ended before the next open.
    e.IdleUntil([&] { return e.Connected(); }, 30.0);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const int closes = static_cast<int>(Option(argc, argv, "closes", smoke ? 2 : 7));
    ConnectedEditor e;
    if (!e.Start(0, 120.0))
        return 1;
    int status = 0;
    std::printf("effEditClose with the editor open and, from its page menu, ... (memory "
                "display)\n");
    for (Up up : {Up::Nothing, Up::SaveDialog, Up::Question, Up::Transfer}) {
        std::vector<double> times;
        for (int i = 0; i < closes; ++i) {
            const double ms = CloseOnce(e, up);
            if (ms < 0) {
                status = 1;
                break;
            }
            times.push_back(ms);
        }
        std::printf("  %-27s (%zu): median %.1f ms, worst %.1f ms\n", Name(up), times.size(),
                    Median(times), Worst(times));
    }
    return status;
}
