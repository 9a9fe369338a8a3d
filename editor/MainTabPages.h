// The pages of the five mode tabs, one table per tab in page order. Each row
// names the page's class and the function that makes it.
#pragma once

class CTabPageLayer;

namespace W35807 {
class IRemoteSynth;
} // namespace W35807

struct MainTabPageRow {
    const char* className;
    CTabPageLayer* (*make)(W35807::IRemoteSynth* synth);
};

struct MainTabPageTable {
    const MainTabPageRow* rows;
    int count;
};

// Switch index 0 Combination, 1 SEQ, 2 Program, 3 Global, 4 Favorite; an
// empty table for any other.
MainTabPageTable GetMainTabPages(int switchIndex);
// Makes the page of a row (null for a row without a maker: the tab leaves it out).
CTabPageLayer* MakeMainTabPage(const MainTabPageRow& row, W35807::IRemoteSynth* synth);
