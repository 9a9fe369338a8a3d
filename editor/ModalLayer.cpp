#include "editor/ModalLayer.h"

#include <vector>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcDrawContext.h"

void ModalLayer::DrawBackground(CHfcDrawContext* context) {
    const int w = GetWidth(), h = GetHeight();
    context->ClearRect(0, 0, w, h);
    context->SetBrushColor(kDimColour);
    context->FillRect(0, 0, w, h);
}

bool ModalLayer::OnLButtonDown(CHfcMouse*, int x, int y, int) {
    // A press inside a child's rectangle that the child did not take is not
    // a press outside the browser.
    std::vector<CHfcControl*> children;
    GetControls(children);
    for (CHfcControl* child : children)
        if (child->GetRect().Contains(x, y))
            return false;
    for (CHfcControl* child : children)
        child->Hide(true);
    SetCloseFlag(true);
    return true;
}
