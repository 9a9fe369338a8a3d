/*
 * Appends controls to the group in call order, comparing pointers so that a repeated one changes
 * nothing.
 */
#include "controls/QJControlContainer.h"

#include <algorithm>

QJControlContainer::QJControlContainer() = default;
QJControlContainer::~QJControlContainer() = default;

void QJControlContainer::AddControl(CHfcControl* control) {
    if (std::find(controls.begin(), controls.end(), control) == controls.end())
        controls.push_back(control);
}
