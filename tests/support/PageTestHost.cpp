#include "PageTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "base/CHfcUiLock.h"
#include "base/HfcRuntime.h"
#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "hfc/CHfcKey.h"
#include "hfc/CHfcMouse.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"

namespace druve_test {

// ---- the screen layer ---------------------------------------------------------------------

HostScreenLayer::~HostScreenLayer() {
    if (m_modeTab)
        RemoveControl(m_modeTab.get(), false);
}

void HostScreenLayer::SelectModePage(int synthMode, int pageIndex, int lowerTabIndex) {
    jumps.push_back({synthMode, pageIndex, lowerTabIndex});
}

void HostScreenLayer::PostRedBrowserRequest(int browserType, int sectionKind, int paramId) {
    requests.push_back({1, browserType, sectionKind, paramId});
}

void HostScreenLayer::PostParamBrowserRequest(int browserType, int sectionKind, int paramId) {
    requests.push_back({3, browserType, sectionKind, paramId});
}

void HostScreenLayer::OnMIDIMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    if ((status & 0xF0) != 0x90 || data2 == 0)
        return;
    for (IMIDIReceiver* r : receivers)
        r->OnMIDIMessage(status, data1, data2);
}

bool HostScreenLayer::BuildModeTab() {
    ImageCache* cache = GetImageCache();
    CHfcBmp* tabs = cache ? cache->GetImage("Tab_Prog_Main") : nullptr;
    if (!tabs)
        return false;
    TabBarDescription d;
    d.x = PageTestHost::kPageX;
    d.y = PageTestHost::kPageY - 30;
    d.tabWidth = 55;
    d.tabHeight = 29;
    d.gap = 3;
    d.tabImage = tabs;
    auto tab = std::make_unique<CTabControl>();
    if (!tab->Setup(&d, 80171, 0))
        return false;
    tab->Show(false);
    AddControl(tab.get(), false);
    m_modeTab = std::move(tab);
    return true;
}

void HostScreenLayer::RegisterMIDIReceivers(CHfcWindowLayer* page) {
    auto* receiver = dynamic_cast<IMIDIReceiver*>(page);
    if (receiver && std::find(receivers.begin(), receivers.end(), receiver) == receivers.end())
        receivers.push_back(receiver);
}

void HostScreenLayer::UnregisterMIDIReceivers(CHfcWindowLayer* page) {
    auto* receiver = dynamic_cast<IMIDIReceiver*>(page);
    receivers.erase(std::remove(receivers.begin(), receivers.end(), receiver), receivers.end());
}

// ---- the host -----------------------------------------------------------------------------

PageTestHost::~PageTestHost() {
    Stop();
}

bool PageTestHost::Start() {
    if (!Win32Test::UseMemoryDisplay())
        return false;
    if (!HfcAcquireMouse() || !HfcAcquireKey())
        return false;
    m_started = true;
    m_images = AcquireImageCache();
    if (!m_images)
        return false;
    // The fonts the controls draw their texts with, as the editor has them.
    m_fonts = AcquireFontRegistry();
    if (!m_fonts)
        return false;
    // The link's waits run on window timers: the ports open on the real
    // clock; from then on message times and timers move with the ticks, so
    // clicks are never taken for double clicks.
    if (!OpenLoopback())
        return false;
    Win32Test::UseManualClock(true);
    m_window = new CHfcWindow();
    if (!m_window->RegisterWindowClass())
        return false;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    RECT r{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    m_hwnd = CreateWindowExA(0, "CHfcWindow", "page test host", style, 50, 50, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, HfcGetInstance(), m_window);
    if (!m_hwnd)
        return false;
    Win32Test::SetDisplayFocus(m_hwnd, true);
    if (withScreenLayer) {
        CHfcUiLock ui;
        m_screen = new HostScreenLayer();
        if (!m_screen->Create(0, 0, kWidth, kHeight, m_window) || !m_screen->BuildModeTab())
            return false;
        m_screen->Show(false);
        m_screen->SetDirty(true);
    }
    Pump();
    Settle();
    return true;
}

void PageTestHost::Stop() {
    {
        CHfcUiLock ui;
        // Pages first (they unregister from the synthesizer), then the screen.
        for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) {
            if (m_screen)
                m_screen->UnregisterMIDIReceivers(*it);
            (*it)->Destroy();
            delete *it;
        }
        m_pages.clear();
        if (m_screen) {
            m_screen->Destroy();
            delete m_screen;
            m_screen = nullptr;
        }
    }
    if (m_hwnd) {
        DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
    }
    Pump();
    if (m_window) {
        delete m_window;
        m_window = nullptr;
        UnregisterClassA("CHfcWindow", HfcGetInstance());
    }
    if (synth)
        CloseLoopback();
    if (m_started) {
        if (m_fonts)
            ReleaseFontRegistry();
        m_fonts = false;
        if (m_images)
            ReleaseImageCache();
        m_images = false;
        HfcReleaseKey();
        HfcReleaseMouse();
        Win32Test::UseManualClock(false);
        m_started = false;
    }
}

bool PageTestHost::AddPage(QJLayerBase* page) {
    CHfcUiLock ui;
    if (ImageCache* cache = GetImageCache())
        page->SetBackgroundImage(cache->GetImage("Background_MainTab_Large"));
    if (auto* tabPage = dynamic_cast<ITabPage*>(page); tabPage && m_screen && m_screen->ModeTab()) {
        // Created in the window, as the root screen creates its mode pages, so
        // that the tab pages a page builds in its Open land in the window too.
        if (!page->Create(kPageX, kPageY, kPageWidth, kPageHeight, m_window)) {
            delete page;
            return false;
        }
        m_screen->ModeTab()->AddPage(m_window, tabPage);
    } else if (!page->Create(kPageX, kPageY, kPageWidth, kPageHeight, m_window)) {
        delete page;
        return false;
    }
    m_pages.push_back(page);
    if (m_screen)
        m_screen->RegisterMIDIReceivers(page);
    page->Show(false);
    page->SetDirty(true);
    return true;
}

void PageTestHost::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        Pump();
        Win32Test::AdvanceClock(16);
        CHfcUiLock ui;
        for (int l = 0; l < m_window->GetLayerCount(); ++l) {
            CHfcWindowLayer* layer = m_window->GetLayer(l);
            if (layer == m_window->GetRootLayer() || !layer->IsVisible())
                continue;
            if (auto* base = dynamic_cast<QJLayerBase*>(layer))
                base->Tick(16);
        }
        m_window->FlushDirtyRects();
    }
    Pump();
}

void PageTestHost::Pump() {
    PumpMessages();
}

void PageTestHost::PagePoint(int& x, int& y) const {
    const QJLayerBase* page = m_pages.empty() ? nullptr : m_pages.back();
    if (page) {
        x += page->GetRect().left;
        y += page->GetRect().top;
    }
}

void PageTestHost::Click(int x, int y) {
    PagePoint(x, y);
    // Far enough after any earlier click not to be a double click.
    Win32Test::AdvanceClock(2000);
    Win32Test::Click(m_hwnd, x, y);
    Pump();
}

void PageTestHost::Drag(int x0, int y0, int x1, int y1) {
    PagePoint(x0, y0);
    PagePoint(x1, y1);
    Win32Test::AdvanceClock(2000);
    Win32Test::Drag(m_hwnd, x0, y0, x1, y1);
    Pump();
}

void PageTestHost::Type(const std::string& text) {
    Win32Test::TypeText(text);
    Pump();
}

std::vector<PageTestHost::ParamChange> PageTestHost::Sent() {
    std::vector<ParamChange> out;
    for (const Bytes& m : LoopbackSynth::Sent()) {
        // F0 42 3g 00 01 16 41, mode, id bit 15, id 8-14, id bit 7, id 0-6,
        // value in five 7-bit groups from bit 28 down, F7.
        if (m.size() != 18 || m[0] != 0xF0 || m[6] != 0x41 || m[17] != 0xF7)
            continue;
        const std::uint32_t id = (std::uint32_t{m[8]} << 15) | (std::uint32_t{m[9]} << 8) |
                                 (std::uint32_t{m[10]} << 7) | m[11];
        const std::uint32_t v = (std::uint32_t{m[12]} << 28) | (std::uint32_t{m[13]} << 21) |
                                (std::uint32_t{m[14]} << 14) | (std::uint32_t{m[15]} << 7) | m[16];
        out.push_back({m[7], static_cast<int>(id), static_cast<int>(v)});
    }
    return out;
}

namespace {

// Sees the section tell its sinks about one parameter (or about everything).
class NoticeSink : public W35807::ISectionSink {
public:
    explicit NoticeSink(int id) : m_id(id) {}
    void OnSectionChanged(W35807::ISection*) override { seen = true; }
    void OnParamInfoChanged(W35807::ISection*, std::int32_t) override {}
    void OnParamValueChanged(W35807::ISection*, std::int32_t id) override {
        if (id == m_id)
            seen = true;
    }
    bool seen = false;

private:
    int m_id;
};

} // namespace

bool PageTestHost::FromInstrument(int id, int value, int mode) {
    const int kind = mode <= 1 ? 0 : mode;
    W35807::ISoundSection* sound = synth->GetSoundSection(kind);
    W35807::ISection* section = nullptr;
    if (sound)
        sound->FindSubSection(id, &section);
    if (!section)
        return false;
    // The section stores the value when the message arrives and tells its
    // sinks (the page among them, this one last) in a message of its own:
    // a change returns once both have happened, so the page has seen it.
    const bool changes = section->GetValue(id) != value;
    NoticeSink notice(id);
    if (changes)
        section->AddSink(&notice);
    instrument.SendParameterChange(static_cast<std::uint8_t>(mode), id, value);
    // The link's input thread hands the message to this thread's queue; the
    // bound (wall time, generous for a loaded machine) only keeps a lost
    // message from hanging the test.
    bool held = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        Pump();
        held = section->GetValue(id) == value;
        if ((held && (!changes || notice.seen)) || std::chrono::steady_clock::now() > end)
            break;
        Sleep(1);
    }
    if (changes)
        section->RemoveSink(&notice);
    return held;
}

std::string PageTestHost::Screenshot(const std::string& name) {
    const std::string path = ::testing::TempDir() + name + ".png";
    return Win32Test::SaveScreenshot(m_hwnd, path) ? path : std::string();
}

} // namespace druve_test
