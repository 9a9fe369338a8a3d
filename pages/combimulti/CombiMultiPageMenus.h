// The page-menu lists of the Combination and SEQ edit pages that carry no
// items of their own: writing the sound, files, and transfers of the mode.
#pragma once

#include <vector>

#include "pageframework/PageMenuItem.h"

namespace W35807 {
class IRemoteSynth;
}

// Starts with "Write/Initialize Combination..." when the current combination
// lies in bank 2 (the initializable bank), "Write Combination..." otherwise.
void AppendCombiPageMenu(W35807::IRemoteSynth* synth, std::vector<PageMenuItem>& items);
void AppendMultiPageMenu(std::vector<PageMenuItem>& items);
