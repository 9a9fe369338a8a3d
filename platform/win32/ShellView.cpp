// The file dialog's inner controls: the shell view that holds a list view,
// the list view's items (a text and a parameter each), and the type box.
#include <strings.h>

#include <mutex>

#include "ShellInternal.h"
#include "UserInternal.h"

namespace win32user {

namespace {

struct ListItem {
    std::string text;
    LPARAM param = 0;
};
struct ListState {
    std::vector<ListItem> items;
};
struct ComboState {
    std::vector<std::string> items;
    // -1 means no selection.
    int selected = -1;
};

// The control's state hangs in its first extra slot from creation to WM_NCDESTROY.
template <class State> State* StateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrA(hwnd, 0));
}
// Creates and frees the state for the control procedures, which come here with whatever they do
// not handle. State must be the same type the procedure reads through StateOf, since the slot
// itself carries no type.
template <class State> LRESULT Lifetime(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new State));
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        delete StateOf<State>(hwnd);
        // Emptied so that any later message finds no state and gets default handling instead of
        // freed memory.
        SetWindowLongPtrA(hwnd, 0, 0);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListState* s = StateOf<ListState>(hwnd);
    // Messages that arrive before WM_CREATE, or after WM_NCDESTROY, have no state to work on.
    if (!s)
        return Lifetime<ListState>(hwnd, msg, wParam, lParam);
    switch (msg) {
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(s->items.size());
    case LVM_GETITEMA: {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        // The negative test must come before the cast, which would turn -1 into a huge index.
        if (!item || item->iItem < 0 || static_cast<std::size_t>(item->iItem) >= s->items.size())
            return FALSE;
        const ListItem& e = s->items[static_cast<std::size_t>(item->iItem)];
        if (item->mask & LVIF_PARAM)
            item->lParam = e.param;
        if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            // Keep one place for the closing zero: with cchTextMax 4, "notes" is returned as
            // "not".
            const std::size_t n = std::min<std::size_t>(
                e.text.size(), static_cast<std::size_t>(item->cchTextMax) - 1);
            e.text.copy(item->pszText, n);
            item->pszText[n] = '\0';
        }
        return TRUE;
    }
    case LVM_DELETEITEM:
        if (wParam >= s->items.size())
            return FALSE;
        // Later items move down by one, so a caller removing several by index should start from
        // the highest.
        s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(wParam));
        return TRUE;
    case kLvmInsertItem: {
        const auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item)
            return -1;
        // Out-of-range positions are clamped: with 5 items, -3 inserts at 0 and 99 appends at 5.
        // The answer is the index really used.
        const std::size_t at = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(item->iItem, 0)), s->items.size());
        // The text is copied, so the caller's buffer may go away after the message.
        s->items.insert(s->items.begin() + static_cast<std::ptrdiff_t>(at),
                        ListItem{item->pszText ? item->pszText : "", item->lParam});
        return static_cast<LRESULT>(at);
    }
    case kLvmDeleteAllItems:
        s->items.clear();
        return TRUE;
    default:
        return Lifetime<ListState>(hwnd, msg, wParam, lParam);
    }
}

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboState* s = StateOf<ComboState>(hwnd);
    if (!s)
        return Lifetime<ComboState>(hwnd, msg, wParam, lParam);
    switch (msg) {
    case kCbAddString:
        s->items.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return static_cast<LRESULT>(s->items.size() - 1);
    case kCbSetCurSel:
        // A wParam of -1 becomes a huge index here and so clears the selection, as does any index
        // past the end.
        if (static_cast<std::size_t>(wParam) >= s->items.size()) {
            s->selected = -1;
            return CB_ERR;
        }
        s->selected = static_cast<int>(wParam);
        return s->selected;
    case CB_GETCURSEL:
        // With no selection this is -1, the same value as CB_ERR.
        return s->selected;
    default:
        return Lifetime<ComboState>(hwnd, msg, wParam, lParam);
    }
}

// Keeps no state of its own, which is why its class is registered without extra bytes.
LRESULT ShellViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void Register(const char* name, WNDPROC proc, int extra) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    // Controls with state need one LONG_PTR here, the slot that StateOf and Lifetime use.
    wc.cbWndExtra = extra;
    wc.lpszClassName = name;
    // A name that is already registered is left alone, which makes repeated calls harmless.
    if (!GetClassInfoA(nullptr, name, nullptr))
        RegisterClassA(&wc);
}

} // namespace

void EnsureShellViewClasses() {
    // Makes the check and the registration in Register one step when several threads open dialogs
    // at once.
    static std::mutex once;
    std::lock_guard<std::mutex> lock(once);
    Register("SysListView32", ListViewProc, sizeof(LONG_PTR));
    Register("ComboBox", ComboBoxProc, sizeof(LONG_PTR));
    Register("SHELLDLL_DefView", ShellViewProc, 0);
}

} // namespace win32user

using namespace win32user;

// Searches the direct children of parent in gOrder. A null className or title matches anything,
// and both compare without regard to case. Passing each result back as after walks through all the
// matches.
HWND FindWindowExA(HWND parent, HWND after, const char* className, const char* title) {
    std::lock_guard<std::mutex> lock(gWindows);
    bool started = after == nullptr;
    for (HWND h : gOrder) {
        if (!started) {
            // after itself is skipped and the search begins with the window behind it. If after is
            // not in gOrder, nothing is found.
            started = h == after;
            continue;
        }
        Window* w = Find(h);
        if (!w || w->parent != parent)
            continue;
        if (className && strcasecmp(w->className.c_str(), className) != 0)
            continue;
        if (title && strcasecmp(w->text.c_str(), title) != 0)
            continue;
        return h;
    }
    return nullptr;
}
