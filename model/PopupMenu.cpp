/*
 * Lets page code open a menu without testing the pointer first.
 */
#include "model/PopupMenu.h"

int ShowPopupMenu(IPopupMenu* menu, int x, int y, HWND window) {
    return menu != nullptr ? menu->Track(x, y, window) : 0;
}
