// The program's own icon (resource 128), for the main window's big and small
// icons: one drawing, made at whatever size the window asks for (256, 48, 32
// and 16 pixels all look alike).
#pragma once

#include "win32/Win32Icon.h"

constexpr UINT IDI_MAINFRAME = 128;

// The icon of that id at the size asked for; null for another id or an empty
// size. The caller destroys it
// (DestroyIcon).
HICON LoadHostIcon(UINT id, int width, int height);
