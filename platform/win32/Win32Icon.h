// The stand-in for the user interface's icons: 32-bit pixel images that a
// window carries for the desktop. Apart from Win32User.h so that only what
// sets or reads icons includes it.
#pragma once

#include <cstdint>
#include <vector>

#include "Win32User.h"

constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;

// A window's big (title bar, task switcher) and small icon, set with
// WM_SETICON (wParam ICON_BIG or ICON_SMALL, lParam the icon; the answer is
// the icon set before) and read with WM_GETICON. A shown top-level window
// hands them to the desktop. The window does not own them.
using HICON = struct HICON__*;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
// The icon sizes above (32 and 16); 0 for any other index.
int GetSystemMetrics(int index);
// Only 32-bit icons: xorBits holds height rows of width B,G,R,A pixels, top
// row first, whose alpha gives the shape; andBits is not read. Null for
// another depth or an empty size.
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel,
                 const BYTE* andBits, const BYTE* xorBits);
BOOL DestroyIcon(HICON icon);

namespace Win32Test {
// An icon's size and its pixels as 0xAARRGGBB, top row first; false for null.
bool IconPixels(HICON icon, int* width, int* height, std::vector<std::uint32_t>* argb);
} // namespace Win32Test
