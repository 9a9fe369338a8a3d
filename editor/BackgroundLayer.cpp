#include "editor/BackgroundLayer.h"

#include <algorithm>

#include "browsers/BlueBrowserData.h"
#include "controls/CTabControl.h"
#include "editor/IEditorMidiOut.h"
#include "editor/MainScreenControlId.h"
#include "editor/ModalLayer.h"
#include "editor/TempoLedTimer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlWheel.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcVstEditor.h"
#include "hfc/CHfcWindow.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/CTabPageLayer.h"
#include "vst2/AudioEffectX.h"

namespace {

// Held for the length of a scope.
class Section {
public:
    explicit Section(CHfcCriticalSection& cs) : m_cs(cs) { m_cs.Enter(); }
    ~Section() { m_cs.Leave(); }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

private:
    CHfcCriticalSection& m_cs;
};

} // namespace

BackgroundLayer::BackgroundLayer(AudioEffectX* plugin, W35807::IRemoteSynth* synth)
    : QJSynthLayer(synth), m_plugin(plugin) {}

BackgroundLayer::~BackgroundLayer() {
    // The close runs here, while the layer is still a root layer: the base
    // destructors would only run their own.
    Destroy();
    Section lock(m_requestLock);
    m_requests.clear();
}

CHfcBmp* GetBackgroundBaseImage() {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(BackgroundLayer::kBackgroundImage) : nullptr;
}

bool BackgroundLayer::CreateLayer(CHfcWindow* window) {
    int width = 0, height = 0;
    ImageCache* cache = GetImageCache();
    if (!cache || !cache->GetImageSize(kBackgroundImage, &width, &height))
        return false;
    return Create(0, 0, width, height, window);
}

// ---- requests -----------------------------------------------------------------------------

void BackgroundLayer::PostRequest(int code, int first, int second, int third) {
    BackgroundLayerRequest request;
    request.code = code;
    request.first = first;
    request.second = second;
    request.third = third;
    {
        Section lock(m_requestLock);
        m_requests.push_back(request);
    }
    CHfcVstEditor::WakeIdleThreads();
}

void BackgroundLayer::PostRedBrowserRequest(int browserType, int sectionKind, int paramId) {
    PostRequest(kRequestRedBrowser, browserType, sectionKind, paramId);
}

void BackgroundLayer::PostParamBrowserRequest(int browserType, int sectionKind, int paramId) {
    PostRequest(kRequestParamBrowser, browserType, sectionKind, paramId);
}

void BackgroundLayer::PostWriteBrowserRequest() {
    PostRequest(kRequestWriteBrowser, 0, 0, 0);
}

void BackgroundLayer::PostBigBrowserRequest(int category) {
    PostRequest(kRequestBigBrowser, category, 0, 0);
}

std::size_t BackgroundLayer::PendingRequests() const {
    Section lock(m_requestLock);
    return m_requests.size();
}

void BackgroundLayer::RunRequest(const BackgroundLayerRequest& r) {
    switch (r.code) {
    case kRequestAboutBox:
        OpenAboutBox();
        break;
    case kRequestRedBrowser:
        OpenRedBrowser(r.first, r.second, r.third);
        break;
    case kRequestWriteBrowser:
        OpenWriteBrowser();
        break;
    case kRequestParamBrowser:
        OpenParamBrowser(r.first, r.second, r.third);
        break;
    case kRequestBigBrowser:
        OpenBigBrowser(r.first);
        break;
    default: // dropped
        break;
    }
}

// ---- opening and closing ------------------------------------------------------------------

void BackgroundLayer::WatchSection(W35807::ISection* section) {
    if (!section || std::find(m_watched.begin(), m_watched.end(), section) != m_watched.end())
        return;
    if (section->AddSink(static_cast<W35807::ISectionSink*>(this)))
        m_watched.push_back(section);
}

bool BackgroundLayer::OnCreate() {
    m_modal = nullptr;
    m_about = nullptr;
    m_modeSync = false;
    m_viewRefresh = false;
    m_categoryNamePressMs = -1;
    m_pendingPage = -1;
    SetBackgroundImage(GetBackgroundBaseImage());

    // The controls, in the order of the child list.
    RefreshScreenParts();
    CreateMainTabs();
    CreateBrowserButton();
    CreatePageMenuButton();
    CreateKeyboard();
    CreateWheel();
    CreateLogo();
    CreateCategoryKnob();

    W35807::IRemoteSynth* synth = GetSynth();
    if (synth) {
        synth->AddSink(static_cast<W35807::IRemoteSynthSink*>(this));
        // Every value change of these sections reaches the layer's queue.
        static const int kSoundKinds[] = {2, 3, 0, 1, 4};
        for (int kind : kSoundKinds)
            WatchSection(synth->GetSoundSection(kind));
        WatchSection(synth->GetRTCSection());
        WatchSection(synth->GetGlobalSection());
        auto sub = [&](int kind, int id) {
            W35807::ISoundSection* sound = synth->GetSoundSection(kind);
            W35807::ISection* found = nullptr;
            if (sound)
                sound->FindSubSection(id, &found);
            WatchSection(found);
        };
        sub(3, 0);
        for (int t = 0; t < 16; ++t)
            sub(0, 0x900 + 0x100 * t); // the timbres
        for (int t = 0; t < 16; ++t)
            sub(4, 0x800 + 0x100 * t); // the tracks
    }
    m_modeSync = true; // the first idle step follows the instrument's mode
    UpdateConnectionIndicator();
    SetDirty(true);
    m_open = true;
    // Registers once more; the synthesizer refuses the duplicate.
    return QJSynthLayer::OnCreate();
}

void BackgroundLayer::RemoveLayerFromWindow(QJLayerBase* layer) {
    if (CHfcWindow* window = GetWindow())
        window->RemoveLayer(layer, false);
    layer->Destroy();
    delete layer;
}

bool BackgroundLayer::OnDestroy() {
    if (!m_open)
        return QJSynthLayer::OnDestroy();
    m_open = false;
    QJSynthLayer::OnDestroy();
    if (W35807::IRemoteSynth* synth = GetSynth()) {
        synth->RemoveSink(static_cast<W35807::IRemoteSynthSink*>(this));
        for (W35807::ISection* section : m_watched)
            section->RemoveSink(static_cast<W35807::ISectionSink*>(this));
    }
    m_watched.clear();
    // A browser still open is closed as its pages expect; the big browser's
    // state leaves the synthesizer's observers with the screen.
    BackgroundLayer::CloseBrowser();
    if (BlueBrowserData* data = m_blueData) {
        if (m_blueDataRegistered && GetSynth())
            GetSynth()->RemoveSink(static_cast<W35807::IRemoteSynthSink*>(data));
        m_blueDataRegistered = false;
        m_blueData = nullptr;
        delete data;
    }
    // A modal layer or about box still open goes with the screen.
    if (ModalLayer* modal = m_modal) {
        m_modal = nullptr;
        RemoveLayerFromWindow(modal);
    }
    if (QJLayerBase* about = m_about) {
        m_about = nullptr;
        RemoveLayerFromWindow(about);
    }
    m_bigBrowserOpen = false;
    // The LED timer's thread may touch the LED: it stops before the LED goes.
    if (TempoLedTimer* timer = m_tempoLedTimer) {
        m_tempoLedTimer = nullptr;
        timer->Stop();
        delete timer;
    }
    DestroyMainTabs();
    m_receivers.clear();
    m_timbreGroupPages.clear();
    QJLayerBase::RemoveAllControls(true);
    std::fill(std::begin(m_modeTabs), std::end(m_modeTabs), nullptr);
    std::fill(std::begin(m_modeSwitches), std::end(m_modeSwitches), nullptr);
    std::fill(std::begin(m_categorySwitches), std::end(m_categorySwitches), nullptr);
    m_rtA = m_rtB = m_tempoLed = m_timbreGroupSwitch = nullptr;
    m_tempoKnob = nullptr;
    m_keyboard = nullptr;
    m_pitchWheel = m_modWheel = nullptr;
    return true;
}

// ---- the idle step ------------------------------------------------------------------------

void BackgroundLayer::Idle(int elapsedMs) {
    // The screen's own clock runs with the idle steps' elapsed times.
    if (elapsedMs > 0)
        m_idleClockMs += elapsedMs;
    // 1. The queued notifications.
    QJSynthLayer::Idle(elapsedMs);

    // 2. One request per step, run after the lock is released.
    bool have = false;
    BackgroundLayerRequest request;
    {
        Section lock(m_requestLock);
        if (!m_requests.empty()) {
            request = m_requests.front();
            m_requests.pop_front();
            have = true;
        }
    }
    if (have)
        RunRequest(request);

    // 3. The screen follows the instrument's mode.
    if (m_modeSync) {
        m_modeSync = false;
        SyncToSynthMode();
    }

    // Tab switches asked for without a refresh, and the tempo LED's blink.
    RefreshPendingTabSwitches();
    ApplyTempoLed();

    // 4. The big browser's state works off its notifications; its views are
    // refreshed with it.
    if (m_blueData)
        m_blueData->ProcessEvents();
    if (m_viewRefresh)
        m_viewRefresh = false;

    // 5. A closed about box goes.
    if (m_about) {
        auto* host = dynamic_cast<IModalHost*>(m_about);
        if (host && host->GetCloseFlag()) {
            QJLayerBase* about = m_about;
            m_about = nullptr;
            RemoveLayerFromWindow(about);
            SetDirty(true);
        }
    }

    // 6. A closed browser goes, but not while the big browser is inside the
    // handling of a press: it closes at a later step.
    if (m_modal && m_modal->GetCloseFlag()) {
        CTabPageLayer* page = m_modal->GetHostedPage();
        if (m_bigBrowserOpen && page && page->IsDispatchBusy())
            return;
        CloseBrowser();
        m_bigBrowserOpen = false;
    }

    // 7. The controls' own animation.
    std::vector<CHfcControl*> children;
    GetControls(children);
    for (CHfcControl* child : children)
        if (child->GetLayer())
            child->Update(false, false);

    // 8. The category name button shows pressed for a moment only; 0 also
    // ends its pressed look.
    if (m_categoryNamePressMs >= 0 &&
        m_idleClockMs - m_categoryNamePressMs > kCategoryNamePressMs) {
        if (CHfcControl* button = FindControl(kIdCategoryName, 0))
            static_cast<CHfcCtrlSwitch*>(button)->SetValue(0, true);
        m_categoryNamePressMs = -1;
        m_viewRefresh = true;
    }
}

void BackgroundLayer::AdoptModalLayer(ModalLayer* modal, bool bigBrowser) {
    m_modal = modal;
    m_bigBrowserOpen = bigBrowser;
}

void BackgroundLayer::AdoptAboutLayer(QJLayerBase* about) {
    m_about = about;
}

// ---- painting and input -------------------------------------------------------------------

void BackgroundLayer::Paint() {
    if (!IsVisible())
        return;
    CHfcDrawContext* context = GetOffscreen();
    if (!context)
        return;
    // The background in its own size, then the panes (none of the screen's
    // own yet), then every control in list order.
    context->ClearRect(0, 0, GetWidth(), GetHeight());
    if (CHfcBmp* background = GetBackgroundImage())
        context->DrawBmp(0, 0, background->Width(), background->Height(), background, 0, 0);
    PaintOverlayAndChildren(context);
}

bool BackgroundLayer::DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) {
    // A press on the screen above the keyboard ends a browser preview,
    // restoring what was there before.
    if (y < kKeyboardTop)
        if (W35807::IRemoteSynth* synth = GetSynth(); synth && synth->IsBrowsing())
            synth->EndBrowse(false);
    return QJSynthLayer::DispatchLButtonDown(m, x, y, mod);
}

// ---- MIDI ---------------------------------------------------------------------------------

void BackgroundLayer::RegisterMIDIReceivers(CHfcWindowLayer* page) {
    auto append = [this](CHfcWindowLayer* layer) {
        auto* receiver = dynamic_cast<IMIDIReceiver*>(layer);
        if (receiver &&
            std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
            m_receivers.push_back(receiver);
    };
    append(page);
    auto* tabPage = dynamic_cast<CTabPageLayer*>(page);
    CTabControl* own = tabPage ? tabPage->GetOwnTabControl() : nullptr;
    if (!own)
        return;
    for (int i = 0; i < own->GetPageCount(); ++i)
        if (ITabPage* sub = own->GetPage(i))
            append(sub->GetTabPageLayer());
}

void BackgroundLayer::AllSoundOff() {
    if (W35807::IRemoteSynth* synth = GetSynth()) {
        for (std::uint8_t channel = 0; channel < 16; ++channel) {
            const std::uint8_t soundOff[3] = {static_cast<std::uint8_t>(0xB0 | channel), 120, 0};
            synth->SendMidi(soundOff, 3);
            const std::uint8_t notesOff[3] = {static_cast<std::uint8_t>(0xB0 | channel), 123, 0};
            synth->SendMidi(notesOff, 3);
        }
    }
    auto* out = dynamic_cast<IEditorMidiOut*>(m_plugin);
    if (!out)
        return;
    for (int note = 0; note < 128; ++note)
        out->SendMidiToSynth(0x80, static_cast<std::uint8_t>(note), 0);
}

// ---- controls -----------------------------------------------------------------------------

void BackgroundLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // Mode and tab changes are ordered by the screen's own UI lock.
    Section lock(m_uiLock);
    const bool pressed = (static_cast<std::uint32_t>(value) & CHfcCtrlSwitch::kPressed) != 0;
    if (control && control->GetId() == kIdCategoryName) {
        // One state only: the button shows its pressed look, through the
        // release, until the idle step lets it go.
        if (pressed)
            m_categoryNamePressMs = m_idleClockMs;
        if (m_categoryNamePressMs >= 0)
            static_cast<CHfcCtrlSwitch*>(control)->SetValue(
                static_cast<int>(CHfcCtrlSwitch::kPressed), true);
        return;
    }
    if (control && control == m_timbreGroupSwitch && pressed) {
        const int group = control->GetMax() - control->GetValue();
        SetTimbreGroup(group == 0 ? 1 : 0);
        return;
    }
    if (control && HandleScreenValue(control, value))
        return;
    QJSynthLayer::OnControlValueChanged(control, value);
}

void BackgroundLayer::UpdateTimbreGroupSwitch() {
    CHfcCtrlSwitch* sw = m_timbreGroupSwitch;
    if (!sw)
        return;
    bool show = false, enable = false;
    CTabControl* seq = GetSequencerTab();
    if (GetSelectedModeSwitch() == 1 && seq) {
        ITabPage* current = seq->GetCurrentPage();
        CHfcWindowLayer* layer = current ? current->GetTabPageLayer() : nullptr;
        auto* page = dynamic_cast<CTabPageLayer*>(layer);
        if (page && page->GetOwnTabControl() && page->GetSectionKind() == 4) {
            show = true;
            enable = PageHasTimbreGroups(layer);
        }
    }
    if (show)
        sw->Show(true);
    else
        sw->Hide(true);
    if (enable)
        sw->Enable(true);
    else
        sw->Disable(true);
}

void BackgroundLayer::SetTimbreGroup(int group) {
    if (m_timbreGroupSwitch)
        m_timbreGroupSwitch->SetValue(m_timbreGroupSwitch->GetMax() - group, true);
    // The pages that show a timbre group would be told here; none registers.
}

std::string BackgroundLayer::GetProductName() {
    char text[kVstMaxProductStrLen + 1] = {};
    if (!m_plugin || !m_plugin->getProductString(text))
        return std::string();
    return text;
}

int BackgroundLayer::GetSelectedModeSwitch() {
    for (int i = 0; i < kModeSwitchCount; ++i)
        if (m_modeSwitches[i] && m_modeSwitches[i]->GetValue() == 1)
            return i;
    return -1;
}

CHfcCtrlSwitch* BackgroundLayer::GetModeSwitch(int index) const {
    return index >= 0 && index < kModeSwitchCount ? m_modeSwitches[index] : nullptr;
}

CHfcCtrlSwitch* BackgroundLayer::GetCategorySwitch(int index) const {
    return index >= 0 && index < kCategoryCount ? m_categorySwitches[index] : nullptr;
}

CTabControl* BackgroundLayer::GetModeTab(int index) const {
    return index >= 0 && index < kModeSwitchCount ? m_modeTabs[index] : nullptr;
}

// ---- what later parts of the screen fill in -----------------------------------------------

