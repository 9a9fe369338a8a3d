// The common Open and Save dialogs: the folder's entries in a list view that
// the hook may thin out, the type box, the name, and the checks made before a
// name is accepted. Shown by the display (a window of the layer's own on X11)
// or answered by the test hook on the memory display.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "Display.h"
#include "ShellInternal.h"
#include "UserInternal.h"

using namespace win32user;

namespace {

// RunFileDialog sets this to zero before it does anything else, so FALSE with zero here means the
// dialog ended without a choice, and FALSE with another value means it could not run.
thread_local DWORD tLastError = 0;

// Guards gHook, which one thread may replace while another starts a dialog. The hook is copied
// under the lock and called without it.
std::mutex gHookMutex;
Win32Test::FileDialogHook gHook;

struct FileType {
    std::string description;
    std::vector<std::string> patterns;
};

// One dialog running on this thread.
struct DialogRun {
    OPENFILENAMEA* ofn = nullptr;
    bool save = false;
    std::string title;
    std::string folder; // absolute; no '/' at the end but for the root
    std::vector<FileType> types;
    // Counts from zero into types, while the caller's nFilterIndex counts from one. It stays 0
    // when there are no types, so test types for empty before indexing with it.
    int type = 0;
    std::string name;
    HWND dialog = nullptr, hook = nullptr, list = nullptr, combo = nullptr;
    HWND nameBox = nullptr; // item cmb13: holds the name while a hook runs
    // Set together with folder in OpenFolder; FileDialogProc copies it out when the hook asks for
    // the folder's id list.
    std::vector<BYTE> folderId;
    std::vector<std::vector<BYTE>> childIds;          // the list items' parameters point into these
    std::vector<std::pair<std::string, bool>> listed; // name, is a folder
    std::unordered_set<std::string> folders;          // the names of the folders listed
    // Ends the loops in RunOnDisplay. Set without chosen, it means the dialog was cancelled.
    bool done = false;
    bool chosen = false;
    DialogRun* outer = nullptr; // the dialog this one was opened from, on this thread
};

// The innermost dialog of this thread (a hook may open another). A plain
// pointer: a thread-local object with a destructor would keep the library
// loaded for as long as the host's thread lives.
thread_local DialogRun* tInnermost = nullptr;

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
// counts as none.
bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The root already ends in '/', so "/" and "a" give "/a" and not "//a".
std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// "." and ".." resolved by the text alone, repeated and trailing '/' dropped.
std::string Normalize(const std::string& absolute) {
    // For "/a//b/../c/" the loop keeps a, skips the empty part, keeps b, drops it again at "..",
    // keeps c and skips the empty end, which leaves a and c.
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= absolute.size()) {
        // With no further '/', find gives npos, and min turns it into the length: the last part is
        // still taken, and at then passes the end and stops the loop.
        const std::size_t end = std::min(absolute.find('/', at), absolute.size());
        const std::string part = absolute.substr(at, end - at);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped, so a path cannot climb
            // above "/".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    return JoinPath(parts);
}

// "/a/b" gives "/a"; "/a" and a text without any '/' both give "/".
std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WorkingDirectory() {
    std::vector<char> buf(4096);
    if (getcwd(buf.data(), buf.size()))
        return buf.data();
    // getcwd fails when the directory is gone or its path does not fit the buffer. The root stands
    // in, so callers still get an absolute path.
    return "/";
}

// Pairs of description and ';'-separated patterns; a description without a
// pattern ends the list as its closing zero does.
std::vector<FileType> ParseFilter(const char* p) {
    // The filter "Text\0*.txt; *.md\0\0" gives one type, "Text", with the patterns "*.txt" and
    // "*.md". Each step of size + 1 moves p past a string and its zero. A null filter gives no
    // types.
    std::vector<FileType> types;
    while (p && *p) {
        FileType t;
        t.description = p;
        p += t.description.size() + 1;
        if (!*p)
            break;
        const std::string list = p;
        p += list.size() + 1;
        std::size_t at = 0;
        while (at <= list.size()) {
            const std::size_t end = std::min(list.find(';', at), list.size());
            std::string one = list.substr(at, end - at);
            // For a part of blanks alone the first erase gets npos and empties the string. In the
            // second, npos + 1 wraps to 0, which is a valid position in an empty string, so the
            // part is then skipped as empty.
            one.erase(0, one.find_first_not_of(' '));
            one.erase(one.find_last_not_of(' ') + 1);
            // To fnmatch "*.*" demands a dot, but in a Windows filter it means every file, so
            // "Makefile" must match it too.
            if (!one.empty())
                t.patterns.push_back(one == "*.*" ? "*" : one);
            at = end + 1;
        }
        types.push_back(std::move(t));
    }
    return types;
}

// Without types every name matches; a type whose pattern list came out empty matches none. Case is
// ignored, so "*.TXT" takes "a.txt".
bool MatchesType(const DialogRun& r, const std::string& name) {
    if (r.types.empty())
        return true;
    for (const std::string& p : r.types[static_cast<std::size_t>(r.type)].patterns)
        if (fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
    return false;
}

void Notify(DialogRun& r, UINT code) {
    if (!r.hook)
        return;
    OFNOTIFYA n{};
    n.hdr.hwndFrom = r.dialog;
    n.hdr.code = code;
    n.lpOFN = r.ofn;
    // The hook sees the name in the name box and may change it there.
    if (r.nameBox)
        SetWindowTextA(r.nameBox, r.name.c_str());
    // SendMessageA returns only after the hook has run, so the box can be read back straight away
    // and any name the hook wrote there becomes the run's name.
    SendMessageA(r.hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    if (r.nameBox) {
        char text[MAX_PATH + 1] = {};
        GetWindowTextA(r.nameBox, text, sizeof text);
        r.name = text;
    }
}

// Lists the folder afresh: its sub-folders and the entries that match the
// type, folders first, each sorted by name without regard to case.
void Fill(DialogRun& r) {
    // The items go before childIds is cleared, because their parameters point into its bytes and
    // would otherwise dangle.
    SendMessageA(r.list, kLvmDeleteAllItems, 0, 0);
    r.childIds.clear();
    r.listed.clear();
    r.folders.clear();
    // A folder that cannot be opened simply shows as empty.
    if (DIR* d = opendir(r.folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // This drops hidden entries as well as "." and ".."; View adds ".." back by itself.
            if (name.empty() || name[0] == '.')
                continue;
            const bool folder = IsDirectory(Join(r.folder, name));
            if (folder)
                r.folders.insert(name);
            // Folders are listed whatever the type, or a filter such as "*.txt" would leave no way
            // down into them.
            if (folder || MatchesType(r, name))
                r.listed.emplace_back(name, folder);
        }
        closedir(d);
    }
    std::sort(r.listed.begin(), r.listed.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second)
            return a.second;
        const int c = strcasecmp(a.first.c_str(), b.first.c_str());
        // Names that differ only in case compare equal above; the plain comparison gives "README"
        // and "Readme" a fixed order.
        return c != 0 ? c < 0 : a.first < b.first;
    });
    r.childIds.reserve(r.listed.size());
    for (std::size_t i = 0; i < r.listed.size(); ++i) {
        r.childIds.push_back(ChildIdOf(r.listed[i].first));
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(r.listed[i].first.c_str());
        // The item carries the entry's id bytes, so a hook can tell which entry it is looking at.
        // They stay valid until the next Fill.
        item.lParam = reinterpret_cast<LPARAM>(r.childIds.back().data());
        SendMessageA(r.list, kLvmInsertItem, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void OpenFolder(DialogRun& r, const std::string& folder) {
    r.folder = folder;
    // Folder, id list and list view are all brought up to date before Notify, since the hook may
    // ask for any of them while it handles the folder change.
    r.folderId = IdListOf(folder);
    Fill(r);
    Notify(r, CDN_FOLDERCHANGE);
}

void ChooseType(DialogRun& r, int type) {
    // An index outside the types, or the one already chosen, changes nothing and sends no
    // notification.
    if (type < 0 || static_cast<std::size_t>(type) >= r.types.size() || type == r.type)
        return;
    r.type = type;
    // Index 2 here is 3 to the caller. It is written before the notification, so the hook finds
    // the new type in the structure it is handed.
    r.ofn->nFilterIndex = static_cast<DWORD>(type + 1);
    SendMessageA(r.combo, kCbSetCurSel, static_cast<WPARAM>(type), 0);
    Fill(r);
    Notify(r, CDN_TYPECHANGE);
}

// Builds what the display or the test hook is shown. The entries are read back from the list view
// and not from listed, because the hook may have removed items while it was notified.
Win32Test::FileDialogView View(const DialogRun& r) {
    Win32Test::FileDialogView v;
    v.title = r.title;
    v.save = r.save;
    v.folder = r.folder;
    if (r.folder != "/")
        v.entries.push_back({"..", true});
    const LRESULT count = SendMessageA(r.list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[1024];
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = text;
        item.cchTextMax = sizeof text;
        if (!SendMessageA(r.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
            continue;
        // The item's text does not say what it is, so the set filled by Fill tells folders from
        // files.
        v.entries.push_back({text, r.folders.count(text) != 0});
    }
    for (const FileType& t : r.types)
        v.types.push_back(t.description);
    v.type = r.type;
    v.name = r.name;
    return v;
}

// Searches the view, so an entry the hook took out of the list cannot be selected.
bool Shown(const DialogRun& r, const std::string& name) {
    for (const Win32Test::FileDialogEntry& e : View(r).entries)
        if (e.name == name)
            return true;
    return false;
}

int Tell(const DialogRun& r, const std::string& text, UINT type) {
    return MessageBoxA(r.ofn->hwndOwner, text.c_str(), r.title.c_str(), type);
}

// The name the user confirmed: a folder opens; a file is checked as the
// flags ask and, when it passes, becomes the result.
void Confirm(DialogRun& r, const std::string& typed) {
    if (typed.empty())
        return;
    // A relative name counts from the folder shown, not from the working directory: "../x" typed
    // in "/home/u" means "/home/x".
    std::string path = Normalize(typed[0] == '/' ? typed : Join(r.folder, typed));
    // Tested before anything else, so a folder is opened and never returned as the chosen file,
    // even when saving.
    if (IsDirectory(path)) {
        OpenFolder(r, path);
        r.name.clear();
        return;
    }
    std::string name = LastComponent(path);
    const char* defExt = r.ofn->lpstrDefExt;
    // Only a name without any dot gets the extension: with "txt", "report" becomes "report.txt"
    // and "report.old" stays. This comes before the checks below, so they judge the final path.
    if (r.save && defExt && *defExt && !std::strpbrk(defExt, "*?") &&
        name.find('.') == std::string::npos) {
        path += std::string(".") + defExt;
        name = LastComponent(path);
    }
    // The chosen path must fit the caller's buffer with its terminator.
    if (path.size() + 1 > r.ofn->nMaxFile) {
        // A refusal returns with done still false, so the dialog stays up and the loop in
        // RunOnDisplay takes the next answer.
        Tell(r, name + "\nThe path is too long.\nChoose a shorter name or folder.",
             MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    const DWORD flags = r.ofn->Flags;
    // The folder is checked before the file, so a wrong folder is reported as such and not as a
    // missing file.
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(Parent(path))) {
        Tell(r, path + "\nPath does not exist.\nCheck the path and try again.",
             MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if ((flags & OFN_FILEMUSTEXIST) && !exists) {
        Tell(r, name + "\nFile not found.\nCheck the file name and try again.",
             MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The question is asked only if the tests before it hold. Any answer but Yes goes back to the
    // dialog.
    if (r.save && exists && (flags & OFN_OVERWRITEPROMPT) &&
        Tell(r, name + " already exists.\nDo you want to replace it?",
             MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    std::memcpy(r.ofn->lpstrFile, path.c_str(), path.size() + 1);
    // For "/home/u/a.txt" the name starts at 8, the dot is at 9 and the extension offset is 10. In
    // "/home/u/.rc" the dot is the name's first character and starts no extension, so the offset
    // is the length, 11, where the closing zero stands.
    const std::size_t offset = path.rfind('/') + 1;
    const std::size_t dot = path.rfind('.');
    r.ofn->nFileOffset = static_cast<WORD>(offset);
    r.ofn->nFileExtension =
        static_cast<WORD>(dot != std::string::npos && dot > offset ? dot + 1 : path.size());
    if (r.ofn->lpstrFileTitle && r.ofn->nMaxFileTitle > 0) {
        // A longer name is cut to leave room for the zero: a buffer of 8 takes 7 characters.
        const std::size_t n = std::min<std::size_t>(name.size(), r.ofn->nMaxFileTitle - 1);
        std::memcpy(r.ofn->lpstrFileTitle, name.data(), n);
        r.ofn->lpstrFileTitle[n] = '\0';
    }
    r.ofn->nFilterIndex = r.types.empty() ? r.ofn->nFilterIndex : static_cast<DWORD>(r.type + 1);
    r.done = true;
    r.chosen = true;
}

// Carries out one answer from the display or the test hook. Only Cancel and a Choose that passes
// Confirm end the run.
void Apply(DialogRun& r, const Win32Test::FileDialogAnswer& a) {
    using Kind = Win32Test::FileDialogAnswer::Kind;
    switch (a.kind) {
    case Kind::Cancel:
        r.done = true;
        break;
    case Kind::Choose:
        r.name = a.text; // kept in the field when the name is refused
        Confirm(r, a.text);
        break;
    case Kind::Select:
        if (Shown(r, a.text) && a.text != "..") {
            // Selecting a folder leaves the name field alone, but the hook still hears of the
            // change.
            if (!IsDirectory(Join(r.folder, a.text)))
                r.name = a.text;
            Notify(r, CDN_SELCHANGE);
        }
        break;
    case Kind::Type:
        ChooseType(r, a.type);
        break;
    case Kind::Folder: {
        if (a.text.empty())
            break;
        const std::string path = Normalize(a.text[0] == '/' ? a.text : Join(r.folder, a.text));
        // A path that is not a folder is ignored without a message.
        if (IsDirectory(path)) {
            OpenFolder(r, path);
        }
        break;
    }
    case Kind::Wait:
        break;
    }
}

// The dialog answers CDM_GETFOLDERIDLIST from the run it belongs to.
LRESULT FileDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The slot is zero until MakeWindows stores the run, so messages sent during creation take the
    // default path.
    auto* r = reinterpret_cast<DialogRun*>(GetWindowLongPtrA(hwnd, 0));
    if (r && msg == CDM_GETFOLDERIDLIST) {
        const std::size_t size = r->folderId.size();
        // The size is returned even when nothing is copied, so a caller can ask with a null
        // pointer first, make room and ask again.
        if (lParam && wParam >= size)
            std::memcpy(reinterpret_cast<void*>(lParam), r->folderId.data(), size);
        return static_cast<LRESULT>(size);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The hook's own child of the dialog: every message it gets goes to the hook.
LRESULT HookHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto hook = reinterpret_cast<LPOFNHOOKPROC>(GetWindowLongPtrA(hwnd, 0));
    if (hook) {
        const UINT_PTR result = hook(hwnd, msg, wParam, lParam);
        // A zero result to these two messages is the hook's own answer and is passed on; for
        // others it means not handled, and the default procedure follows.
        if (result || msg == WM_INITDIALOG || msg == WM_NOTIFY)
            return static_cast<LRESULT>(result);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void EnsureDialogClasses() {
    EnsureShellViewClasses();
    static std::mutex once;
    // Keeps two threads that open their first dialogs together from both finding a class missing
    // and registering it twice.
    std::lock_guard<std::mutex> lock(once);
    for (auto [name, proc] :
         {std::pair<const char*, WNDPROC>{"DruveFileDialog", FileDialogProc},
          std::pair<const char*, WNDPROC>{"DruveFileDialogHook", HookHostProc},
          std::pair<const char*, WNDPROC>{"DruveFileDialogName", DefWindowProcA}}) {
        if (GetClassInfoA(nullptr, name, nullptr))
            continue;
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        // Room for one pointer at offset 0: the run for the dialog, the hook function for its
        // host.
        wc.cbWndExtra = sizeof(LONG_PTR);
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
}

// The children have no size and no WS_VISIBLE: they exist to be found and sent messages, while the
// display draws from View.
HWND Child(HWND parent, const char* className, int id) {
    return CreateWindowExA(0, className, "", WS_CHILD, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                           nullptr);
}

// On false some windows may already exist. RunFileDialog destroys r.dialog in either case, and its
// children go with it.
bool MakeWindows(DialogRun& r) {
    EnsureDialogClasses();
    r.dialog = CreateWindowExA(0, "DruveFileDialog", r.title.c_str(), WS_POPUP, 0, 0, 0, 0,
                               r.ofn->hwndOwner, nullptr, nullptr, nullptr);
    if (!r.dialog)
        return false;
    // The run lives on RunFileDialog's stack, so the window must be destroyed before that function
    // returns.
    SetWindowLongPtrA(r.dialog, 0, reinterpret_cast<LONG_PTR>(&r));
    // The list sits inside a view window with the id lst2, as in the system's dialog, where hooks
    // look for it.
    HWND view = Child(r.dialog, "SHELLDLL_DefView", lst2);
    r.list = view ? Child(view, "SysListView32", 1) : nullptr;
    r.combo = Child(r.dialog, "ComboBox", cmb1);
    r.nameBox = Child(r.dialog, "DruveFileDialogName", cmb13);
    if (!r.list || !r.combo || !r.nameBox)
        return false;
    SetWindowTextA(r.nameBox, r.name.c_str());
    for (const FileType& t : r.types)
        SendMessageA(r.combo, kCbAddString, 0, reinterpret_cast<LPARAM>(t.description.c_str()));
    if (!r.types.empty())
        SendMessageA(r.combo, kCbSetCurSel, static_cast<WPARAM>(r.type), 0);
    if ((r.ofn->Flags & OFN_ENABLEHOOK) && r.ofn->lpfnHook) {
        r.hook = Child(r.dialog, "DruveFileDialogHook", 0);
        if (!r.hook)
            return false;
        SetWindowLongPtrA(r.hook, 0, reinterpret_cast<LONG_PTR>(r.ofn->lpfnHook));
    }
    return true;
}

// Runs the dialog on the display until it is answered.
bool RunOnDisplay(DialogRun& r) {
    Display& display = TheDisplay();
    if (!display.IsX11()) {
        Win32Test::FileDialogHook hook;
        {
            std::lock_guard<std::mutex> lock(gHookMutex);
            hook = gHook;
        }
        // Each turn shows the hook a fresh view, so a refused name or an opened folder is visible
        // to it on the next call.
        while (!r.done) {
            const Win32Test::FileDialogAnswer answer =
                hook ? hook(View(r)) : Win32Test::FileDialogAnswer{};
            if (answer.kind != Win32Test::FileDialogAnswer::Kind::Wait) {
                Apply(r, answer);
                continue;
            }
            // The dialog stays up: the thread's messages run meanwhile, and
            // a quit (the thread is asked to end) cancels it.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
                    Apply(r, Win32Test::FileDialogAnswer{});
                    break;
                }
                DispatchMessageA(&msg);
            }
            if (r.done)
                break;
            const int levels = ModalWaitRelease();
            WaitMessageTimeout(10);
            ModalWaitResume(levels);
        }
        return true;
    }
    // If the display cannot open the dialog, RunFileDialog reports CDERR_DIALOGFAILURE.
    if (!display.OpenFileDialog(View(r)))
        return false;
    bool quit = false;
    int quitCode = 0;
    while (!r.done) {
        display.Pump();
        Win32Test::FileDialogAnswer answer;
        bool changed = false;
        // All waiting actions are applied first, then the view is rebuilt once for the whole
        // batch.
        while (!r.done && display.FileDialogAction(&answer)) {
            Apply(r, answer);
            changed = true;
        }
        if (r.done)
            break;
        if (changed)
            display.UpdateFileDialog(View(r));
        MSG msg;
        while (!quit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit is only noted here. It is posted again after the dialog has closed, and
                // chosen is still false, so the caller gets FALSE.
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
            } else {
                DispatchMessageA(&msg);
            }
        }
        if (quit)
            break;
        const int levels = ModalWaitRelease();
        WaitMessageTimeout(20);
        ModalWaitResume(levels);
    }
    display.CloseFileDialog();
    if (quit)
        PostQuitMessage(quitCode); // for the loop outside
    return true;
}

// Both dialogs run through here: check the structure, work out type, folder and name, make the
// windows, run until answered, then undo it all in reverse. A chosen path has already been written
// to the caller's buffers by Confirm.
BOOL RunFileDialog(OPENFILENAMEA* ofn, bool save) {
    tLastError = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA)) {
        tLastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        tLastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    DialogRun r;
    r.ofn = ofn;
    r.save = save;
    r.title = ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : save ? "Save As" : "Open";
    r.types = ParseFilter(ofn->lpstrFilter);
    // Zero or an index past the last type falls back to the first type.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= r.types.size())
        r.type = static_cast<int>(ofn->nFilterIndex) - 1;
    // The first folder: the initial one, else that of the name given, else
    // the working directory.
    const std::string given(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    std::string folder;
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir && ofn->lpstrInitialDir[0] == '/' &&
        IsDirectory(ofn->lpstrInitialDir))
        folder = Normalize(ofn->lpstrInitialDir);
    r.name = given;
    if (given.find('/') != std::string::npos) {
        // With "/home/u" as working directory, "docs/a.txt" starts in "/home/u/docs" if that
        // exists, with "a.txt" as the name. A valid initial folder takes precedence, but the name
        // is still shortened.
        const std::string full = given[0] == '/' ? given : Join(WorkingDirectory(), given);
        if (folder.empty() && IsDirectory(Parent(Normalize(full))))
            folder = Parent(Normalize(full));
        r.name = LastComponent(given);
    }
    if (folder.empty())
        folder = Normalize(WorkingDirectory());

    // Linked in before the windows exist, so that GetCurrentDirectoryA called from the hook finds
    // this run.
    r.outer = tInnermost;
    tInnermost = &r;
    const HWND owner = ofn->hwndOwner;
    // An owner that was already disabled must stay so afterwards, so only one that this call
    // disables is enabled again.
    const bool disable = owner && IsWindowEnabled(owner);
    bool ran = false;
    if (MakeWindows(r)) {
        EndCaptureForModalLoop();
        if (disable)
            EnableWindow(owner, FALSE);
        // The hook gets its start message, with the caller's structure, before the first folder
        // notification.
        if (r.hook)
            SendMessageA(r.hook, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(ofn));
        OpenFolder(r, folder);
        Notify(r, CDN_INITDONE); // after the first folder, as the system's dialog does
        ran = RunOnDisplay(r);
        // Enabled before the dialog is destroyed, so that the owner can be activated again when
        // the dialog goes.
        if (disable)
            EnableWindow(owner, TRUE);
    }
    if (r.dialog)
        DestroyWindow(r.dialog);
    // Unlinked only after the window is gone, since the hook still gets messages while it is being
    // destroyed.
    tInnermost = r.outer;
    if (!ran) {
        tLastError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    return r.chosen ? TRUE : FALSE;
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    return RunFileDialog(ofn, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) {
    return RunFileDialog(ofn, true);
}

DWORD CommDlgExtendedError() {
    return tLastError;
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    // While a dialog runs on this thread its folder is reported as the current directory; the
    // process's own directory is not changed.
    const std::string dir = !tInnermost ? WorkingDirectory() : tInnermost->folder;
    // For "/home/u" a buffer of 7 is left untouched and 8 is returned, the size needed with the
    // zero; a buffer of 8 is filled and 7 is returned.
    if (!buffer || size < dir.size() + 1)
        return static_cast<DWORD>(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<DWORD>(dir.size());
}

namespace Win32Test {

// A dialog already running keeps the copy it took at its start, so a new hook applies from the
// next dialog on.
void SetFileDialogHook(FileDialogHook hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gHook = std::move(hook);
}

} // namespace Win32Test
