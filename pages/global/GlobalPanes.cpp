/*
 * Turns page coordinates and images into containers, labels and bound controls on a page. A
 * container comes first, a creater is then taken from it, and the controls that creater makes go
 * through Adopt or Bind to reach the page. The builder itself keeps only pointers to the page and
 * the two images, so it can be a short-lived local.
 */
#include "pages/global/GlobalPanes.h"

#include "controls/QJControlContainer.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/ImageCache.h"
#include "pageframework/QJSynthLayer.h"

namespace global_panes {

namespace {

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

PaneBuilder::PaneBuilder(QJSynthLayer* page)
    : m_page(page), m_title(Image("Container_Horizontal_1")), m_body(Image("Container_Base")) {}

// The rectangle stores its right and bottom edges, so the size is added to the corner: a body at
// (9, 25) of 398 by 27 ends at (407, 52).
QJControlContainer* PaneBuilder::Container(CHfcBmp* image, int x, int y, int w, int h) const {
    auto* pane = new QJControlContainer();
    pane->owner = m_page;
    pane->background = image;
    pane->rect.Set(x, y, x + w, y + h);
    pane->visible = true;
    pane->selected = false;
    pane->framed = false;
    m_page->AddOwnedChild(pane);
    return pane;
}

QJControlContainer* PaneBuilder::TitleBar(int x, int y, int w, int h, const char* title,
                                          int titleWidth) const {
    QJControlContainer* bar = Container(m_title, x, y, w, h);
    QJControlCreater creater = CreaterFor(bar);
    Label(creater, 5, 5, titleWidth, title, kTitleStyle);
    return bar;
}

QJControlContainer* PaneBuilder::Body(int x, int y, int w, int h) const {
    return Container(m_body, x, y, w, h);
}

QJControlCreater PaneBuilder::CreaterFor(const QJControlContainer* container) const {
    return QJControlCreater(container->background, container->rect.left, container->rect.top);
}

CHfcControl* PaneBuilder::Adopt(CHfcControl* control) const {
    if (!control)
        return nullptr;
    m_page->AddControl(control, false);
    control->Show(false);
    control->SetListener(m_page);
    return control;
}

// The binding must exist before the forced refresh, because the refresh shows the parameter the
// control is bound to. A control the creater could not make comes back as null and is never bound.
CHfcControl* PaneBuilder::Bind(CHfcControl* control, int kind, int id) const {
    if (!Adopt(control))
        return nullptr;
    m_page->BindControl(control, kind, id);
    m_page->UpdateBoundControl(control, true);
    return control;
}

QJStaticText* PaneBuilder::Label(QJControlCreater& creater, int x, int y, int w, const char* text,
                                 int style, int id) const {
    QJStaticText* label = creater.CreateLabel(x, y, text, w, kRowHeight, style, QJStaticText::kLeft,
                                              QJStaticText::kMiddle, id);
    Adopt(label);
    return label;
}

} // namespace global_panes
