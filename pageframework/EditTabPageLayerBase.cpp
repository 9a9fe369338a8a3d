/*
 * Builds the lower tab bar of a mode page, paints the page in layers, refreshes its controls after
 * a data change and routes selector clicks to the root screen. Both public tab bar creators go
 * through one builder, which replaces an earlier bar and stores the new one in the own tab control
 * inherited from the base page. Painting takes a fixed order, because later layers cover earlier
 * ones.
 */
#include "pageframework/EditTabPageLayerBase.h"

#include <typeinfo>

#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJSoundSelector.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "pageframework/IRootScreen.h"

// Fills one description for both bar variants and hands it to a new tab control. It returns true
// in all cases, so the result does not tell whether the image was found.
bool EditTabPageLayerBase::MakeTabBar(const char* tabImageName, int x, int y, int tabWidth,
                                      int tabHeight, int gap, bool frames, int tabCount,
                                      int maxWidth) {
    ImageCache* cache = GetImageCache();
    CHfcBmp* image = cache && tabImageName ? cache->GetImage(tabImageName) : nullptr;
    TabBarDescription d;
    d.x = x;
    d.y = y;
    // The framed variant passes width 0 even when it has an image; the plain one takes the image's
    // full width.
    d.width = image && !frames ? image->Width() : 0;
    // The bar is half as high as its image: an image 68 high gives a bar of 34.
    d.height = image ? image->Height() / 2 : 0;
    d.tabWidth = tabWidth;
    d.tabHeight = tabHeight;
    d.gap = gap;
    d.firstExtra = 2;
    d.lastExtra = 4;
    d.tabImage = image;
    // The bar gets the page's background together with its own position in it, so the background
    // has to be set before the bar is made.
    d.background = GetBackgroundImage();
    d.bgX = x;
    d.bgY = y;
    d.paging = frames;
    d.perGroup = tabCount;
    d.maxWidth = maxWidth;
    // The old bar leaves the page's control list before it is deleted, or the list would keep a
    // dangling pointer.
    if (m_ownTab) {
        RemoveControl(m_ownTab, false);
        m_ownTab->Destroy();
        delete m_ownTab;
    }
    m_ownTab = new CTabControl();
    // A missing image leaves the bar without image and size; the page
    // still gets it, so that its tab pages have a holder.
    m_ownTab->Setup(&d, -1, 0);
    // The bar joins the page hidden and disabled; nothing in this function turns it on.
    m_ownTab->Show(false);
    m_ownTab->SetListener(this);
    m_ownTab->Enable(false);
    AddControl(m_ownTab, false);
    return true;
}

bool EditTabPageLayerBase::CreateTabBar(const char* tabImageName, int y, int tabWidth) {
    return MakeTabBar(tabImageName, kTabX, y, tabWidth, kTabHeight, kTabGap, false, 0, 0);
}

bool EditTabPageLayerBase::CreateTabBar2(const char* tabImageName, int y, int tabWidth,
                                         int tabCount) {
    return MakeTabBar(tabImageName, kTab2X, y, tabWidth, kTab2Height, kTab2Gap, true, tabCount,
                      kTab2MaxWidth);
}

void EditTabPageLayerBase::Paint() {
    if (!IsVisible())
        return;
    CHfcDrawContext* context = GetOffscreen();
    if (!context)
        return;
    DrawBackground(context);
    for (QJControlContainer* pane : GetOwnedChildren()) {
        // A pane without an owner has no surface to draw on, so it is skipped like a hidden one.
        if (!pane || !pane->owner || !pane->visible)
            continue;
        // A pane is drawn into its owner's offscreen context, which need not be the one this page
        // fetched above.
        CHfcDrawContext* target = pane->owner->GetOffscreen();
        if (!target)
            continue;
        const HfcRect& r = pane->rect;
        // An image takes precedence over a fill, and a fill colour of 0 means no fill.
        if (pane->background) {
            target->DrawBmp(r.left, r.top, r.Width(), r.Height(), pane->background, 0, 0);
        } else if (pane->fillColour != 0) {
            target->SetBrushColor(pane->fillColour);
            target->FillRect(r.left, r.top, r.Width(), r.Height());
        }
        if (pane->framed && pane->selected) {
            target->SetPenColor(QJControlContainer::kSelectedOutlineColour);
            target->DrawRect(r.left, r.top, r.Width(), r.Height());
        }
    }
    PaintOverlayAndChildren(context);
}

void EditTabPageLayerBase::OnDataChanged(W35807::IRemoteSynth*, std::int32_t, const SoundRef*) {
    // A transfer, write or load replaced what every control shows: refresh
    // the whole page now rather than through the queue.
    std::vector<CHfcControl*> children;
    GetControls(children);
    for (CHfcControl* child : children)
        UpdateBoundControl(child, true);
}

// Looks first at the layer holding this page's tab control. If that is another mode page, the
// search goes up exactly one more level; deeper nesting gives null.
IRootScreen* EditTabPageLayerBase::FindRootScreen() {
    CHfcWindowLayer* holder = HolderOf(GetParentTabControl());
    if (auto* root = dynamic_cast<IRootScreen*>(holder))
        return root;
    auto* modePage = dynamic_cast<EditTabPageLayerBase*>(holder);
    return modePage ? dynamic_cast<IRootScreen*>(HolderOf(modePage->GetParentTabControl()))
                    : nullptr;
}

bool EditTabPageLayerBase::OnControlClicked(CHfcControl* control, int x, int y, int modifiers) {
    // The typeid test matches the exact class, so a class derived from QJSoundSelector takes the
    // base path. The null test must come first, because the control is dereferenced for its type.
    if (!control || typeid(*control) != typeid(QJSoundSelector))
        return CTabPageLayer::OnControlClicked(control, x, y, modifiers);
    return RequestBrowser(FindRootScreen(), control);
}
