// The common Open and Save dialogs, with the little of the list view, the
// combo box and the shell that a hook needs to filter the files they show.
//
// A dialog runs modally on the calling thread. It lists one folder of the real
// file system: its sub-folders and the files that match the chosen type's
// patterns (names starting with '.' are hidden). The list lives in the
// dialog's shell view (item lst2) as a "SysListView32" child whose items
// carry item id lists; the type box (item cmb1) holds the types. A hook
// (OFN_ENABLEHOOK) hears WM_INITDIALOG with the OPENFILENAMEA as lParam, then
// WM_NOTIFY with an OFNOTIFYA whose hdr.hwndFrom is the dialog: CDN_FOLDERCHANGE
// after a folder was listed, CDN_INITDONE once after the first folder (the
// name box, item cmb13, holds the name, and what a hook writes there becomes
// the name), CDN_TYPECHANGE after the type changed and the
// list was refilled, CDN_SELCHANGE when the user selected an entry. What the
// hook deletes from the list is not shown.
//
// While a dialog runs, GetCurrentDirectoryA on its thread answers the folder
// it shows; the process's working directory itself is never changed.
//
// On X11 the dialog is a window of the layer's own (the folder's entries with
// "..", the type choice, a name field, OK and Cancel); on the memory display
// the file dialog hook answers it. Save dialogs with OFN_OVERWRITEPROMPT ask
// through MessageBoxA before an existing file is chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Win32Kernel.h"
#include "Win32Ole.h"
#include "Win32User.h"

constexpr UINT WM_NOTIFY = 0x004E;

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// ---- list view and combo box ----------------------------------------------------
constexpr UINT LVM_GETITEMCOUNT = 0x1004;
constexpr UINT LVM_GETITEMA = 0x1005;
constexpr UINT LVM_DELETEITEM = 0x1008;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_PARAM = 0x0004;
struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    char* pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr LRESULT CB_ERR = -1;

// The first child of `parent` after `after` (null: from the first) whose class
// name and, when given, title match, without regard to case.
HWND FindWindowExA(HWND parent, HWND after, const char* className, const char* title);

// ---- the shell: item id lists and folders -------------------------------------------
// An item id list is a run of SHITEMIDs, each cb bytes long (cb included),
// ended by a cb of 0. Here each id holds one path component: the desktop is
// the root folder "/", an absolute list names a path from it and a child id
// one entry of a folder.
#pragma pack(push, 1)
struct SHITEMID {
    WORD cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
#pragma pack(pop)
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using SFGAOF = ULONG;
constexpr SFGAOF SFGAO_STREAM = 0x00400000;
constexpr SFGAOF SFGAO_FOLDER = 0x20000000;
constexpr SFGAOF SFGAO_FILESYSTEM = 0x40000000;

struct IBindCtx;
extern const IID IID_IShellFolder;

struct IShellFolder : IUnknown {
    // The sub-folder named by a list relative to this folder.
    virtual HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx* bindContext, REFIID iid,
                                 void** out) = 0;
    // Narrows *attributes to what every one of the child ids has: a folder
    // is SFGAO_FOLDER | SFGAO_FILESYSTEM, a file SFGAO_FILESYSTEM |
    // SFGAO_STREAM, anything else (a device, a dangling link) neither.
    virtual HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* pidls, SFGAOF* attributes) = 0;

protected:
    ~IShellFolder() = default;
};

HRESULT SHGetDesktopFolder(IShellFolder** out);
// The path of a list taken from the desktop ("/a/b"); `path` holds MAX_PATH
// bytes. FALSE (and an empty path) when it would not fit.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, char* path);

// ---- common dialogs -------------------------------------------------------------------
using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter; // pairs of description and ';'-separated patterns, then one more zero
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based
    char* lpstrFile;    // in: the name shown at first; out: the chosen path
    DWORD nMaxFile;
    char* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const char* lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    const char* lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};

struct OFNOTIFYA {
    NMHDR hdr;
    OPENFILENAMEA* lpOFN;
    char* pszFile;
};

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

constexpr UINT CDN_SELCHANGE = static_cast<UINT>(-602);
constexpr UINT CDN_INITDONE = static_cast<UINT>(-601);
constexpr UINT CDN_FOLDERCHANGE = static_cast<UINT>(-603);
constexpr UINT CDN_TYPECHANGE = static_cast<UINT>(-607);
// Sent to the dialog: wParam the buffer's size, lParam the buffer. Answers the
// size of the folder's item id list; copies it when the buffer holds it.
constexpr UINT CDM_GETFOLDERIDLIST = WM_USER + 100 + 3;

// Dialog items: the shell view, the file type box and the file name box.
constexpr int lst2 = 0x0461;
constexpr int cmb1 = 0x0470;
constexpr int cmb13 = 0x047C;

// Errors answered by CommDlgExtendedError; 0 after a cancel.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;

// TRUE when the user chose a file: its path is in lpstrFile (never longer than
// nMaxFile with its terminator; a longer one is refused in the dialog), the
// name in lpstrFileTitle (cut to nMaxFileTitle), nFilterIndex the type.
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
// The reason the calling thread's last dialog answered FALSE.
DWORD CommDlgExtendedError();

namespace Win32Test {
// What a file dialog shows: the folder, its entries after the hook's
// filtering ("..", when the folder has a parent, first), the types and the
// chosen one (0-based), and the name field.
struct FileDialogEntry {
    std::string name;
    bool folder;
};
struct FileDialogView {
    std::string title;
    bool save = false;
    std::string folder;
    std::vector<FileDialogEntry> entries;
    std::vector<std::string> types;
    int type = 0;
    std::string name;
};
// What the user does next: confirm a name (relative to the folder, or a
// whole path; a folder's name opens it), select an entry, choose a type,
// open a folder, or cancel; or nothing yet (Wait): the dialog stays up, the
// thread's messages run, and the hook is asked again a moment later. A quit
// posted to the thread meanwhile cancels the dialog.
struct FileDialogAnswer {
    enum class Kind { Cancel, Choose, Select, Type, Folder, Wait };
    Kind kind = Kind::Cancel;
    std::string text;
    int type = 0;
};
// Asked again after every answer until the dialog ends. Without a hook the
// dialogs on the memory display are cancelled. Null removes the hook.
using FileDialogHook = std::function<FileDialogAnswer(const FileDialogView&)>;
void SetFileDialogHook(FileDialogHook hook);
} // namespace Win32Test
