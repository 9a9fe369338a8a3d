// A group of controls that a page draws as one pane: its image or fill
// colour, outlined in red while it is selected and framed, under the
// controls. The page fills the fields directly; the layer that owns the
// container deletes it. The controls are not owned.
#pragma once

#include <cstdint>
#include <vector>

#include "hfc/HfcTypes.h"

class CHfcBmp;
class CHfcControl;
class CHfcWindowLayer;

class QJControlContainer {
public:
    static constexpr std::uint32_t kSelectedOutlineColour = 0xFFFF0000u;

    QJControlContainer();
    // Frees the list, not the controls.
    virtual ~QJControlContainer();
    QJControlContainer(const QJControlContainer&) = delete;
    QJControlContainer& operator=(const QJControlContainer&) = delete;

    // Appends the control unless it is in the group already.
    void AddControl(CHfcControl* control);

    std::vector<CHfcControl*> controls;
    CHfcWindowLayer* owner = nullptr;
    std::int32_t id = -1;
    std::int32_t type = -1; // the page's own grouping; -1 none
    HfcRect rect; // x, y, x + width, y + height
    CHfcBmp* background = nullptr;
    std::uint32_t fillColour = 0; // used without a background image
    bool visible = true;
    bool selected = false;
    bool framed = false;
};
