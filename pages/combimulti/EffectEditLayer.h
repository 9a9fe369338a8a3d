// The edit page of one insert or master effect slot. It has no static layout:
// its controls are generated from the parameter table of the effect type the
// slot holds, and thrown away and generated again whenever that type may
// have changed. The effect pages of every mode build one per slot, show it
// in their lower tab bar and mark it when a slot's type changes.
//
// Threads: MarkEffectTypeChanged and OnBrowseStateChanged run on the UI
// thread inside notifications, HandleSectionChanged and Paint on the idle
// thread. The page lock guards the rebuild flag and is held for the whole of
// a paint; the markers take it only to set the flags. A rebuild waits while
// one of the page's controls holds the mouse capture or has its popup open:
// the popup's loop lets go of the UI lock, and the control must outlive it.
#pragma once

#include "base/CHfcCriticalSection.h"
#include "pageframework/EditTabPageLayerBase.h"

class EffectEditLayer : public EditTabPageLayerBase {
public:
    // Effect indexes: 0 to 4 insert effects 1 to 5, 5 and 6 master effects 1
    // and 2.
    static constexpr int kSlotCount = 7;
    static constexpr int kColumnWidth = 196;
    static constexpr int kRowHeight = 20;

    // sectionKind 0 (combination), 2 (program) or 4 (multi).
    EffectEditLayer(W35807::IRemoteSynth* synth, int sectionKind, int effectIndex);
    ~EffectEditLayer() override;

    // Creates the page on "Background_SubTab" at its size (no window yet:
    // the tab control adds it), clears the rebuild flag and registers the
    // page with the effect section. Called once, right after construction.
    bool BuildEffectPage();
    // Asks for a rebuild at the next paint. The argument is not used.
    void MarkEffectTypeChanged(int type);
    // The slot of the sound section of the page's kind; null without one.
    virtual W35807::ISection* GetEffectSection();

    int GetEffectIndex() const { return m_effectIndex; }
    bool IsRebuildPending();
    // How many rebuilds the page has run.
    int GetRebuildCount() const { return m_rebuilds; }

    // The parameter that holds the effect type of a slot of a section kind;
    // -1 for a kind or slot outside the tables.
    static int EffectTypeParamId(int sectionKind, int slot);

    // Close: the page leaves the effect section's sinks, then closes.
    bool OnDestroy() override;
    // Rebuilds first when asked to, then paints as an edit page.
    void Paint() override;
    // At once: the end of a browse preview asks for a rebuild.
    void OnBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    // Queued: a changed effect section asks for a rebuild.
    void HandleSectionChanged(W35807::ISection* section) override;

private:
    void SetRebuild();
    // A child holds the capture or runs its popup.
    bool ControlBusy();
    void Rebuild();
    // False when the slot before this one holds a double-size effect.
    bool SlotHasRoom();
    void AddShown(CHfcControl* control);
    void AddBound(CHfcControl* control, int paramId);

    int m_effectIndex;
    CHfcCriticalSection m_pageLock;
    bool m_rebuild = true;
    int m_rebuilds = 0;
    // The section the page registered itself with directly.
    W35807::ISection* m_sinkSection = nullptr;
};
