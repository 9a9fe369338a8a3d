// How a test reaches a mode and a page of the editor as a user does: by a
// click on the mode switch or the page tab (after the tab strip's arrow when
// the tab lies in another group), and when what was clicked shows. The test
// gives its own click: on the memory display or through the X server.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/CHfcUiLock.h"
#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "editor/BackgroundLayer.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "pages/global/GlobalPageLayerBase.h"

namespace druve_test {

// Clicks at (x, y) until done answers true (a few times at most).
using ClickUntil = std::function<bool(int x, int y, const std::function<bool()>& done)>;

// A click on a mode switch; true once its mode's tab shows.
inline bool ChooseMode(BackgroundLayer* root, int index, const ClickUntil& clickUntil) {
    HfcRect r;
    {
        CHfcUiLock ui;
        r = root->GetModeSwitch(index)->GetRect();
    }
    return clickUntil((r.left + r.right) / 2, (r.top + r.bottom) / 2, [&] {
        CHfcUiLock ui;
        CTabControl* tab = root->GetModeTab(index);
        return !root->IsModeSyncPending() && root->GetCurrentModeSwitchIndex() == index && tab &&
               tab->IsVisible() && tab->GetCurrentPage();
    });
}

// Clicks on a mode tab's page tab, after its strip's arrow when the tab lies
// in another group; true once the page shows.
inline bool ChoosePage(BackgroundLayer* root, int mode, int index, const ClickUntil& clickUntil) {
    for (int guard = 0; guard < 8; ++guard) {
        int x = 0, y = 0, group = 0;
        bool onTab = false;
        {
            CHfcUiLock ui;
            CTabControl* tab = root->GetModeTab(mode);
            const int per = tab->IsPaging() ? tab->GetPerGroup() : tab->GetPageCount();
            const int first = tab->IsPaging() ? tab->GetGroup() * per : 0;
            const HfcRect& r = tab->GetRect();
            group = tab->GetGroup();
            HfcRect arrow;
            if (index >= first && index < first + per) {
                const int w = tab->GetTabWidth();
                x = r.left + (index - first) * (w + tab->GetGap()) + w / 2;
                y = r.top + tab->GetTabHeight() / 2;
                onTab = true;
            } else if (tab->GetRightArrowBox(arrow)) {
                x = (arrow.left + arrow.right) / 2;
                y = (arrow.top + arrow.bottom) / 2;
            } else {
                return false;
            }
        }
        if (onTab)
            return clickUntil(x, y, [&] {
                CHfcUiLock ui;
                CTabControl* tab = root->GetModeTab(mode);
                return tab->GetCurrent() == index && tab->GetPrevious() == -1 &&
                       tab->GetCurrentPage()->GetTabPageLayer()->IsVisible();
            });
        clickUntil(x, y, [&] {
            CHfcUiLock ui;
            return root->GetModeTab(mode)->GetGroup() != group;
        });
    }
    return false;
}

// The index of the first page of a mode tab with the global dump button; -1:
// none.
inline int FirstDumpPage(BackgroundLayer* root, int mode) {
    CHfcUiLock ui;
    CTabControl* tab = root->GetModeTab(mode);
    for (int i = 0; i < tab->GetPageCount(); ++i) {
        auto* layer = dynamic_cast<GlobalPageLayerBase*>(tab->GetPage(i)->GetTabPageLayer());
        if (layer && layer->HasDumpSwitch())
            return i;
    }
    return -1;
}

// The global data blocks among the messages an instrument received (dump
// function, kind 3).
inline int GlobalDumps(const std::vector<std::vector<std::uint8_t>>& received) {
    int n = 0;
    for (const auto& m : received)
        if (m.size() > 8 && m[0] == 0xF0 && m[6] == 0x73 && m[7] == 0x03)
            ++n;
    return n;
}

} // namespace druve_test
