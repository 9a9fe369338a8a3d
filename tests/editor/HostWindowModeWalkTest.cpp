// The plug-in linked into the test and driven as a Linux host drives it: its
// editor embedded in an X11 window of the host's own on an Xvfb of the test's,
// and clicked only through X button events sent to the editor's window. After
// each click on a mode switch or a page tab the screen must show the mode and
// page clicked: the mode the model holds, the mode tab shown, the switch lit
// and the page of the tab. Once without an instrument (no port: the editor
// takes the mode itself), once with the simulated instrument on loopback
// ports (the instrument's answer decides). A screenshot of the host's window
// is saved for each mode.
#include <gtest/gtest.h>

#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackSynth.h"
#include "SimulatedInstrument.h"
#include "VstTestHost.h"
#include "XvfbSuite.h"
#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "editor/BackgroundLayer.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindowLayer.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "plugin/W35807Vst.h"
#include "plugin/W35807VstEditor.h"
#include "midi/IRemoteMIDI.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32.h"
#include "winmm/WinMMLoopback.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
constexpr std::int32_t kSaveSetupCommand = 51;
constexpr int kWidth = 822, kHeight = 600;

AEffect* Entry(audioMasterCallback master) {
    if (!master || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return CreatePlugin(master);
}

// What the screen shows: the model's mode, the switch lit, the mode tab
// shown and its page (-1: none).
struct Shown {
    int mode = -1, selected = -1, tab = -1, page = -1;
    bool pageVisible = false;
};

// One click of the walk: on mode switch `mode_switch`, or (mode_switch -1)
// on page `page` of the mode tab `tab`; then what must show.
struct Step {
    const char* what;
    int modeSwitch, tab, page;
    Shown expected;
};

class HostWindowModeWalk : public druve_test::XvfbSuite {
protected:
    // An Xvfb of the suite's own, larger than the editor: the host's window
    // is read back whole.
    static void SetUpTestSuite() {
        StartServer(druve_test::XvfbServer::Options{"1024x768x24", false});
    }

    void SetUp() override {
        if (!server_)
            GTEST_SKIP() << "Xvfb is not installed: the walk in a host window is skipped";
        ASSERT_TRUE(registry_.Ready());
        x_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(x_, nullptr);
        parent_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, kWidth, kHeight, 0, 0,
                                      0x00808080);
        XMapWindow(x_, parent_);
        XSync(x_, False);
        WinMMLoopback::SetSystemPortsEnabled(false);
    }
    void TearDown() override {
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
            XCloseDisplay(x_);
            x_ = nullptr;
        }
    }

    // The editor setup names the instrument's loopback ports (or none), the
    // host starts the plug-in and opens its editor in the host's window.
    void StartPlugin(bool withInstrument) {
        if (withInstrument) {
            instrument_ = std::make_unique<SimulatedInstrument>();
            instrument_->SetGlobalChannel(3);
            instrument_->AttachLoopback("Instrument Out", "Instrument In");
            std::unique_ptr<W35807::CRemoteSynthImpl> setup(
                static_cast<W35807::CRemoteSynthImpl*>(CreateRemoteSynth(nullptr)));
            ASSERT_NE(setup, nullptr);
            setup->GetSetupSection()->SetValueText(kMIDIInName, "Instrument Out");
            setup->GetSetupSection()->SetValueText(kMIDIOutName, "Instrument In");
            RemoteResult result{};
            ASSERT_TRUE(setup->ExecuteCommand(kSaveSetupCommand, 0, 0, 0, 0, &result));
            druve_test::PumpMessages();
        }
        // Without an instrument the search for one is not repeated.
        Win32Test::SetMessageBoxHook([withInstrument](HWND, const std::string&,
                                                      const std::string&, UINT) {
            return withInstrument ? IDOK : IDCANCEL;
        });
        ASSERT_TRUE(host_.UseEntry(&Entry));
        effect_ = host_.Instantiate();
        ASSERT_NE(effect_, nullptr);
        host_.Start(effect_);
        ERect* rect = nullptr;
        ASSERT_EQ(host_.Dispatch(effect_, effEditGetRect, 0, 0, &rect), 1);
        void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent_));
        ASSERT_EQ(host_.Dispatch(effect_, effEditOpen, 0, 0, id), 1);
        ASSERT_NE(EditorWindow(), 0u) << "effEditOpen made no window in the host's";
        // The connection has run (or failed) and the screen follows the mode.
        ASSERT_TRUE(IdleUntil([&] {
            W35807::IRemoteSynth* synth = Synth();
            if (!synth || synth->IsBusy() || Plugin()->IsConnectionRunning())
                return false;
            if (withInstrument && !synth->IsConnected())
                return false;
            CHfcUiLock ui;
            BackgroundLayer* root = Root();
            return root && !root->IsModeSyncPending() && root->GetCurrentModeSwitchIndex() != -1;
        }, 240)) << "the editor did not settle after the connection";
        EXPECT_EQ(Synth()->ArePortsOpen(), withInstrument);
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

    // The host's idle calls, as a host's timer sends them.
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

    // The editor's window: the one child of the host's window.
    ::Window EditorWindow() {
        ::Window root, up, *children = nullptr;
        unsigned n = 0;
        XQueryTree(x_, parent_, &root, &up, &children, &n);
        const ::Window w = n == 1 ? children[0] : 0;
        if (children)
            XFree(children);
        return w;
    }

    // A left click at a point of the editor, as X button events to its window.
    void Click(int x, int y) {
        const ::Window w = EditorWindow();
        ASSERT_NE(w, 0u);
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent ev{};
            ev.xbutton.type = type;
            ev.xbutton.display = x_;
            ev.xbutton.window = w;
            ev.xbutton.root = DefaultRootWindow(x_);
            ev.xbutton.x = x;
            ev.xbutton.y = y;
            ev.xbutton.x_root = x;
            ev.xbutton.y_root = y;
            ev.xbutton.button = Button1;
            ev.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            ev.xbutton.same_screen = True;
            ev.xbutton.time = CurrentTime;
            XSendEvent(x_, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                       &ev);
            XSync(x_, False);
        }
    }

    // Where a page's tab is: in the tab control's row, scrolled to its group
    // by the strip's arrow first when the tab pages. Editor coordinates.
    bool TabPoint(int tab, int page, int* x, int* y) {
        CHfcUiLock ui;
        CTabControl* control = Root()->GetModeTab(tab);
        if (!control || page >= control->GetPageCount())
            return false;
        const int per = control->IsPaging() ? control->GetPerGroup() : control->GetPageCount();
        const int first = control->IsPaging() ? control->GetGroup() * per : 0;
        const HfcRect& r = control->GetRect();
        if (page >= first && page < first + per) {
            const int w = control->GetTabWidth();
            *x = r.left + (page - first) * (w + control->GetGap()) + w / 2;
            *y = r.top + control->GetTabHeight() / 2;
            return true;
        }
        HfcRect box;
        if (!control->GetRightArrowBox(box))
            return false;
        *x = (box.left + box.right) / 2;
        *y = (box.top + box.bottom) / 2;
        return false;
    }

    Shown Read() {
        Shown s;
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        if (!root)
            return s;
        s.mode = Synth()->GetSynthMode();
        s.selected = root->GetSelectedModeSwitch();
        for (int i = 0; i < BackgroundLayer::kModeSwitchCount; ++i) {
            CTabControl* tab = root->GetModeTab(i);
            if (tab && tab->IsVisible()) {
                if (s.tab != -1)
                    return Shown{}; // two tabs shown
                s.tab = i;
                s.page = tab->GetCurrent();
                ITabPage* page = tab->GetCurrentPage();
                s.pageVisible = page && page->GetTabPageLayer() &&
                                page->GetTabPageLayer()->IsVisible() &&
                                tab->GetPrevious() == -1;
            }
        }
        return s;
    }

    static std::string Describe(const Shown& s) {
        return "mode " + std::to_string(s.mode) + ", switch " + std::to_string(s.selected) +
               ", tab " + std::to_string(s.tab) + ", page " + std::to_string(s.page) +
               (s.pageVisible ? "" : " (not shown)");
    }

    // The clicks of one step, then idle calls until the screen shows what is
    // expected (or a generous time has passed).
    void Walk(const std::vector<Step>& steps, const std::string& name) {
        for (std::size_t n = 0; n < steps.size(); ++n) {
            const Step& step = steps[n];
            SCOPED_TRACE(step.what);
            if (step.modeSwitch >= 0) {
                HfcRect r;
                {
                    CHfcUiLock ui;
                    CHfcCtrlSwitch* sw = Root()->GetModeSwitch(step.modeSwitch);
                    ASSERT_NE(sw, nullptr);
                    r = sw->GetRect();
                }
                Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            } else {
                int x = 0, y = 0;
                for (int guard = 0; guard < 4 && !TabPoint(step.tab, step.page, &x, &y);
                     ++guard) {
                    Click(x, y); // the strip's arrow
                    for (int i = 0; i < 10; ++i) {
                        host_.Dispatch(effect_, effEditIdle);
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                }
                ASSERT_TRUE(TabPoint(step.tab, step.page, &x, &y));
                Click(x, y);
            }
            const Shown& e = step.expected;
            Shown got;
            const bool landed = IdleUntil(
                [&] {
                    got = Read();
                    return got.mode == e.mode && got.selected == e.selected &&
                           got.tab == e.tab && got.page == e.page && got.pageVisible;
                },
                20);
            if (!landed) {
                // The rest of the walk starts from the wrong place.
                ADD_FAILURE() << "expected " << Describe(e) << "; shown " << Describe(got);
                return;
            }
            // Nothing moves on afterwards: no late notification takes the
            // screen elsewhere.
            for (int i = 0; i < 20; ++i) {
                host_.Dispatch(effect_, effEditIdle);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            got = Read();
            EXPECT_EQ(Describe(got), Describe(e)) << "after the screen settled";
            if (step.modeSwitch >= 0) {
                const std::string path = Screenshot(name + "_" + std::to_string(n) + "_mode_" +
                                                    std::to_string(e.mode));
                EXPECT_FALSE(path.empty());
                std::printf("screenshot: %s\n", path.c_str());
            }
        }
    }

    // What a top-level window of ours shows on the X server.
    struct DialogPixels {
        int width = 0, height = 0;
        long black = 0;
        int colours = 0;
        // A painted dialog is mostly its light face, with the dark text, the
        // bar's frame and the button's in other colours.
        bool Painted() const {
            const long all = static_cast<long>(width) * height;
            return all > 0 && black * 4 < all && colours >= 3;
        }
    };
    // Read from the screen at the window's place, as a user sees it.
    DialogPixels ReadDialog(::Window w) {
        DialogPixels out;
        // The dialog may go between two requests: its errors are not fatal.
        XSync(x_, False);
        XErrorHandler previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        XWindowAttributes a{};
        XImage* image = nullptr;
        if (XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable) {
            int left = 0, top = 0;
            ::Window child;
            XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &left, &top, &child);
            image = XGetImage(x_, DefaultRootWindow(x_), left, top, a.width, a.height, AllPlanes,
                              ZPixmap);
        }
        XSync(x_, False);
        XSetErrorHandler(previous);
        if (!image)
            return out;
        out.width = a.width;
        out.height = a.height;
        std::set<unsigned long> colours;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y) & 0xFFFFFF;
                if (p == 0)
                    ++out.black;
                colours.insert(p);
            }
        XDestroyImage(image);
        out.colours = static_cast<int>(colours.size());
        return out;
    }

    // The host's window as the X server shows it, as a PNG.
    std::string Screenshot(const std::string& name) {
        // Painted by the editor's idle thread: give it a few periods.
        for (int i = 0; i < 10; ++i) {
            host_.Dispatch(effect_, effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Read from the screen, not from the host's window: where a window of
        // ours covers it (the progress dialog), the server leaves the host
        // window's own image undefined (black on Xvfb).
        int left = 0, top = 0;
        ::Window child;
        XTranslateCoordinates(x_, parent_, DefaultRootWindow(x_), 0, 0, &left, &top, &child);
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), left, top, kWidth, kHeight, AllPlanes,
                                  ZPixmap);
        if (!image)
            return {};
        const std::string path = ::testing::TempDir() + "host_window_" + name + ".png";
        std::vector<png_byte> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                png_byte* out = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                out[0] = static_cast<png_byte>(p >> 16);
                out[1] = static_cast<png_byte>(p >> 8);
                out[2] = static_cast<png_byte>(p);
            }
        XDestroyImage(image);
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = kWidth;
        png.height = kHeight;
        png.format = PNG_FORMAT_RGB;
        const bool ok =
            png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), kWidth * 3, nullptr) != 0;
        return ok ? path : std::string();
    }

    druve_test::ScopedTestRegistry registry_;
    std::unique_ptr<SimulatedInstrument> instrument_;
    druve_test::VstTestHost host_;
    AEffect* effect_ = nullptr;
    Display* x_ = nullptr;
    ::Window parent_ = 0;
};

// Switch indices: 0 Combination, 1 SEQ, 2 Program, 3 Global, 4 Favorite.
// Program pages: 0 Play, 3 Filter, 4 Amp; Combination: 0 Play, 2 zones, 4
// Common; SEQ: 0 Play, 4 Common; Global: 2 user scales.
const std::vector<Step> kWalk = {
    {"PROG", 2, -1, -1, {2, 2, 2, 0, true}},
    {"Program Filter", -1, 2, 3, {3, 2, 2, 3, true}},
    {"Program Amp", -1, 2, 4, {3, 2, 2, 4, true}},
    {"Program Play", -1, 2, 0, {2, 2, 2, 0, true}},
    {"Program Filter again", -1, 2, 3, {3, 2, 2, 3, true}},
    {"COMBI", 0, -1, -1, {0, 0, 0, 0, true}},
    {"Combination Common", -1, 0, 4, {1, 0, 0, 4, true}},
    {"Combination zones", -1, 0, 2, {1, 0, 0, 2, true}},
    {"Combination Play", -1, 0, 0, {0, 0, 0, 0, true}},
    {"GLOBAL from Combination", 3, -1, -1, {6, 3, 3, 0, true}},
    {"Global user scales", -1, 3, 2, {6, 3, 3, 2, true}},
    {"GLOBAL again: back to Combination", 3, -1, -1, {0, 0, 0, 0, true}},
    {"SEQ", 1, -1, -1, {4, 1, 1, 0, true}},
    {"SEQ Common", -1, 1, 4, {4, 1, 1, 4, true}},
    {"GLOBAL from SEQ", 3, -1, -1, {6, 3, 3, 2, true}},
    {"GLOBAL again: back to SEQ", 3, -1, -1, {4, 1, 1, 0, true}},
    {"FAVORITE", 4, -1, -1, {8, 4, 4, 0, true}},
    {"FAVORITE again: back to SEQ", 4, -1, -1, {4, 1, 1, 0, true}},
    {"PROG from SEQ", 2, -1, -1, {2, 2, 2, 0, true}},
    {"Program Amp from Play", -1, 2, 4, {3, 2, 2, 4, true}},
    {"COMBI from Program edit", 0, -1, -1, {0, 0, 0, 0, true}},
};

TEST_F(HostWindowModeWalk, WithoutAnInstrumentEveryClickLandsWhereClicked) {
    StartPlugin(false);
    if (HasFatalFailure())
        return;
    Walk(kWalk, "no_instrument");
}

TEST_F(HostWindowModeWalk, WithTheInstrumentEveryClickLandsWhereClicked) {
    StartPlugin(true);
    if (HasFatalFailure())
        return;
    Walk(kWalk, "instrument");
}

// A reopened session in the host's window: the plug-in sends the saved state
// to the instrument as it connects, and the editor opened meanwhile makes its
// window, paints its screen and leaves the transfer's progress in view.
TEST_F(HostWindowModeWalk, AnEditorOpenedDuringTheTransferOfASavedStateOpensAtOnce) {
    StartPlugin(true);
    if (HasFatalFailure())
        return;
    void* data = nullptr;
    const std::intptr_t size = host_.Dispatch(effect_, effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    const std::vector<std::uint8_t> chunk(static_cast<std::uint8_t*>(data),
                                          static_cast<std::uint8_t*>(data) + size);
    host_.Dispatch(effect_, effEditClose);
    host_.Close(effect_);
    // The instrument takes its time over every message: the transfer lasts.
    instrument_->SetReplyDelayMs(40);
    effect_ = host_.Instantiate();
    ASSERT_NE(effect_, nullptr);
    host_.Dispatch(effect_, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host_.Dispatch(effect_, effSetBlockSize, 0, 441);
    host_.Dispatch(effect_, effOpen);
    ASSERT_EQ(host_.Dispatch(effect_, effSetChunk, 0, static_cast<std::intptr_t>(chunk.size()),
                             const_cast<std::uint8_t*>(chunk.data())),
              1);
    host_.Dispatch(effect_, effMainsChanged, 0, 1);
    ASSERT_TRUE(IdleUntil([&] {
        auto* impl = dynamic_cast<W35807::CRemoteSynthImpl*>(Synth());
        return impl && impl->IsBusy() && impl->GetRemoteMIDI()->IsProgressOpen();
    })) << "the saved state was not sent";

    ERect* rect = nullptr;
    ASSERT_EQ(host_.Dispatch(effect_, effEditGetRect, 0, 0, &rect), 1);
    void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent_));
    ASSERT_EQ(host_.Dispatch(effect_, effEditOpen, 0, 0, id), 1);
    EXPECT_NE(EditorWindow(), 0u) << "no editor window in the host's";
    EXPECT_TRUE(Synth()->IsBusy()) << "the opening waited for the transfer to end";
    const bool painted = IdleUntil([&] {
        CHfcUiLock ui;
        BackgroundLayer* root = Root();
        return !Synth()->IsBusy() || (root && !root->IsDirty() && !root->IsModeSyncPending());
    });
    EXPECT_TRUE(painted);
    EXPECT_TRUE(Synth()->IsBusy()) << "the screen waited for the transfer to end";
    HWND progress = FindWindowA("#32770", "DRUVE Plug-In Editor");
    EXPECT_TRUE(progress && IsWindowVisible(progress)) << "no progress in view";
    // The progress dialog as the X server shows it, while the transfer runs:
    // its face, text, bar and Cancel button are painted, not left as the
    // window's bare background.
    if (progress) {
        const ::Window dialogX = static_cast<::Window>(GetX11WindowId(progress));
        ASSERT_NE(dialogX, 0u);
        DialogPixels seen;
        // Read a while, as the bar and the text move: every read of it in
        // view shows it painted (a read as it closes is not counted).
        int reads = 0;
        bool alwaysPainted = true;
        const bool shown = IdleUntil([&] {
            const DialogPixels now = ReadDialog(dialogX);
            if (now.width > 0) {
                seen = now;
                ++reads;
                alwaysPainted = alwaysPainted && now.Painted();
            }
            return !Synth()->IsBusy() || reads >= 50 || !alwaysPainted;
        });
        EXPECT_TRUE(shown);
        EXPECT_GE(reads, 50) << "the transfer ended before its dialog was read";
        EXPECT_TRUE(alwaysPainted) << "the progress dialog is not painted: " << seen.width << "x"
                                    << seen.height << ", " << seen.black << " black pixels, "
                                    << seen.colours << " colours";
    }
    const std::string path = Screenshot("during_transfer");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
    instrument_->SetReplyDelayMs(0);
    EXPECT_TRUE(IdleUntil([&] { return !Synth()->IsBusy(); }, 120)) << "the transfer did not end";
}

} // namespace
