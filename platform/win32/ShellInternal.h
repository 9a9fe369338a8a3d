// Item id lists of the shell stand-in: one id per path component. Private to
// platform/win32.
#pragma once

#include <string>
#include <vector>

#include "Win32CommDlg.h"

namespace win32user {

// The list naming an absolute path ("/" gives the empty list), or one
// component (a child id); the bytes include the closing zero cb.
std::vector<BYTE> IdListOf(const std::string& absolutePath);
std::vector<BYTE> ChildIdOf(const std::string& name);
// The components of a list; false when it is malformed (a cb below 3).
bool ComponentsOf(LPCITEMIDLIST pidl, std::vector<std::string>* components);
// "/" followed by the components joined by '/'.
std::string JoinPath(const std::vector<std::string>& components);

} // namespace win32user

namespace win32user {

// Messages the dialog fills its list view and type box with.
constexpr UINT kLvmInsertItem = 0x1007; // lParam an LVITEMA (text and param); answers the index
constexpr UINT kLvmDeleteAllItems = 0x1009;
constexpr UINT kCbAddString = 0x0143; // lParam the text; answers the index
constexpr UINT kCbSetCurSel = 0x014E;
// Registers "SysListView32", "ComboBox" and the shell view's class once.
void EnsureShellViewClasses();

} // namespace win32user
