// The page menu items the Program play and step sequencer pages offer: the
// write command that suits the current program's bank, the page's own
// commands, then the file and transfer commands every Program page lists.
#pragma once

#include <initializer_list>
#include <vector>

#include "pageframework/PageMenuItem.h"

namespace W35807 {
class IRemoteSynth;
}

namespace prog_menu {

// "Write/Initialize Program..." while the current program is in the user
// bank (4), else "Write Program...", then `own`, then the common tail.
void Append(W35807::IRemoteSynth* synth, std::initializer_list<int> own,
            std::vector<PageMenuItem>& items);

// The label of a command id; empty for a separator or an unknown id.
const char* Label(int id);

} // namespace prog_menu
