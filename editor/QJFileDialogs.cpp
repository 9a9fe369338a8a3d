/*
 * Tracks the boxes of the save dialog and supplies the file types that dialogs offer. OnNotify
 * takes the window handles once the dialog reports that it is ready, and OnTypeChange uses them to
 * pass a new type to the listener before the base class goes on. The type table serves lookups and
 * filter lists.
 */
#include "editor/QJFileDialogs.h"

#include "hfc/CHfcFileDialogListener.h"
#include "win32/Win32CommDlg.h"

UINT_PTR QJSaveFileDialog::OnNotify(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification) {
    if (notification && notification->hdr.code == CDN_INITDONE) {
        // The name and type boxes belong to the dialog that sends the notification, not to the
        // hook window.
        m_dialog = notification->hdr.hwndFrom;
        m_nameBox = GetDlgItem(m_dialog, cmb13);
        m_typeBox = GetDlgItem(m_dialog, cmb1);
    }
    return CHfcSaveFileDialog::OnNotify(hook, msg, wParam, notification);
}

UINT_PTR QJSaveFileDialog::OnTypeChange(HWND hook, UINT msg, WPARAM wParam,
                                        OFNOTIFYA* notification) {
    if (CHfcFileDialogListener* listener = GetListener()) {
        HWND box = m_typeBox;
        if (!box && notification)
            box = GetDlgItem(notification->hdr.hwndFrom, cmb1);
        // CB_GETCURSEL counts from 0 and gives -1 when nothing is selected; a missing box counts
        // as the first entry.
        const int index = box ? static_cast<int>(SendMessageA(box, CB_GETCURSEL, 0, 0)) : 0;
        SetFilterIndex(index);
        listener->OnFileTypeChanged(this, index, GetUserData());
    }
    return CHfcSaveFileDialog::OnTypeChange(hook, msg, wParam, notification);
}

const std::vector<FileTypeEntry>& FileTypeTable() {
    // Built on the first call and kept, so pointers from FindFileType stay valid. Look rows up by
    // type, not pattern: types 21 and 22 share "*.PCG".
    static const std::vector<FileTypeEntry> table = {
        {1, "All Data (*.DRVall)", "*.DRVall"},
        {3, "All Prog (*.DRVapr)", "*.DRVapr"},
        {6, "Bank Program (*.DRVbpr)", "*.DRVbpr"},
        {8, "Program (*.DRVpr)", "*.DRVpr"},
        {4, "All Combi (*.DRVacm)", "*.DRVacm"},
        {7, "Bank Combi (*.DRVbcm)", "*.DRVbcm"},
        {9, "Combi (*.DRVcm)", "*.DRVcm"},
        {5, "All SEQ (*.DRVasq)", "*.DRVasq"},
        {10, "SEQ (*.DRVsq)", "*.DRVsq"},
        {11, "All DrumKit (*.DRVadk)", "*.DRVadk"},
        {14, "DrumKit (*.DRVdk)", "*.DRVdk"},
        {12, "All Arpeggio Pattern (*.DRVaap)", "*.DRVaap"},
        {15, "Arpeggio Pattern (*.DRVap)", "*.DRVap"},
        {13, "All Favorites (*.DRVafr)", "*.DRVafr"},
        {16, "Favorite (*.DRVfr)", "*.DRVfr"},
        {21, "All Files (*.PCG)", "*.PCG"},
        {22, "DRUVE PCG (*.PCG)", "*.PCG"},
    };
    return table;
}

const FileTypeEntry* FindFileType(int type) {
    for (const FileTypeEntry& e : FileTypeTable())
        if (e.type == type)
            return &e;
    return nullptr;
}

void AddFileTypeFilters(CHfcFileDialog* dialog, const std::vector<FileTypeEntry>& types) {
    if (!dialog)
        return;
    for (const FileTypeEntry& e : types)
        dialog->AddFilter(e.description.c_str(), e.pattern.c_str());
}
