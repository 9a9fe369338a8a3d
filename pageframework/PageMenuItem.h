// One item of the page menu the root screen shows: a command id (-1 is a
// separator), flags and the label.
#pragma once

#include <string>

struct PageMenuItem {
    int commandId = -1;
    int flags = 0;
    std::string label;
};
