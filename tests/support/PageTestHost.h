// A page of the editor on the memory display, against the real remote
// synthesizer on loopback ports to the simulated instrument. A test-only
// screen layer stands where the root screen will: it records page jumps and
// browser requests, keeps a mode tab control that takes the pages that are
// tab pages, registers the pages that take MIDI and passes note-ons to them.
//
// Everything runs on the test's thread, which owns the window: Tick is the
// editor's idle step (under the UI lock), Pump runs posted messages (the
// synthesizer's notifications and injected input).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackSynth.h"
#include "hfc/CHfcWindow.h"
#include "pageframework/IMIDIReceiver.h"
#include "pageframework/IRootScreen.h"
#include "pageframework/QJLayerBase.h"

class CTabControl;

namespace druve_test {

// Where the root screen will stand: the page jumps and browser requests it
// is asked for, and the MIDI receivers among its pages.
class HostScreenLayer : public QJLayerBase, public IRootScreen, public IMIDIReceiver {
public:
    struct Jump {
        int synthMode, pageIndex, lowerTabIndex;
        bool operator==(const Jump& o) const {
            return synthMode == o.synthMode && pageIndex == o.pageIndex &&
                   lowerTabIndex == o.lowerTabIndex;
        }
    };
    struct Request {
        int code; // 1 list browser, 3 parameter-value browser
        int browserType, sectionKind, paramId;
        bool operator==(const Request& o) const {
            return code == o.code && browserType == o.browserType && sectionKind == o.sectionKind &&
                   paramId == o.paramId;
        }
    };

    ~HostScreenLayer() override;

    void SelectModePage(int synthMode, int pageIndex, int lowerTabIndex) override;
    void PostRedBrowserRequest(int browserType, int sectionKind, int paramId) override;
    void PostParamBrowserRequest(int browserType, int sectionKind, int paramId) override;
    // Note-ons with a velocity go to every registered receiver in order.
    void OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override;

    // Builds the mode tab control (after Create).
    bool BuildModeTab();
    CTabControl* ModeTab() const { return m_modeTab.get(); }
    // Appends the page when it takes MIDI, never twice.
    void RegisterMIDIReceivers(CHfcWindowLayer* page);
    void UnregisterMIDIReceivers(CHfcWindowLayer* page);

    std::vector<Jump> jumps;
    std::vector<Request> requests;
    std::vector<IMIDIReceiver*> receivers;

private:
    std::unique_ptr<CTabControl> m_modeTab;
};

class PageTestHost : public LoopbackSynth {
public:
    static constexpr int kWidth = 822, kHeight = 600;
    // Where pages stand on the window and their size ("Background_MainTab_Large").
    static constexpr int kPageX = 4, kPageY = 190, kPageWidth = 815, kPageHeight = 401;

    PageTestHost() = default;
    ~PageTestHost();
    PageTestHost(const PageTestHost&) = delete;
    PageTestHost& operator=(const PageTestHost&) = delete;

    // The memory display, the window with the screen layer, the synthesizer
    // on the instrument's ports; false when any step fails.
    bool Start();
    // Set before Start: no screen layer is made, so a test can put the real
    // root screen on Window() (and destroy it before Stop). Input then takes
    // window coordinates until a page is opened.
    bool withScreenLayer = true;
    // Destroys the pages, the window and the synthesizer.
    void Stop();

    // Constructs a page with the arguments and creates it on the window over
    // "Background_MainTab_Large" (which runs its Open) and shows it; null
    // when its creation fails. The host owns it.
    template <class Page, class... Args> Page* Open(Args&&... args) {
        auto* page = new Page(std::forward<Args>(args)...);
        return AddPage(page) ? page : nullptr;
    }

    // n idle steps of 16 ms: every visible framework layer is ticked under
    // the UI lock, then the window's dirty areas are composed.
    void Tick(int n = 1);
    // Runs the posted messages (notifications, input).
    void Pump();
    // Input in page coordinates (of the page opened last), then Pump.
    void Click(int x, int y);
    void Drag(int x0, int y0, int x1, int y1);
    void Type(const std::string& text);

    // The parameter changes the instrument received since Start or the last
    // ClearSent, decoded: {mode, parameter id, value}. The raw messages are
    // LoopbackSynth::Sent().
    struct ParamChange {
        int mode, id, value;
        bool operator==(const ParamChange& o) const {
            return mode == o.mode && id == o.id && value == o.value;
        }
    };
    std::vector<ParamChange> Sent();
    void ClearSent() { Settle(); }
    // A parameter change made on the instrument (mode 2: program, the
    // program section), pumped until the section holds it and its sinks were
    // told; false when it never arrives.
    bool FromInstrument(int id, int value, int mode = 2);
    // The window as a PNG under the test's temporary folder; the path, or an
    // empty text on failure.
    std::string Screenshot(const std::string& name);

    HWND Hwnd() const { return m_hwnd; }
    CHfcWindow* Window() const { return m_window; }
    HostScreenLayer* Screen() const { return m_screen; }
    W35807::IRemoteSynth* Synth() const { return synth.get(); }

private:
    bool AddPage(QJLayerBase* page);
    void PagePoint(int& x, int& y) const;

    CHfcWindow* m_window = nullptr;
    HWND m_hwnd = nullptr;
    HostScreenLayer* m_screen = nullptr;
    std::vector<QJLayerBase*> m_pages;
    bool m_started = false;
    bool m_images = false;
    bool m_fonts = false;
};

} // namespace druve_test
