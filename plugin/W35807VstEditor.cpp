#include "plugin/W35807VstEditor.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>

#include "base/CHfcUiLock.h"
#include "base/HfcMessageBox.h"
#include "editor/BackgroundLayer.h"
#include "editor/CParamListener.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcWindowLayer.h"
#include "hfc/HfcOle.h"
#include "hfc/ImageCache.h"
#include "pageframework/IMIDIReceiver.h"
#include "pageframework/QJLayerBase.h"
#include "vst2/AudioEffectX.h"
#include "win32/Win32Kernel.h"

W35807VstEditor::W35807VstEditor(AudioEffectX* plugin, W35807::IRemoteSynth* synth)
    : CHfcVstEditor(plugin), m_plugin(plugin), m_synth(synth), m_lastIdleMs(timeGetTime()) {}

W35807VstEditor::~W35807VstEditor() {
    // Deleted without the final release (an initialization that failed
    // later): nothing may stay registered or running.
    FinalRelease();
}

bool W35807VstEditor::Initialize() {
    // Files dropped on the window come through OLE.
    m_oleInitialized = HfcOleInit();
    SetPaintMode(1);
    int width = 0, height = 0;
    GetSize(&width, &height);
    HfcRect bounds;
    bounds.Set(0, 0, width, height);
    SetBounds(bounds);
    m_fifo.reset(new (std::nothrow) CMidiFifo(kFifoSize));
    if (m_synth)
        m_registered = m_synth->AddSink(this);
    if (m_plugin) {
        m_plugin->setEditor(this);
        char product[kVstMaxProductStrLen + 1] = {};
        if (m_plugin->getProductString(product))
            SetEditorTitle(product);
    }
    return true;
}

void W35807VstEditor::AttachSynth(W35807::IRemoteSynth* synth) {
    if (m_synth || !synth)
        return;
    m_synth = synth;
    m_registered = m_synth->AddSink(this);
}

void W35807VstEditor::GetSize(int* width, int* height) {
    // Read from the image's header: the plug-in is made (and a host asks the
    // size) long before the background is drawn.
    ImageCache* cache = GetImageCache();
    if (!cache || !cache->GetImageSize(kBackgroundImage, width, height))
        *width = *height = 0;
}

std::string W35807VstEditor::GetAppTitle() {
    return GetEditorTitle();
}

bool W35807VstEditor::PushMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    CMidiFifo* fifo = m_fifo.get();
    return fifo && fifo->Push(status, data1, data2, 0);
}

void W35807VstEditor::FinalRelease() {
    close();
    if (m_synth && m_registered)
        m_synth->RemoveSink(this);
    m_registered = false;
    m_fifo.reset();
    if (m_oleInitialized)
        HfcOleUninit();
    m_oleInitialized = false;
}

namespace {
// The large skin images that the root screen and the first page of any mode
// draw, largest decode first: together they are most of a first picture's
// decoding, and they decode beside the building of the pages. The images of
// pages not yet shown still decode when first drawn.
constexpr const char* kFirstPictureImages[] = {
    "Background_MainTab_Large", "Background_Base",        "ControllerKeyboard",
    "Container_Base",           "Container_Horizontal_1", "Knob_RealTimeKnob",
    "Container_SubTab_Base",    "Background_SubTab",      "ControllerWheel",
};
constexpr int kPrefetchThreads = 2;
} // namespace

bool W35807VstEditor::open(void* parent) {
    m_prefetch.Start(kFirstPictureImages, std::size(kFirstPictureImages), kPrefetchThreads);
    return CHfcVstEditor::open(parent);
}

void W35807VstEditor::close() {
    CHfcVstEditor::close();
    m_prefetch.Wait();
}

bool W35807VstEditor::setKnobMode(std::int32_t) {
    return false;
}

CHfcWindowLayer* W35807VstEditor::MakeRootScreen() {
    return new (std::nothrow) BackgroundLayer(m_plugin, m_synth);
}

bool W35807VstEditor::CreateRootLayer() {
    if (!CHfcVstEditor::CreateRootLayer())
        return true; // no composition layer: the window stays empty
    CHfcWindowLayer* screen = MakeRootScreen();
    if (!screen)
        return true;
    int width = 0, height = 0;
    GetSize(&width, &height);
    HfcRect all;
    all.Set(0, 0, width, height);
    AddDirtyRect(&all);
    auto* root = dynamic_cast<BackgroundLayer*>(screen);
    // Nothing reaches the screen while it is built: the first idle step puts
    // the whole picture down at once.
    HoldRepaints(true);
    const bool created = root ? root->CreateLayer(this) : screen->Create(0, 0, width, height, this);
    HoldRepaints(false);
    if (!created) {
        RemoveLayer(screen, false);
        delete screen;
        return true;
    }
    m_rootScreen = screen;
    if (auto* listener = dynamic_cast<CParamListener*>(screen))
        m_paramListeners.push_back(listener);
    // Painted by the next idle step.
    screen->Show(false);
    if (auto* layer = dynamic_cast<QJLayerBase*>(screen))
        layer->SetDirty(true);
    return true;
}

void W35807VstEditor::DestroyAllLayers() {
    CHfcUiLock ui;
    if (CHfcWindowLayer* screen = m_rootScreen) {
        m_rootScreen = nullptr;
        if (auto* listener = dynamic_cast<CParamListener*>(screen))
            m_paramListeners.erase(
                std::remove(m_paramListeners.begin(), m_paramListeners.end(), listener),
                m_paramListeners.end());
        RemoveLayer(screen, false);
        screen->Destroy();
        delete screen;
    }
    // Every other listed layer; the composition layer is left to the
    // window's own teardown below.
    for (int i = 0; i < GetLayerCount();) {
        CHfcWindowLayer* layer = GetLayer(i);
        if (layer == GetRootLayer()) {
            ++i;
            continue;
        }
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
    }
    RemoveAllLayers(false);
    CHfcVstEditor::DestroyAllLayers();
}

void W35807VstEditor::OnIdle() {
    // The messages queued when the step starts, in their order; without a
    // screen that takes them they are dropped.
    if (CMidiFifo* fifo = m_fifo.get()) {
        auto* receiver = dynamic_cast<IMIDIReceiver*>(m_rootScreen);
        const std::uint32_t n = fifo->Count();
        for (std::uint32_t i = 0; i < n; ++i) {
            MidiFifoEvent e;
            if (!fifo->Pop(&e))
                break;
            if (receiver)
                receiver->OnMIDIMessage(e.status, e.data1, e.data2);
        }
    }
    // Every visible page layer works off its queue and repaints when dirty.
    const DWORD now = timeGetTime();
    const int elapsed = static_cast<int>(now - m_lastIdleMs);
    for (int i = 0; i < GetLayerCount(); ++i) {
        CHfcWindowLayer* layer = GetLayer(i);
        if (layer != GetRootLayer() && layer->IsVisible())
            if (auto* page = dynamic_cast<QJLayerBase*>(layer))
                page->Tick(elapsed);
    }
    m_lastIdleMs = now;
    FlushDirtyRects();
}
