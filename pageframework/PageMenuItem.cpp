/*
 * Holds the fixed list of menu items and answers lookups by position or by command id.
 * FindPageMenuItem does the search, and CopyPageMenuItem builds on it, turning a miss into a blank
 * item. The table is const and stays in place while the library is loaded, so callers may keep
 * pointers to its items but need a copy to change flags. Its labels are std::string objects filled
 * in during static initialization, so static initializers in other files must not read it.
 */
#include "pageframework/PageMenuItem.h"

namespace {

// Every item pages may offer, as the page menu shows it. The ampersands in
// the LFO swaps are literal: the menu doubles them for display.
const PageMenuItem kTable[] = {
    {-1, 0, "Separator"},
    {1000, 0, "Write Program..."},
    {1001, 0, "Write/Initialize Program..."},
    {1002, 0, "Copy Oscillator..."},
    {1003, 0, "Swap Oscillator..."},
    {1004, 0, "Copy EG..."},
    {1005, 0, "Copy LFO..."},
    {1006, 0, "Swap LFO 1&2 of OSC1..."},
    {1007, 0, "Swap LFO 1&2 of OSC2..."},
    {1008, 0, "Load..."},
    {1009, 0, "Save..."},
    {1010, 0, "Import..."},
    {1011, 0, "Export..."},
    {1012, 0, "Receive All..."},
    {1013, 0, "Transmit All..."},
    {1014, 0, "Receive All Prog..."},
    {1015, 0, "Transmit All Prog..."},
    {1016, 0, "Receive Current Prog..."},
    {1017, 0, "Transmit Current Prog..."},
    {1018, 0, "Receive Current Prog Bank..."},
    {1019, 0, "Transmit Current Prog Bank..."},
    {1020, 0, "Copy From Combination..."},
    {1021, 0, "Receive All Combi..."},
    {1022, 0, "Transmit All Combi..."},
    {1023, 0, "Receive Current Combi..."},
    {1024, 0, "Transmit Current Combi..."},
    {1025, 0, "Receive Current Combi Bank..."},
    {1026, 0, "Transmit Current Combi Bank..."},
    {1027, 0, "Receive All SEQ..."},
    {1028, 0, "Transmit All SEQ..."},
    {1029, 0, "Receive 1 SEQ..."},
    {1030, 0, "Transmit 1 SEQ..."},
    {1031, 0, "Write Combination..."},
    {1032, 0, "Write/Initialize Combination..."},
    {1033, 0, "Copy Insert Effect..."},
    {1034, 0, "Swap Insert Effect..."},
    {1035, 0, "Copy MFX..."},
    {1036, 0, "Swap MFX..."},
    {1037, 0, "Drum Kit IFX Patch..."},
    {1038, 0, "Write SEQ..."},
    {1039, 0, "Copy Arpeggiator..."},
    {1040, 0, "Copy Drum Track..."},
    {1041, 0, "Copy Step Seq..."},
    {1042, 0, "Receive All Favorites..."},
    {1043, 0, "Transmit All Favorites..."},
    {1044, 0, "Receive Global Data..."},
    {1045, 0, "Transmit Global Data..."},
    {1046, 0, "Receive Drum Kit..."},
    {1047, 0, "Transmit Drum Kit..."},
    {1048, 0, "Write Arpeggio Patterns..."},
    {1049, 0, "Rename Arpeggio Pattern..."},
    {1050, 0, "Receive Arpeggio Pattern..."},
    {1051, 0, "Transmit Arpeggio Pattern..."},
    {1052, 0, "Receive Current Arpeggio Pattern..."},
    {1053, 0, "Transmit Current Arpeggio Pattern..."},
    {1054, 0, "Copy Arpeggio Pattern..."},
    {1055, 0, "Initialize Steps..."},
    {1056, 0, "Copy Step..."},
    {1057, 0, "Delete Step..."},
    {1058, 0, "Insert Step..."},
    {1059, 0, "Rotate Step..."},
    {1060, 0, "Save as Default..."},
    {1061, 0, "Restore Data..."},
    {1062, 0, "Write Global Setting..."},
    {1063, 0, "Copy Scale..."},
    {1064, 0, "Reset Controller MIDI Assign..."},
    {1065, 0, "Write Drum Kits..."},
    {1066, 0, "Rename Drum Kit..."},
    {1067, 0, "Copy Drum Kit..."},
    {1068, 0, "Copy Key Setup..."},
    {1069, 0, "Swap Key Setup..."},
    {1070, 0, "All Sound Off"},
    {1071, 0, "Select Auto Load File..."},
    {1072, 0, "Copy From Song..."},
    {1075, 0, "GM Initialize..."},
    {1076, 0, "Delete Song..."},
    {1077, 0, "Copy From Program..."},
};

} // namespace

// The separator counts too: 73 items from 1000 to 1072, three from 1075 to 1077 and the separator
// make 77.
std::size_t GetPageMenuItemCount() {
    return sizeof(kTable) / sizeof(kTable[0]);
}

// The index goes straight to the array, so callers keep it below GetPageMenuItemCount(). It is a
// position, not an offset from 1000: id 1072 is at 73, and 1075 follows at 74.
const PageMenuItem& GetPageMenuTableItem(std::size_t index) {
    return kTable[index];
}

// Ids are compared one by one, so the gap in their numbering needs no special care; -1 finds the
// separator.
const PageMenuItem* FindPageMenuItem(int commandId) {
    for (const PageMenuItem& item : kTable)
        if (item.commandId == commandId)
            return &item;
    return nullptr;
}

PageMenuItem CopyPageMenuItem(int commandId) {
    if (const PageMenuItem* item = FindPageMenuItem(commandId))
        return *item;
    // The member defaults supply the rest: CopyPageMenuItem(1073) answers id 1073, flags 0 and no
    // label. Table items all have a label, so an empty one tells a caller that the id was missing.
    PageMenuItem none;
    none.commandId = commandId;
    return none;
}
