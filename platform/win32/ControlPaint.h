// Painting of the built-in controls and of template dialogs. Private to
// platform/win32; each call paints the window's whole client area on WM_PAINT.
// The drawing itself lives in the platform_win32_dialogs library (it needs
// cairo and a font), installed with UseDrawnDialogs(); without it the dialogs
// and their controls paint nothing, as in programs that never show one.
#pragma once

#include "Win32User.h"

namespace win32user {

// The horizontal and vertical dialog base units of the dialog font, in
// pixels: a dialog unit is a quarter of the first across and an eighth of
// the second down.
struct BaseUnits {
    int x, y;
};

struct ControlPainter {
    BaseUnits (*baseUnits)();
    void (*dialogFace)(HWND dialog);
    void (*staticText)(HWND hwnd);
    void (*button)(HWND hwnd);
    void (*progress)(HWND hwnd);
};

// Installs the painter; the table must live as long as the process.
void SetControlPainter(const ControlPainter* painter);

BaseUnits DialogBaseUnits();
void PaintDialogFace(HWND dialog);
void PaintStatic(HWND hwnd);
void PaintButton(HWND hwnd);
void PaintProgress(HWND hwnd);

} // namespace win32user
