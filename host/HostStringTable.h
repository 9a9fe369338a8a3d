// The standalone program's string table. A missing entry reads as an empty text.
#pragma once

#include <string>

#include "win32/Win32Types.h"

enum HostStringId : UINT {
    IDS_VENDOR = 1,          // answered to audioMasterGetVendorString
    IDS_VENDOR_VERSION = 2,  // an integer with automatic base
    IDS_PRODUCT = 3,         // answered to audioMasterGetProductString
    IDS_INSTANCE_SUFFIX = 4, // of the single-instance name "MainFrame:..."
    IDS_PLUGIN_PATH = 5,     // the plug-in library's full path
    IDS_TITLE = 128,         // main window title and failure box caption
    IDS_ACTIVATION_FAILED = 129,
};

// Copies at most size - 1 characters and a terminating zero; answers the
// number copied (0 for a missing entry).
int LoadHostString(UINT id, char* buffer, int size);
std::string HostString(UINT id);
