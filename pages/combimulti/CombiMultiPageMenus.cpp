/*
 * Fills the page menus of the Combination and SEQ edit pages from constant tables. Both functions
 * append to the caller's list in table order and leave earlier entries alone. The Combination menu
 * first chooses its write item by the current sound's bank and then adds a fixed rest, while the
 * SEQ table already contains its write item.
 */
#include "pages/combimulti/CombiMultiPageMenus.h"

#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr int kInitializableCombiBank = 2;

struct Entry {
    int id;
    const char* label;
};

// The table's length is deduced from the array reference, so entries can be added without keeping
// a count. An entry with id -1 gets an empty label whatever the table says.
template <std::size_t N> void Append(std::vector<PageMenuItem>& items, const Entry (&entries)[N]) {
    for (const Entry& e : entries)
        items.push_back({e.id, 0, e.id == -1 ? "" : e.label});
}

constexpr Entry kCombiRest[] = {
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1021, "Receive All Combi..."},
    {1022, "Transmit All Combi..."},
    {1025, "Receive Current Combi Bank..."},
    {1026, "Transmit Current Combi Bank..."},
    {1023, "Receive Current Combi..."},
    {1024, "Transmit Current Combi..."},
};

constexpr Entry kMulti[] = {
    {1038, "Write SEQ..."},
    {-1, ""},
    {1072, "Copy From Song..."},
    {1075, "GM Initialize..."},
    {1020, "Copy From Combination..."},
    {1039, "Copy Arpeggiator..."},
    {-1, ""},
    {1008, "Load..."},
    {1009, "Save..."},
    {-1, ""},
    {1010, "Import..."},
    {1011, "Export..."},
    {-1, ""},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1027, "Receive All SEQ..."},
    {1028, "Transmit All SEQ..."},
    {1029, "Receive 1 SEQ..."},
    {1030, "Transmit 1 SEQ..."},
};

} // namespace

void AppendCombiPageMenu(W35807::IRemoteSynth* synth, std::vector<PageMenuItem>& items) {
    SoundRef current = kNoSoundRef;
    if (synth)
        synth->GetCurrentSound(&current);
    // The write item must stay the first one appended: the Combination play page calls this with
    // an empty list and keeps only the front entry.
    if (current.bank == kInitializableCombiBank)
        items.push_back({1032, 0, "Write/Initialize Combination..."});
    else
        items.push_back({1031, 0, "Write Combination..."});
    Append(items, kCombiRest);
}

void AppendMultiPageMenu(std::vector<PageMenuItem>& items) {
    Append(items, kMulti);
}
