/*
 * Builds the list of page menu entries as command ids paired with display texts. Append picks the
 * write command from the current sound's bank, then runs the page's own ids and the shared tail
 * through Item, which asks Label for each text. The caller's list is only added to, so entries
 * already in it stay in front.
 */
#include "pages/program/ProgPageMenu.h"

#include "model/SoundRef.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace prog_menu {
namespace {

struct Entry {
    int id;
    const char* label;
};

constexpr Entry kLabels[] = {
    {1000, "Write Program..."},
    {1001, "Write/Initialize Program..."},
    {1002, "Copy Oscillator..."},
    {1003, "Swap Oscillator..."},
    {1008, "Load..."},
    {1009, "Save..."},
    {1010, "Import..."},
    {1011, "Export..."},
    {1012, "Receive All..."},
    {1013, "Transmit All..."},
    {1014, "Receive All Prog..."},
    {1015, "Transmit All Prog..."},
    {1016, "Receive Current Prog..."},
    {1017, "Transmit Current Prog..."},
    {1018, "Receive Current Prog Bank..."},
    {1019, "Transmit Current Prog Bank..."},
    {1039, "Copy Arpeggiator..."},
    {1041, "Copy Step Seq..."},
};

// A -1 has no entry in kLabels, so it becomes an item with an empty label: a separator.
constexpr int kTail[] = {-1,   1008, 1009, -1,   1010, 1011, -1,  1012,
                         1013, 1014, 1015, 1018, 1019, 1016, 1017};

constexpr int kUserBank = 4;

PageMenuItem Item(int id) {
    PageMenuItem item;
    item.commandId = id;
    item.label = Label(id);
    return item;
}

} // namespace

const char* Label(int id) {
    for (const Entry& e : kLabels)
        if (e.id == id)
            return e.label;
    return "";
}

void Append(W35807::IRemoteSynth* synth, std::initializer_list<int> own,
            std::vector<PageMenuItem>& items) {
    SoundRef current{};
    // Without a synth or a current sound this stays false, and the plain write command is offered.
    const bool user = synth && synth->GetCurrentSound(&current) && current.bank == kUserBank;
    items.push_back(Item(user ? 1001 : 1000));
    for (int id : own)
        items.push_back(Item(id));
    for (int id : kTail)
        items.push_back(Item(id));
}

} // namespace prog_menu
