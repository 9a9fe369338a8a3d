/*
 * Runs the Windows common open and save dialogs and lets a listener decide which files they list.
 * Init clears the object's buffers and points the dialog record at them, so title, filters and
 * file name must be set after it. GetOneFile blocks while the dialog is up; meanwhile the hook
 * procedure finds the object again and passes folder, selection and type changes on to
 * FilterShellView, which deletes unwanted entries from the list. When the dialog closes, Finish
 * reports the outcome to the listener.
 */
#include "hfc/CHfcFileDialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/HfcRuntime.h"
#include "hfc/CHfcFileDialogListener.h"
#include "hfc/CHfcWindow.h"

// Windows reads the record by fixed offsets, so a packing setting that changed them must stop the
// build. The check applies to 64-bit builds only.
static_assert(sizeof(void*) != 8 || sizeof(OPENFILENAMEA) == 152,
              "the dialog record has the published 64-bit layout");

// The default ends the dialog's life, so a dialog used with it must come from new. A listener that
// overrides this without calling it takes over the deletion.
void CHfcFileDialogListener::OnDialogEnd(CHfcFileDialog* dialog, std::uint64_t) {
    if (!dialog)
        return;
    dialog->DetachListener();
    delete dialog;
}

CHfcFileDialog::CHfcFileDialog() = default;
CHfcFileDialog::~CHfcFileDialog() = default;

// The record keeps pointers into this object, which must therefore stay at its address while the
// dialog is in use. The zeroed filter buffer is also the empty list that AddFilter starts from.
bool CHfcFileDialog::InitRecord(CHfcWindow* owner, CHfcFileDialogListener* listener,
                                std::uint64_t userData, DWORD flags) {
    m_listener = listener;
    m_userData = userData;
    m_ofn = OPENFILENAMEA{};
    std::memset(m_fileName, 0, sizeof m_fileName);
    std::memset(m_fileTitle, 0, sizeof m_fileTitle);
    std::memset(m_filter, 0, sizeof m_filter);
    std::memset(m_title, 0, sizeof m_title);
    m_ofn.lStructSize = sizeof(OPENFILENAMEA);
    m_ofn.hwndOwner = owner ? owner->GetHwnd() : nullptr;
    m_ofn.lpstrFilter = m_filter;
    m_ofn.lpstrCustomFilter = nullptr;
    // Copied once: a later SetFilterIndex reaches the record only through another Init.
    m_ofn.nFilterIndex = static_cast<DWORD>(m_filterIndex);
    m_ofn.lpstrFile = m_fileName;
    m_ofn.nMaxFile = sizeof m_fileName;
    m_ofn.lpstrFileTitle = m_fileTitle;
    m_ofn.nMaxFileTitle = sizeof m_fileTitle;
    m_ofn.lpstrInitialDir = nullptr;
    m_ofn.lpstrTitle = m_title;
    // The Explorer style together with the hook flag makes Windows send the CDN_ notifications to
    // the hook; without them the list would not be filtered.
    m_ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | flags;
    m_ofn.lpstrDefExt = "*.*";
    // The hook is a plain function, and this field is how it gets back to the object.
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_ofn.lpfnHook = HfcFileDialogHookProc;
    return true;
}

bool CHfcFileDialog::Init(CHfcWindow* owner, CHfcFileDialogListener* listener,
                          std::uint64_t userData) {
    return InitRecord(owner, listener, userData, 0);
}

bool CHfcFileDialog::DetachListener() {
    m_listener = nullptr;
    return false;
}

// The base refuses a preset name; CHfcSaveFileDialog has a version that takes one.
bool CHfcFileDialog::SetFileName(const char*) {
    return false;
}

void CHfcFileDialog::SetFilterIndex(int index) {
    m_filterIndex = index;
}

bool CHfcFileDialog::SetTitle(const char* text) {
    // A title that is too long is cut to leave room for the terminator, and null gives an empty
    // one.
    const std::size_t n = text ? strnlen(text, kTitleSize - 1) : 0;
    std::memcpy(m_title, text ? text : "", n);
    m_title[n] = '\0';
    return true;
}

// The list is a run of terminated strings, description then pattern, closed by an empty string.
// "Wave" and "*.wav" take bytes 0 to 10 and the closing zero goes to 11, 12 bytes in all; the next
// pair starts at 11, over that zero. A description must not be empty, because it would read as the
// end of the list. A pair that does not fit is refused before anything is written.
bool CHfcFileDialog::AddFilter(const char* description, const char* pattern) {
    if (!description || !pattern)
        return false;
    // The new pair starts after the last pair's pattern terminator.
    std::size_t at = 0;
    while (at < kFilterSize && m_filter[at]) {
        at += strnlen(m_filter + at, kFilterSize - at) + 1; // description
        if (at >= kFilterSize)
            return false;
        at += strnlen(m_filter + at, kFilterSize - at) + 1; // pattern
    }
    const std::size_t d = std::strlen(description), p = std::strlen(pattern);
    if (at + d + 1 + p + 1 + 1 > kFilterSize)
        return false;
    std::memcpy(m_filter + at, description, d + 1);
    std::memcpy(m_filter + at + d + 1, pattern, p + 1);
    m_filter[at + d + 1 + p + 1] = '\0';
    return true;
}

// A name longer than the buffer is cut and still answered with true, so the caller must bring
// enough room.
bool CHfcFileDialog::GetFileName(char* buffer, int size) const {
    if (!buffer || size <= 0)
        return false;
    const std::size_t n = strnlen(
        m_fileName, std::min<std::size_t>(sizeof m_fileName, static_cast<std::size_t>(size) - 1));
    std::memcpy(buffer, m_fileName, n);
    buffer[n] = '\0';
    return true;
}

UINT_PTR CHfcFileDialog::OnInitDialog(HWND, UINT, WPARAM, LPARAM) {
    return 1;
}

// Only the events that can change what is listed are handled; 0 leaves the others to the dialog's
// own processing.
UINT_PTR CHfcFileDialog::OnNotify(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification) {
    if (!notification)
        return 0;
    switch (notification->hdr.code) {
    case CDN_TYPECHANGE:
        return OnTypeChange(hook, msg, wParam, notification);
    case CDN_FOLDERCHANGE:
        return OnFolderChange(hook, msg, wParam, notification);
    case CDN_SELCHANGE:
        return OnSelChange(hook, msg, wParam, notification);
    default:
        return 0;
    }
}

UINT_PTR CHfcFileDialog::OnFolderChange(HWND, UINT, WPARAM, OFNOTIFYA* notification) {
    // The sender is the file dialog itself, which holds the list and the type box; the hook's own
    // window is a child of it.
    FilterShellView(notification->hdr.hwndFrom);
    return 0;
}

UINT_PTR CHfcFileDialog::OnSelChange(HWND, UINT, WPARAM, OFNOTIFYA* notification) {
    FilterShellView(notification->hdr.hwndFrom);
    return 0;
}

UINT_PTR CHfcFileDialog::OnTypeChange(HWND, UINT, WPARAM, OFNOTIFYA* notification) {
    FilterShellView(notification->hdr.hwndFrom);
    return 0;
}

// Works down from the dialog to its list view, binds to the folder shown and checks each entry.
// Failures are thrown as strings and caught below, so both interfaces are released and no
// exception escapes into Windows, which called the hook.
void CHfcFileDialog::FilterShellView(HWND dialog) {
    IShellFolder* desktop = nullptr;
    IShellFolder* folder = nullptr;
    try {
        HWND shell = GetDlgItem(dialog, lst2);
        if (!shell)
            throw "Failed to get HWND of shell.";
        HWND list = FindWindowExA(shell, nullptr, "SysListView32", nullptr);
        if (!list)
            throw "Failed to get HWND of ListView.";
        HWND combo = GetDlgItem(dialog, cmb1);
        if (!combo)
            throw "Failed to get HWND of Combo Box";
        m_filterIndex = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        // An empty list may return at once, as no interface has been taken yet.
        const LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        if (count < 1)
            return;
        char directory[MAX_PATH];
        const DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
        // A length of MAX_PATH or more means the path did not fit. Refusing an empty one gives
        // prefix.back() a character to look at.
        if (length == 0 || length >= MAX_PATH)
            throw "Failed to get the current directory.";
        std::string prefix = directory;
        if (prefix.back() != '/')
            prefix += '/';
        // The first call only asks for the size in bytes; the second fills the list.
        const LRESULT size = SendMessageA(dialog, CDM_GETFOLDERIDLIST, 0, 0);
        if (size < 0)
            throw "CIDL < 0.";
        // The two extra zero bytes keep the id list terminated, even when the size is 0.
        std::vector<BYTE> idList(static_cast<std::size_t>(size) + 2, 0);
        SendMessageA(dialog, CDM_GETFOLDERIDLIST, static_cast<WPARAM>(size),
                     reinterpret_cast<LPARAM>(idList.data()));
        if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop)
            throw "Failed to get desktop folder.";
        if (FAILED(desktop->BindToObject(reinterpret_cast<LPCITEMIDLIST>(idList.data()), nullptr,
                                         IID_IShellFolder, reinterpret_cast<void**>(&folder))) ||
            !folder) {
            // The desktop stands in for a folder that cannot be bound. It needs a second reference
            // because folder and desktop are each released at the end.
            folder = desktop;
            folder->AddRef();
        }
        // Runs backwards because a deletion moves up the entries after it; those still to be
        // checked keep their index.
        for (LRESULT i = count - 1; i >= 0; --i) {
            LVITEMA item{};
            item.mask = LVIF_PARAM;
            item.iItem = static_cast<int>(i);
            if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ||
                !item.lParam)
                continue;
            LPCITEMIDLIST id = reinterpret_cast<LPCITEMIDLIST>(item.lParam);
            // Goes in as the set of attributes asked about and comes back with those the item has.
            SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
            if (FAILED(folder->GetAttributesOf(1, &id, &attributes)))
                throw "Failed to get the attributes.";
            const bool isFolder = (attributes & SFGAO_FOLDER) != 0;
            const bool isStream = (attributes & SFGAO_STREAM) != 0;
            if (isFolder && isStream)
                continue; // an archive shown as a folder
            // Entries that are neither folders nor file-system streams go without the listener
            // being asked.
            if (!isFolder && !(isStream && (attributes & SFGAO_FILESYSTEM))) {
                SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
                continue;
            }
            char full[MAX_PATH];
            if (!SHGetPathFromIDListA(id, full))
                continue;
            const char* slash = std::strrchr(full, '/');
            const std::string path = prefix + (slash ? slash + 1 : full);
            WIN32_FIND_DATAA found;
            HANDLE find = FindFirstFileA(path.c_str(), &found);
            if (find == INVALID_HANDLE_VALUE)
                continue;
            // The attributes are already in found, so the handle is closed before any branch can
            // leave the loop body.
            FindClose(find);
            if (!m_listener)
                continue;
            HfcTrace("%s", path.c_str());
            const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // An answer of false takes the entry out of the list; the file itself is not touched.
            if (!m_listener->FilterFile(this, path.c_str(), directory, m_userData))
                SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
        }
    } catch (const char* failure) {
        HfcTrace("CHfcFileDialog::FilterShellView() - %s", failure);
    } catch (...) {
        HfcTrace("CHfcFileDialog::FilterShellView() - %s", "Unexpected exception.");
    }
    if (folder)
        folder->Release();
    if (desktop)
        desktop->Release();
}

bool CHfcOpenFileDialog::Init(CHfcWindow* owner, CHfcFileDialogListener* listener,
                              std::uint64_t userData) {
    return InitRecord(owner, listener, userData, OFN_FILEMUSTEXIST);
}

namespace {

// After the dialog: the listener hears of the outcome. The listener's
// OnDialogEnd may delete the dialog, so nothing of it is touched afterwards.
bool Finish(CHfcFileDialog* dialog, BOOL chosen, const char* where, const char* failure) {
    // The listener is fetched again for the second call because OnFileChosen may detach it.
    // OnFileChosen must not delete the dialog, which is still used here.
    if (chosen) {
        if (CHfcFileDialogListener* l = dialog->GetListener())
            l->OnFileChosen(dialog, 1, dialog->GetUserData());
        if (CHfcFileDialogListener* l = dialog->GetListener())
            l->OnDialogEnd(dialog, dialog->GetUserData());
        return true;
    }
    // Windows reports a cancelled dialog as not chosen with error 0. That counts as a normal end,
    // so true does not mean that a file was chosen.
    const DWORD error = CommDlgExtendedError();
    if (error == 0) {
        if (CHfcFileDialogListener* l = dialog->GetListener())
            l->OnDialogEnd(dialog, dialog->GetUserData());
        return true;
    }
    // OnDialogEnd is not called on this path, so the dialog still exists and stays with the
    // caller.
    HfcTrace("%s - %s err=%d", where, failure, static_cast<int>(error));
    return false;
}

} // namespace

// After true the object may already be deleted by OnDialogEnd, so the caller should take the file
// name in OnFileChosen.
bool CHfcOpenFileDialog::GetOneFile() {
    return Finish(this, GetOpenFileNameA(&m_ofn), "CHfcOpenFileDialog::GetOneFile()",
                  "Failed to call GetOpenFileName().");
}

bool CHfcSaveFileDialog::Init(CHfcWindow* owner, CHfcFileDialogListener* listener,
                              std::uint64_t userData) {
    return InitRecord(owner, listener, userData,
                      OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
}

// A name that is too long is refused rather than cut, since a cut name would mean a different
// file. Call this after Init, which clears the buffer.
bool CHfcSaveFileDialog::SetFileName(const char* text) {
    if (!text)
        return false;
    const std::size_t n = strnlen(text, kFileNameSize);
    if (n >= kFileNameSize)
        return false;
    std::memcpy(m_fileName, text, n + 1);
    return true;
}

bool CHfcSaveFileDialog::GetOneFile() {
    m_ofn.Flags |= OFN_OVERWRITEPROMPT;
    return Finish(this, GetSaveFileNameA(&m_ofn), "CHfcSaveFileDialog::GetOneFile()",
                  "Failed to call GetSaveFileName().");
}

UINT_PTR HfcFileDialogHookProc(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        auto* dialog = ofn ? reinterpret_cast<CHfcFileDialog*>(ofn->lCustData) : nullptr;
        // Only WM_INITDIALOG carries the record, so the object is kept in the hook window's user
        // data for later messages.
        SetWindowLongPtrA(hook, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
        return dialog ? dialog->OnInitDialog(hook, msg, wParam, lParam) : 0;
    }
    if (msg == WM_NOTIFY) {
        auto* dialog = reinterpret_cast<CHfcFileDialog*>(GetWindowLongPtrA(hook, GWLP_USERDATA));
        // A notification that comes before the pointer is stored finds null and falls through to
        // 0.
        if (dialog)
            return dialog->OnNotify(hook, msg, wParam, reinterpret_cast<OFNOTIFYA*>(lParam));
    }
    return 0;
}
