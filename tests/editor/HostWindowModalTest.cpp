// The plug-in's editor embedded in an X11 window of a host's own, on an Xvfb
// of the test's without a window manager, with the simulated instrument on
// loopback ports; the user's mouse is the server's own pointer (xdotool).
// - The connection's progress dialog, opened before the host opened the
//   editor, belongs to the host's window once the editor opens: it is marked
//   as the host window's and goes back over it when the host raises it.
// - The Global page's Dump button: its press brings up the question, a click
//   on the question's OK answers it (the dump goes out once) and a later
//   click elsewhere is an ordinary click that brings up nothing.
// Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "EditorNavigation.h"
#include "LoopbackSynth.h"
#include "SimulatedInstrument.h"
#include "VstTestHost.h"
#include "XvfbSuite.h"
#include "base/CHfcUiLock.h"
#include "base/IAsyncProgressUI.h"
#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "editor/BackgroundLayer.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pages/global/GlobalPageLayerBase.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "winmm/WinMMLoopback.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XUserConnection.h"

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kSaveSetupCommand = 51;
constexpr int kWidth = 822, kHeight = 600;
// Mode switches: 2 Program, 3 Global.
constexpr int kProgramSwitch = 2, kGlobalSwitch = 3;
// The layer's own message box: its buttons, 80 x 24, stand 10 apart from the
// right edge, 12 above the bottom; OK is the first of OK and Cancel.
constexpr int kBoxButtonW = 80, kBoxButtonH = 24;

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

// A mapped top-level window of the class ("#32770" for the progress dialog,
// empty for a window without a class, such as the layer's message box),
// other than `besides`; 0 when there is none.
::Window FindMapped(::Display* d, const std::string& cls, ::Window besides) {
    ::Window root, parent, *children = nullptr, found = 0;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes wa;
        if (children[i] == besides || !XGetWindowAttributes(d, children[i], &wa) ||
            wa.map_state != IsViewable)
            continue;
        XClassHint hint{};
        std::string has;
        if (XGetClassHint(d, children[i], &hint)) {
            has = hint.res_class ? hint.res_class : "";
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (has == cls)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// Where a top-level window lies among the root's children (-1: not there).
int StackIndex(::Display* d, ::Window w) {
    ::Window root, parent, *children = nullptr;
    unsigned n = 0;
    int at = -1;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        for (unsigned i = 0; i < n; ++i)
            if (children[i] == w)
                at = static_cast<int>(i);
    if (children)
        XFree(children);
    return at;
}

bool Xdotool(const std::string& args) {
    const std::string cmd = std::string(kXdotool) + " " + args;
    return std::system(cmd.c_str()) == 0;
}

// A click of the server's pointer at a point of the screen.
bool ClickAt(int x, int y) {
    return Xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// The user at the screen, on a thread and a connection of their own, while
// the test's thread runs the host's calls (under which the editor's modal
// loops run).
class User {
public:
    explicit User(std::function<void(::Display*)> act) {
        thread_ = std::thread([this, act] {
            // Its errors (about a box that went meanwhile) stay with it.
            const char* name = std::getenv("DISPLAY");
            if (::Display* d = druve_test::OpenUserConnection(name ? name : "")) {
                act(d);
                druve_test::CloseUserConnection(d);
            }
            done_ = true;
        });
    }
    ~User() { thread_.join(); }
    bool Done() const { return done_.load(); }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class HostWindowModal : public druve_test::XvfbSuite {
protected:
    static void SetUpTestSuite() {
        StartServer(druve_test::XvfbServer::Options{"1024x768x24", false});
    }

    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << "Xvfb is not installed";
        if (access(kXdotool, X_OK) != 0)
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(registry_.Ready());
        x_ = druve_test::OpenUserConnection(server_->Name());
        ASSERT_NE(x_, nullptr);
        parent_ =
            XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, kWidth, kHeight, 0, 0, 0x00808080);
        XMapWindow(x_, parent_);
        XSync(x_, False);
        WinMMLoopback::SetSystemPortsEnabled(false);
        instrument_.SetGlobalChannel(3);
        instrument_.AttachLoopback("Instrument Out", "Instrument In");
        std::unique_ptr<W35807::CRemoteSynthImpl> setup(
            static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
        ASSERT_NE(setup, nullptr);
        setup->GetSetupSection()->SetValueText(kMIDIInName, "Instrument Out");
        setup->GetSetupSection()->SetValueText(kMIDIOutName, "Instrument In");
        RemoteResult result{};
        ASSERT_TRUE(setup->ExecuteCommand(kSaveSetupCommand, 0, 0, 0, 0, &result));
        druve_test::PumpMessages();
        // The connection's notes (a driver it misses) are read and closed.
        Win32Test::SetMessageBoxHook(
            [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
        ASSERT_TRUE(host_.UseEntry(&Entry));
        effect_ = host_.Instantiate();
        ASSERT_NE(effect_, nullptr);
    }
    void TearDown() override {
        instrument_.ReleaseReplies();
        if (effect_) {
            host_.Dispatch(effect_, effEditClose);
            host_.Close(effect_);
            effect_ = nullptr;
        }
        druve_test::PumpMessages();
        WinMMLoopback::RemoveAll();
        Win32Test::SetMessageBoxHook(nullptr);
        if (x_) {
            XDestroyWindow(x_, parent_);
            druve_test::CloseUserConnection(x_);
            x_ = nullptr;
        }
    }

    void OpenEditor() {
        ERect* rect = nullptr;
        ASSERT_EQ(host_.Dispatch(effect_, effEditGetRect, 0, 0, &rect), 1);
        void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent_));
        ASSERT_EQ(host_.Dispatch(effect_, effEditOpen, 0, 0, id), 1);
    }

    // Connected, the screen on the instrument's mode, and the synchronization
    // that follows the connection over (its progress dialogs disable the
    // editor while they show).
    void Settle() {
        ASSERT_TRUE(IdleUntil(
            [&] {
                W35807::IRemoteSynth* synth = Synth();
                if (!synth || !synth->IsConnected() || synth->IsBusy() ||
                    Plugin()->IsConnectionRunning())
                    return false;
                CHfcUiLock ui;
                BackgroundLayer* root = Root();
                return root && !root->IsModeSyncPending() &&
                       root->GetCurrentModeSwitchIndex() != -1;
            },
            240))
            << "the editor did not settle after the connection";
        bool quiet = false;
        for (int round = 0; round < 480 && !quiet; ++round) {
            const std::size_t seen = instrument_.Received().size();
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            IdleUntil([&] { return std::chrono::steady_clock::now() >= end; });
            quiet = ActiveProgressWindow.load() == nullptr && instrument_.Received().size() == seen;
        }
        ASSERT_TRUE(quiet) << "the synchronization never ended";
    }

    W35807Vst* Plugin() {
        return effect_ ? dynamic_cast<W35807Vst*>(static_cast<AudioEffect*>(effect_->object))
                       : nullptr;
    }
    W35807::IRemoteSynth* Synth() { return Plugin() ? Plugin()->GetRemoteSynth() : nullptr; }
    BackgroundLayer* Root() {
        W35807Vst* plugin = Plugin();
        auto* editor = plugin ? dynamic_cast<W35807VstEditor*>(plugin->getEditor()) : nullptr;
        return editor ? dynamic_cast<BackgroundLayer*>(editor->GetRootScreen()) : nullptr;
    }

    // The host's idle calls, as a host's timer sends them; the editor's input
    // and its modal loops run under them.
    bool IdleUntil(const std::function<bool()>& done, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            host_.Dispatch(effect_, effEditIdle);
            host_.Dispatch(effect_, effIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // An editor point on the screen: the host's window lies at the screen's
    // origin and the editor at its own.
    void ClickEditor(int x, int y) {
        int sx = 0, sy = 0;
        ::Window child;
        XTranslateCoordinates(x_, parent_, DefaultRootWindow(x_), x, y, &sx, &sy, &child);
        ASSERT_TRUE(ClickAt(sx, sy));
    }

    // The editor takes input: no progress dialog disables it (or covers the
    // point). The instrument's data that still comes in now and then shows
    // one for a moment; a click that meets it is lost, and the user clicks
    // again.
    void UntilEditorTakesInput() {
        IdleUntil([&] {
            W35807Vst* plugin = Plugin();
            auto* editor = plugin ? dynamic_cast<W35807VstEditor*>(plugin->getEditor()) : nullptr;
            return ActiveProgressWindow.load() == nullptr && editor &&
                   IsWindowEnabled(editor->GetHwnd());
        });
    }
    // Clicks until done answers true, a few times at most.
    bool ClickUntil(int x, int y, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            UntilEditorTakesInput();
            ClickEditor(x, y);
            if (IdleUntil(done, 20))
                return true;
        }
        return false;
    }

    bool ChooseMode(int index) { return druve_test::ChooseMode(Root(), index, Clicker()); }
    bool ChoosePage(int mode, int index) {
        return druve_test::ChoosePage(Root(), mode, index, Clicker());
    }
    druve_test::ClickUntil Clicker() {
        return [this](int x, int y, const std::function<bool()>& done) {
            return ClickUntil(x, y, done);
        };
    }
    int GlobalDumps() { return druve_test::GlobalDumps(instrument_.Received()); }

    druve_test::ScopedTestRegistry registry_;
    SimulatedInstrument instrument_;
    druve_test::VstTestHost host_;
    AEffect* effect_ = nullptr;
    ::Display* x_ = nullptr;
    ::Window parent_ = 0;
};

TEST_F(HostWindowModal, TheConnectionsDialogBelongsToTheHostWindowOnceTheEditorOpens) {
    // The connection waits in its synchronization, its dialog up, for the
    // instrument's global block until the test lets it go.
    instrument_.HoldReplyTo(0x72, 0x03);
    host_.Start(effect_);
    ASSERT_TRUE(IdleUntil([&] { return instrument_.WaitForHeldReply(0); }, 240))
        << "the connection never asked for the global block";
    ::Window dialog = 0;
    ASSERT_TRUE(IdleUntil([&] { return (dialog = FindMapped(x_, "#32770", parent_)) != 0; }))
        << "no progress dialog shows";
    ::Window owner = 0;
    XGetTransientForHint(x_, dialog, &owner);
    EXPECT_EQ(owner, 0u) << "the dialog had an owner before the editor opened";

    OpenEditor();
    EXPECT_TRUE(IdleUntil([&] {
        owner = 0;
        XGetTransientForHint(x_, dialog, &owner);
        return owner == parent_ && StackIndex(x_, dialog) > StackIndex(x_, parent_);
    })) << "the dialog is not marked as the host window's ("
        << owner << ")";

    // The host raises its window (on top once the server has answered the
    // sync): the dialog goes back over it.
    XRaiseWindow(x_, parent_);
    XSync(x_, False);
    EXPECT_TRUE(IdleUntil([&] { return StackIndex(x_, dialog) > StackIndex(x_, parent_); }))
        << "the dialog stays under the raised host window";

    instrument_.ReleaseReplies();
    EXPECT_TRUE(IdleUntil([&] { return !Plugin()->IsConnectionRunning(); }, 240));
}

TEST_F(HostWindowModal, TheDumpQuestionAnswersAClickOnOkAndALaterClickIsOrdinary) {
    host_.Start(effect_);
    OpenEditor();
    Settle();
    if (HasFatalFailure())
        return;
    // The question is the layer's own box on the screen.
    Win32Test::SetMessageBoxHook(nullptr);

    ASSERT_TRUE(ChooseMode(kGlobalSwitch));
    const int wanted = druve_test::FirstDumpPage(Root(), kGlobalSwitch);
    ASSERT_GE(wanted, 0) << "no Global page has the dump button";
    ASSERT_TRUE(ChoosePage(kGlobalSwitch, wanted));
    int x = 0, y = 0;
    {
        CHfcUiLock ui;
        auto* page = dynamic_cast<GlobalPageLayerBase*>(
            Root()->GetModeTab(kGlobalSwitch)->GetCurrentPage()->GetTabPageLayer());
        ASSERT_NE(page, nullptr);
        CHfcControl* dump = page->FindControl(page->GetDumpSwitchId(), 0);
        ASSERT_NE(dump, nullptr);
        // Control rectangles are the page's.
        const HfcRect p = page->GetRect(), d = dump->GetRect();
        x = p.left + (d.left + d.right) / 2;
        y = p.top + (d.top + d.bottom) / 2;
    }

    // Press Dump; the user clicks OK on the question that comes up. Should
    // the click do nothing, Escape ends the question so the test goes on.
    const int dumpsBefore = GlobalDumps();
    std::atomic<bool> boxShown{false}, okAnswered{false};
    for (int attempt = 0; attempt < 3 && !boxShown.load(); ++attempt) {
        UntilEditorTakesInput();
        User user([&](::Display* d) {
            ::Window box = 0;
            if (!WaitFor([&] { return (box = FindMapped(d, "", parent_)) != 0; }, 60))
                return; // the press was lost
            boxShown = true;
            XWindowAttributes wa;
            XGetWindowAttributes(d, box, &wa);
            const int n = 2;
            const int okX = wa.x + wa.width - 10 - n * (kBoxButtonW + 10) + kBoxButtonW / 2;
            const int okY = wa.y + wa.height - 12 - kBoxButtonH / 2;
            ClickAt(okX, okY);
            okAnswered = WaitFor([&] { return StackIndex(d, box) < 0; }, 60);
            if (!okAnswered.load()) {
                Xdotool("key Escape");
                WaitFor([&] { return StackIndex(d, box) < 0; }, 20);
            }
        });
        ClickEditor(x, y);
        EXPECT_TRUE(IdleUntil([&] { return user.Done(); }, 120));
    }
    ASSERT_TRUE(boxShown.load()) << "the press on Dump brought up no question";
    ASSERT_TRUE(okAnswered.load()) << "the click on the question's OK did nothing";
    EXPECT_TRUE(IdleUntil([&] { return GlobalDumps() >= dumpsBefore + 1; }))
        << "OK sent no global block";

    // A later click elsewhere (the Program mode switch) reaches its control
    // and brings up no question; one that comes up is recorded and ended.
    std::atomic<bool> stop{false}, askedAgain{false};
    bool reached = false;
    {
        User watcher([&](::Display* d) {
            while (!stop.load()) {
                if (FindMapped(d, "", parent_)) {
                    askedAgain = true;
                    Xdotool("key Escape");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        reached = ChooseMode(kProgramSwitch);
        stop = true;
        IdleUntil([&] { return watcher.Done(); });
    }
    EXPECT_TRUE(reached) << "the later click did not reach the mode switch";
    EXPECT_FALSE(askedAgain.load()) << "a later click brought up the question again";
    EXPECT_EQ(GlobalDumps(), dumpsBefore + 1);
}

} // namespace
