// A popup menu built item by item and shown at a point of a framework window;
// Track answers the command chosen. Callers keep it as a local object within
// one handler and use command ids from 1 up (0 means nothing was chosen).
#pragma once

#include "win32/Win32User.h"

class CHfcWindow;

class CHfcPopupMenu {
public:
    // Item flags of InsertItem.
    static constexpr int kSeparator = 0x1;
    static constexpr int kGrayed = 0x2;
    // Longest item text (after doubling ampersands) passed to the menu.
    static constexpr int kMaxText = 255;

    CHfcPopupMenu();
    virtual ~CHfcPopupMenu();
    CHfcPopupMenu(const CHfcPopupMenu&) = delete;
    CHfcPopupMenu& operator=(const CHfcPopupMenu&) = delete;

    // Makes the menu; false when one exists already (it is kept) or the
    // window layer refuses. With doubleAmpersands every '&' of an item text
    // shows as itself instead of marking the next letter as the mnemonic.
    bool Create(bool doubleAmpersands);
    // Inserts an item before position (at the end when past it). With the
    // ampersand flag the text is cut to its first 255 characters and then to
    // whatever fits 255 after doubling; an ampersand is never split.
    bool InsertItem(int position, UINT id, const char* text, int flags);
    bool DeleteItem(int position);
    bool EnableItem(int position, bool enable);
    bool CheckItem(int position, bool check);
    int GetItemCount() const;
    // Shows the menu at a client point of the window and waits for the user:
    // the id chosen, 0 when the menu was dismissed (or there is no menu or
    // window). A mouse capture held through CHfcMouse is released first, so
    // its holder hears OnCaptureReleased before the menu shows.
    UINT Track(int x, int y, CHfcWindow* window);
    bool Destroy();

    HMENU GetMenu() const { return m_menu; }

private:
    HMENU m_menu = nullptr;
    bool m_doubleAmpersands = false;
};
