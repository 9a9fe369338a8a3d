// The master effect page of Combination and SEQ mode: the "MFX SETUP" pane
// (both effects' on switches and types, the return knobs, the routing
// picture, the chain switch and level, the effects' control channels), a
// picture over it for a double-size MFX1 or a chain, and a lower tab bar
// with one effect edit page per master effect, rebuilt when its type or the
// current sound changes.
//
// The twins differ in section kind (0 combination, 4 multi), ids (SEQ 256
// lower) and page menu. The immediate observer operations run on the UI
// thread, painting on the idle thread; the page takes no lock of its own.
#pragma once

#include <array>
#include <vector>

#include "pageframework/EditTabPageLayerBase.h"

class EffectEditLayer;
class QJControlContainer;

class CombiMultiMasterFXLayer : public EditTabPageLayerBase {
public:
    static constexpr int kEffectCount = 2;

    // Open: the MFX SETUP pane, the tabs, then the tab page's Open.
    bool OnCreate() override;
    bool OnDestroy() override;
    void DrawOverlay(CHfcDrawContext* context) override;
    // At once: both effect pages and the layer are marked; then queued.
    void OnCurrentSoundChanged(W35807::IRemoteSynth* synth, const SoundRef* sound) override;
    // At once: MFX1's type marks both effect pages and the layer, MFX2's its
    // own page, the chain switch the layer; then queued.
    void OnParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    bool OnControlClicked(CHfcControl* control, int x, int y, int modifiers) override;

    // Role -> id of the page's mode: 0, 1 types; 2, 3 on/off; 4, 5 returns;
    // 6 chain; 8 chain level; 9, 10 control channels; 11, 12 the "MFX2" and
    // "Return 2" captions' control ids; -1 otherwise.
    virtual int GetParamId(int role) = 0;

    // "Image_MFX2_Line" for a double-size MFX1, else
    // "Image_MFX_Routing_MFX1ToMFX2" while chained, else null.
    const char* OverlayImageName();
    EffectEditLayer* GetEffectPage(int k) const;

protected:
    CombiMultiMasterFXLayer(W35807::IRemoteSynth* synth, int sectionKind);
    // The menu of the leaves: the write item, copy and swap MFX, the rest.
    static void AppendMenu(std::vector<PageMenuItem>& items, const PageMenuItem& write,
                           bool combination);

private:
    void BuildSetupPane();
    void CreateTabs();
    CHfcControl* Place(QJControlContainer* pane, CHfcControl* control, bool bind);
    void MarkEffectPage(int k);

    std::array<EffectEditLayer*, kEffectCount> m_effects{};
};

class CombiMasterFXLayer : public CombiMultiMasterFXLayer {
public:
    explicit CombiMasterFXLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
};

class MultiMasterFXLayer : public CombiMultiMasterFXLayer {
public:
    explicit MultiMasterFXLayer(W35807::IRemoteSynth* synth);
    int GetParamId(int role) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;
};
