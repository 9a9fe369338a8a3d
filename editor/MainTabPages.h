// The pages of the five mode tabs, one table per tab in page order. Each row
// names the page's class and the function that makes it; a row without a
// function keeps its index with a blank page of that name (not an edit page:
// no menu, no MIDI). A page class joins its tab by filling its row.
#pragma once

class CTabPageLayer;

namespace W35807 {
class IRemoteSynth;
} // namespace W35807

struct MainTabPageRow {
    const char* className;
    CTabPageLayer* (*make)(W35807::IRemoteSynth* synth); // null: a blank page
};

struct MainTabPageTable {
    const MainTabPageRow* rows;
    int count;
};

// Switch index 0 Combination, 1 SEQ, 2 Program, 3 Global, 4 Favorite; an
// empty table for any other.
MainTabPageTable GetMainTabPages(int switchIndex);
// Makes the page of a row: the class's own page or the blank one.
CTabPageLayer* MakeMainTabPage(const MainTabPageRow& row, W35807::IRemoteSynth* synth);
