/*
 * Wraps a Win32 popup menu from creation to destruction. Create comes first, items are then
 * inserted and changed by position, and Track shows the menu and hands the chosen id straight back
 * to its caller. Without a menu the operations answer false or 0.
 */
#include "hfc/CHfcPopupMenu.h"

#include <cstring>

#include "base/HfcRuntime.h"
#include "hfc/CHfcMouse.h"
#include "hfc/CHfcWindow.h"

CHfcPopupMenu::CHfcPopupMenu() = default;

CHfcPopupMenu::~CHfcPopupMenu() {
    Destroy();
}

// The new handle stays in a local until each step has worked, so a failed call leaves the object
// as it was.
bool CHfcPopupMenu::Create(bool doubleAmpersands) {
    HMENU menu = nullptr;
    try {
        if (m_menu)
            throw "The menu exists already.";
        menu = CreatePopupMenu();
        if (!menu)
            throw "Failed to call CreatePopupMenu().";
        MENUINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIM_MENUDATA;
        info.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
        if (!SetMenuInfo(menu, &info))
            throw "Failed to call SetMenuInfo().";
    } catch (const char* failure) {
        HfcTrace("CHfcPopupMenu::Create() - %s", failure);
        // Still null when the object already had a menu, so that one is left alone.
        if (menu)
            DestroyMenu(menu);
        return false;
    }
    m_menu = menu;
    m_doubleAmpersands = doubleAmpersands;
    return true;
}

bool CHfcPopupMenu::InsertItem(int position, UINT id, const char* text, int flags) {
    if (!m_menu)
        return false;
    char doubled[kMaxText + 1];
    const char* shown = text ? text : "";
    if (m_doubleAmpersands) {
        std::size_t out = 0;
        for (std::size_t in = 0; in < kMaxText && shown[in]; ++in) {
            const std::size_t need = shown[in] == '&' ? 2 : 1;
            // "R&B" becomes "R&&B". With 254 characters written, a further ampersand would need
            // 256 and ends the text there; the byte beyond kMaxText is kept for the terminator.
            if (out + need > kMaxText)
                break;
            doubled[out++] = shown[in];
            if (need == 2)
                doubled[out++] = '&';
        }
        doubled[out] = '\0';
        shown = doubled;
    }
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
    info.fType = (flags & kSeparator) ? MFT_SEPARATOR : MFT_STRING;
    info.fState = (flags & kGrayed) ? MFS_GRAYED : MFS_ENABLED;
    info.wID = id;
    info.dwTypeData = const_cast<char*>(shown);
    info.cch = static_cast<UINT>(std::strlen(shown));
    // TRUE makes the number a position instead of a command id. A position of -1 turns into the
    // largest UINT and so appends the item.
    return InsertMenuItemA(m_menu, static_cast<UINT>(position), TRUE, &info) != FALSE;
}

bool CHfcPopupMenu::DeleteItem(int position) {
    return m_menu && DeleteMenu(m_menu, static_cast<UINT>(position), MF_BYPOSITION);
}

namespace {

bool ChangeState(HMENU menu, int position, UINT bits, bool set) {
    if (!menu)
        return false;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // The present state is read first so that the other bits survive the write: a checked item
    // that gets greyed stays checked.
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info))
        return false;
    info.fState = set ? (info.fState | bits) : (info.fState & ~bits);
    return SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) != FALSE;
}

} // namespace

bool CHfcPopupMenu::EnableItem(int position, bool enable) {
    // The bit stands for greyed, so enabling clears it and the flag is passed inverted.
    return ChangeState(m_menu, position, MFS_GRAYED, !enable);
}

bool CHfcPopupMenu::CheckItem(int position, bool check) {
    return ChangeState(m_menu, position, MFS_CHECKED, check);
}

int CHfcPopupMenu::GetItemCount() const {
    return m_menu ? GetMenuItemCount(m_menu) : 0;
}

UINT CHfcPopupMenu::Track(int x, int y, CHfcWindow* window) {
    if (!m_menu || !window || !window->GetHwnd())
        return 0;
    HfcPoint at;
    at.Set(x, y);
    // TrackPopupMenu expects screen coordinates, while callers give client ones.
    window->ClientToScreen(at);
    // The capture holder must not keep waiting for a button release that
    // the menu will swallow.
    if (CHfcMouse* mouse = HfcGetMouse(); mouse && (mouse->GetCaptureHolder() || GetCapture()))
        mouse->ReleaseCapture();
    // TPM_RETURNCMD makes the return value the chosen id, and TPM_NONOTIFY keeps the choice from
    // also reaching the window as a message.
    const BOOL chosen = TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0,
                                       window->GetHwnd(), nullptr);
    return chosen > 0 ? static_cast<UINT>(chosen) : 0;
}

bool CHfcPopupMenu::Destroy() {
    if (!m_menu)
        return false;
    const BOOL done = DestroyMenu(m_menu);
    // Cleared even if DestroyMenu failed, so the handle is not destroyed twice and Create can be
    // called again.
    m_menu = nullptr;
    return done != FALSE;
}
