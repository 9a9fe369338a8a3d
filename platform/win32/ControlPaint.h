// Painting of the built-in controls and of template dialogs. Private to
// platform/win32; each call paints the window's whole client area on WM_PAINT.
#pragma once

#include "Win32User.h"

namespace win32user {

// The horizontal and vertical dialog base units of the dialog font, in
// pixels: a dialog unit is a quarter of the first across and an eighth of
// the second down.
struct BaseUnits {
    int x, y;
};
BaseUnits DialogBaseUnits();

void PaintDialogFace(HWND dialog);
void PaintStatic(HWND hwnd);
void PaintButton(HWND hwnd);
void PaintProgress(HWND hwnd);

} // namespace win32user
