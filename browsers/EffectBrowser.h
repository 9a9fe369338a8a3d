// The browser that chooses an insert or master effect type, filtered by
// effect category; types the slot cannot take are never listed.
#pragma once

#include "browsers/RedBrowserBase.h"

class QJDropdownList;

class EffectBrowser : public RedBrowserBase {
public:
    EffectBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title)
        : RedBrowserBase(synth, sectionKind, paramId, title, true, false) {}

    bool OnCreate() override;
    void FillList() override;
    QJDropdownList* GetCategoryDropdown() const { return m_dropdown; }

private:
    QJDropdownList* m_dropdown = nullptr;
};
