// One item of the page menu the root screen shows: a command id (-1 is a
// separator), flags and the label; and the fixed table of every item a page
// may offer. Pages append copies of table items; only the page menu sets
// flags, on its own copies.
#pragma once

#include <cstddef>
#include <string>

struct PageMenuItem {
    // Flag bits: drawn as a separator line; greyed (shown, not selectable).
    static constexpr int kSeparator = 1;
    static constexpr int kGreyed = 2;

    int commandId = -1;
    int flags = 0;
    std::string label;
};

// The command ids: the values the popup menu answers for a chosen entry, so
// every one is positive and unique (0 is "nothing chosen", -1 "cancelled"
// and the separator). 1073 and 1074 have no item.
enum PageMenuCommand : int {
    kMenuSeparator = -1,
    kMenuWriteProgram = 1000,
    kMenuWriteInitProgram = 1001,
    kMenuCopyOscillator = 1002,
    kMenuSwapOscillator = 1003,
    kMenuCopyEG = 1004,
    kMenuCopyLFO = 1005,
    kMenuSwapLFOOsc1 = 1006,
    kMenuSwapLFOOsc2 = 1007,
    kMenuLoad = 1008,
    kMenuSave = 1009,
    kMenuImport = 1010,
    kMenuExport = 1011,
    kMenuReceiveAll = 1012,
    kMenuTransmitAll = 1013,
    kMenuReceiveAllProg = 1014,
    kMenuTransmitAllProg = 1015,
    kMenuReceiveCurrentProg = 1016,
    kMenuTransmitCurrentProg = 1017,
    kMenuReceiveCurrentProgBank = 1018,
    kMenuTransmitCurrentProgBank = 1019,
    kMenuCopyFromCombination = 1020,
    kMenuReceiveAllCombi = 1021,
    kMenuTransmitAllCombi = 1022,
    kMenuReceiveCurrentCombi = 1023,
    kMenuTransmitCurrentCombi = 1024,
    kMenuReceiveCurrentCombiBank = 1025,
    kMenuTransmitCurrentCombiBank = 1026,
    kMenuReceiveAllSeq = 1027,
    kMenuTransmitAllSeq = 1028,
    kMenuReceiveOneSeq = 1029,
    kMenuTransmitOneSeq = 1030,
    kMenuWriteCombination = 1031,
    kMenuWriteInitCombination = 1032,
    kMenuCopyInsertEffect = 1033,
    kMenuSwapInsertEffect = 1034,
    kMenuCopyMFX = 1035,
    kMenuSwapMFX = 1036,
    kMenuDrumKitIFXPatch = 1037,
    kMenuWriteSeq = 1038,
    kMenuCopyArpeggiator = 1039,
    kMenuCopyDrumTrack = 1040,
    kMenuCopyStepSeq = 1041,
    kMenuReceiveAllFavorites = 1042,
    kMenuTransmitAllFavorites = 1043,
    kMenuReceiveGlobal = 1044,
    kMenuTransmitGlobal = 1045,
    kMenuReceiveDrumKit = 1046,
    kMenuTransmitDrumKit = 1047,
    kMenuWriteArpPatterns = 1048,
    kMenuRenameArpPattern = 1049,
    kMenuReceiveArpPattern = 1050,
    kMenuTransmitArpPattern = 1051,
    kMenuReceiveCurrentArpPattern = 1052,
    kMenuTransmitCurrentArpPattern = 1053,
    kMenuCopyArpPattern = 1054,
    kMenuInitializeSteps = 1055,
    kMenuCopyStep = 1056,
    kMenuDeleteStep = 1057,
    kMenuInsertStep = 1058,
    kMenuRotateStep = 1059,
    kMenuSaveAsDefault = 1060,
    kMenuRestoreData = 1061,
    kMenuWriteGlobalSetting = 1062,
    kMenuCopyScale = 1063,
    kMenuResetCCAssign = 1064,
    kMenuWriteDrumKits = 1065,
    kMenuRenameDrumKit = 1066,
    kMenuCopyDrumKit = 1067,
    kMenuCopyKeySetup = 1068,
    kMenuSwapKeySetup = 1069,
    kMenuAllSoundOff = 1070,
    kMenuSelectAutoLoadFile = 1071,
    kMenuCopyFromSong = 1072,
    kMenuGMInitialize = 1075,
    kMenuDeleteSong = 1076,
    kMenuCopyFromProgram = 1077,
};

// The table, in id order with the separator first; built when the library
// loads and never changed.
std::size_t GetPageMenuItemCount();
const PageMenuItem& GetPageMenuTableItem(std::size_t index);
// The table item of an id; null when the id has none.
const PageMenuItem* FindPageMenuItem(int commandId);
// A copy of the table item of an id for a page's list; an item with the id,
// no flags and an empty label when the table has none.
PageMenuItem CopyPageMenuItem(int commandId);
