// Popup menus: item lists kept here, shown by the display (a window of the
// layer's own on X11) or answered by the test hook on the memory display.
#include <atomic>
#include <map>
#include <memory>

#include "Display.h"
#include "UserInternal.h"

using namespace win32user;

namespace {

// One menu entry. Its defaults describe an enabled text item with id 0, so a caller of
// InsertMenuItemA that leaves out a mask bit gets these values.
struct Item {
    UINT type = MFT_STRING;
    UINT state = MFS_ENABLED;
    UINT id = 0;
    ULONG_PTR data = 0;
    std::string text;
};

struct Menu {
    ULONG_PTR menuData = 0;
    std::vector<Item> items;
};

// Guards gMenuTable, gNextMenu and the contents of each Menu. It is not recursive, so no function
// here may call another that locks it while holding it.
std::mutex gMenus;
std::map<std::uintptr_t, std::unique_ptr<Menu>> gMenuTable;
// Advanced by 4 before use, so the first handle is 0x60000004. It does not step back on destroy,
// so a stale handle finds nothing instead of a newer menu.
std::uintptr_t gNextMenu = 0x60000000;
// Set by EndMenu without a lock and polled by the loop in TrackPopupMenu, hence atomic. The one
// flag serves every menu.
std::atomic<bool> gEndMenu{false};

std::mutex gHookMutex;
Win32Test::MenuHook gHook;

// The pointer is good only until gMenus is released, since DestroyMenu frees the Menu.
Menu* FindMenu(HMENU menu) { // with gMenus held
    auto it = gMenuTable.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == gMenuTable.end() ? nullptr : it->second.get();
}

// The text as the menu shows it: "&&" is an ampersand, a lone '&' marks the
// next letter as the mnemonic and is not shown.
std::string Label(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&';
            // Steps onto the character after the ampersand, so it is consumed here and never read
            // as a new marker. "E&xit" gives "Exit", "a&&b" gives "a&b", and an ampersand at the
            // very end just disappears.
            ++i;
            if (i < text.size() && text[i] != '&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// Copies only the fields named in fMask and leaves the rest of the item alone, which lets insert
// and set share it. The type must come first, because the text step tests the new type: a
// separator keeps whatever text it had. Null text becomes empty.
void Apply(Item& item, const MENUITEMINFOA& info) {
    if (info.fMask & (MIIM_FTYPE | MIIM_TYPE))
        item.type = info.fType;
    if (info.fMask & MIIM_STATE)
        item.state = info.fState;
    if (info.fMask & MIIM_ID)
        item.id = info.wID;
    if (info.fMask & MIIM_DATA)
        item.data = info.dwItemData;
    if ((info.fMask & (MIIM_STRING | MIIM_TYPE)) && !(item.type & MFT_SEPARATOR))
        item.text = info.dwTypeData ? info.dwTypeData : "";
}

} // namespace

HMENU CreatePopupMenu() {
    std::lock_guard<std::mutex> lock(gMenus);
    const std::uintptr_t h = gNextMenu += 4;
    gMenuTable[h] = std::make_unique<Menu>();
    return reinterpret_cast<HMENU>(h);
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard<std::mutex> lock(gMenus);
    return gMenuTable.erase(reinterpret_cast<std::uintptr_t>(menu)) ? TRUE : FALSE;
}

BOOL SetMenuInfo(HMENU menu, const MENUINFO* info) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    if (!m || !info)
        return FALSE;
    if (info->fMask & MIM_MENUDATA)
        m->menuData = info->dwMenuData;
    return TRUE;
}

BOOL GetMenuInfo(HMENU menu, MENUINFO* info) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    if (!m || !info)
        return FALSE;
    if (info->fMask & MIM_MENUDATA)
        info->dwMenuData = m->menuData;
    return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    if (!m || !info || !byPosition)
        return FALSE;
    Item entry;
    Apply(entry, *info);
    // A position past the end appends: with 3 items, position 0xFFFFFFFF becomes 3.
    const std::size_t at = std::min<std::size_t>(item, m->items.size());
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), entry);
    return TRUE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    if (!m || !info || !byPosition || item >= m->items.size())
        return FALSE;
    const Item& e = m->items[item];
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE))
        info->fType = e.type;
    if (info->fMask & MIIM_STATE)
        info->fState = e.state;
    if (info->fMask & MIIM_ID)
        info->wID = e.id;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = e.data;
    // On input cch is the buffer size including the terminator; on output it is the full text
    // length, even when the copy was cut. "Exit" with cch 3 stores "Ex" and returns 4. A null
    // buffer just asks for the length, and the caller adds one for the terminator.
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        if (info->dwTypeData && info->cch > 0) {
            const std::size_t n = std::min<std::size_t>(e.text.size(), info->cch - 1);
            e.text.copy(info->dwTypeData, n);
            info->dwTypeData[n] = '\0';
        }
        info->cch = static_cast<UINT>(e.text.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    if (!m || !info || !byPosition || item >= m->items.size())
        return FALSE;
    Apply(m->items[item], *info);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    if (!m || !(flags & MF_BYPOSITION) || position >= m->items.size())
        return FALSE;
    m->items.erase(m->items.begin() + position);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    std::lock_guard<std::mutex> lock(gMenus);
    Menu* m = FindMenu(menu);
    // -1 marks an unknown menu, as 0 is a valid count for an empty one.
    return m ? static_cast<int>(m->items.size()) : -1;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    // A snapshot, so that gMenus is free while the menu is up. Messages dispatched below may call
    // the menu functions, which would deadlock on a held lock, and changes they make don't affect
    // this run.
    std::vector<Item> items;
    {
        std::lock_guard<std::mutex> lock(gMenus);
        Menu* m = FindMenu(menu);
        if (!m || (owner && !IsWindow(owner)))
            return FALSE;
        items = m->items;
    }
    EndCaptureForModalLoop();
    std::vector<Win32Test::MenuItemView> views;
    std::vector<Display::MenuLine> lines;
    // views and lines get one entry per item in the same order, so an index chosen by either path
    // can be looked up in views.
    for (const Item& i : items) {
        const bool separator = (i.type & MFT_SEPARATOR) != 0;
        const bool grayed = (i.state & MFS_GRAYED) != 0;
        const bool checked = (i.state & MFS_CHECKED) != 0;
        views.push_back(Win32Test::MenuItemView{Label(i.text), i.id, separator, grayed, checked});
        lines.push_back(Display::MenuLine{Label(i.text), separator, grayed, checked});
    }
    int chosen = -1;
    // Cleared before the menu opens, or an EndMenu call made while no menu was up would dismiss
    // this one at once.
    gEndMenu = false;
    Display& display = TheDisplay();
    if (display.IsX11()) {
        if (display.OpenMenu(lines, POINT{x, y})) {
            // The menu's own loop: the thread's messages still run meanwhile.
            while (!display.MenuFinished(&chosen) && !gEndMenu) {
                MSG msg;
                if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (msg.message == WM_QUIT) {
                        // PeekMessageA has already removed the quit message, so it is posted
                        // again, or the caller's loop would never see it. The break still reaches
                        // CloseMenu.
                        PostQuitMessage(static_cast<int>(msg.wParam)); // for the outer loop
                        chosen = -1;
                        break;
                    }
                    DispatchMessageA(&msg);
                } else {
                    // The value from ModalWaitRelease must go back to ModalWaitResume after the
                    // wait. The wait is bounded so that MenuFinished and gEndMenu are checked
                    // again even when no message arrives.
                    const int levels = ModalWaitRelease();
                    WaitMessageTimeout(50);
                    ModalWaitResume(levels);
                }
            }
            display.CloseMenu();
        }
    } else {
        Win32Test::MenuHook hook;
        {
            std::lock_guard<std::mutex> lock(gHookMutex);
            // Copied so the hook runs without gHookMutex and may itself call SetMenuHook.
            hook = gHook;
        }
        const UINT id = hook ? hook(views, POINT{x, y}) : 0;
        // The hook answers with an id, not an index, and 0 means no choice. Separators and grayed
        // items are passed over, so with duplicate ids the first selectable one wins.
        for (std::size_t i = 0; id && i < views.size(); ++i) {
            if (views[i].id == id && !views[i].separator && !views[i].grayed) {
                chosen = static_cast<int>(i);
                break;
            }
        }
    }
    // EndMenu may have been called from a dispatched message or the hook, and it overrides a
    // choice already made.
    if (gEndMenu)
        chosen = -1;
    // An item whose id is 0 can't be told from a dismissed menu: both give 0, and no command is
    // posted.
    const UINT id = chosen >= 0 ? views[static_cast<std::size_t>(chosen)].id : 0;
    // With TPM_RETURNCMD the id itself is the result and nothing is posted. Otherwise the owner
    // gets WM_COMMAND through its queue, after this call's loop has ended, unless TPM_NONOTIFY is
    // set.
    if (!(flags & TPM_RETURNCMD)) {
        if (id && owner && !(flags & TPM_NONOTIFY))
            PostMessageA(owner, WM_COMMAND, id, 0);
        return id ? TRUE : FALSE;
    }
    return static_cast<BOOL>(id);
}

namespace Win32Test {

void SetMenuHook(MenuHook hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gHook = std::move(hook);
}

} // namespace Win32Test

// Ends the menu being tracked, as though the user dismissed it.
BOOL EndMenu() {
    // Only raises the flag; TrackPopupMenu closes the menu when it next tests it, so the menu may
    // still be up on return.
    gEndMenu = true;
    return TRUE;
}
