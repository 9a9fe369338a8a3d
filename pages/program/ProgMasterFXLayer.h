// The Program-mode page of the two master effects: the "MFX SETUP" pane (the
// two effects' on switches and selectors, the return knobs, the routing
// picture and the chain settings), a picture drawn over it that shows a
// double-size MFX1 taking MFX2's place or the two effects chained, and a
// lower tab bar with one effect edit page per master effect.
//
// Binds to the program section (kind 2). The immediate observer operations
// run on the UI thread, painting on the idle thread; the page takes no lock
// of its own.
#pragma once

#include <array>
#include <vector>

#include "pageframework/EditTabPageLayerBase.h"

class EffectEditLayer;
class QJControlContainer;

class ProgMasterFXLayer : public EditTabPageLayerBase {
public:
    static constexpr int kEffectCount = 2;

    explicit ProgMasterFXLayer(W35807::IRemoteSynth* synth);

    // Open: the MFX SETUP pane, the lower tab bar, then the tab page's Open.
    bool OnCreate() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    // Close: forgets the effect pages it is about to lose, then closes as a
    // tab page.
    bool OnDestroy() override;

    // At once: both effect pages are marked, then the event is queued.
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    // At once: the marks a type or chain change calls for, then the event is
    // queued.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;

    // The picture the overlay draws now: "Image_MFX2_Line" for a double-size
    // MFX1, else "Image_MFX_Routing_MFX1ToMFX2" while chained, else null.
    const char* OverlayImageName();
    // Effect page k (MFX1, MFX2); null before the tabs exist.
    EffectEditLayer* GetEffectPage(int k) const;

private:
    void BuildSetupPane();
    void CreateTabs();
    CHfcControl* Place(QJControlContainer* pane, CHfcControl* control, bool bind);
    void MarkEffectPage(int k);

    std::array<EffectEditLayer*, kEffectCount> m_effects{};
};
