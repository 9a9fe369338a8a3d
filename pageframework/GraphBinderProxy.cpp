#include "pageframework/GraphBinderProxy.h"

#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/QJControlCreater.h"
#include "pageframework/QJSynthLayer.h"

CHfcControl* MakeGraphBinderProxy(QJSynthLayer* page, int paramId, int subId, int x, int y,
                                  int minimum, int maximum, int kind) {
    if (!page || paramId == -1)
        return nullptr;
    QJControlCreater creater(page->GetBackgroundImage(), 0, 0);
    CQWCtrlHorizontalValueBar* proxy =
        creater.CreateValueBar96(0, 0, minimum, maximum, 0, paramId, false);
    if (!proxy)
        return nullptr;
    // Off the page and without size: even a refresh that shows it draws
    // nothing a user could see or click.
    proxy->Create(x, y, 0, 0, paramId);
    proxy->SetTag(subId);
    proxy->SetMin(minimum);
    proxy->SetMax(maximum);
    proxy->Enable(false);
    proxy->Hide(false);
    page->AddControl(proxy, false);
    page->BindControl(proxy, kind == -1 ? page->GetSectionKind() : kind, paramId);
    page->UpdateBoundControl(proxy, true);
    return proxy;
}
