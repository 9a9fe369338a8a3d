// The common Open and Save dialogs with a hook that lets the listener thin
// out the entries shown. A screen creates a dialog, sets it up (filter index,
// Init, title, filters, the save dialog's first name), runs it once with
// GetOneFile and lets the listener's OnDialogEnd delete it (or deletes it
// itself when GetOneFile failed). Runs on the window thread; GetOneFile runs
// a modal loop.
#pragma once

#include <cstdint>

#include "win32/Win32CommDlg.h"

class CHfcFileDialogListener;
class CHfcWindow;

class CHfcFileDialog {
public:
    static constexpr int kFileNameSize = 260;
    static constexpr int kFilterSize = 260;
    static constexpr int kTitleSize = 256;

    CHfcFileDialog();
    virtual ~CHfcFileDialog();
    CHfcFileDialog(const CHfcFileDialog&) = delete;
    CHfcFileDialog& operator=(const CHfcFileDialog&) = delete;

    // Keeps listener and user data, clears the record and every buffer (so
    // the title and the filters come after it) and fills the record for the
    // dialog owned by the window (none without one).
    virtual bool Init(CHfcWindow* owner, CHfcFileDialogListener* listener, std::uint64_t userData);
    // Forgets the listener; answers false.
    virtual bool DetachListener();
    // The name shown at first; the base has none to set and answers false.
    virtual bool SetFileName(const char* text);
    // Reserved for subclasses.
    virtual void OnHook() {}
    // Hook messages: the dialog is ready; a notification came.
    virtual UINT_PTR OnInitDialog(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam);
    virtual UINT_PTR OnNotify(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification);
    virtual UINT_PTR OnFolderChange(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification);
    virtual UINT_PTR OnSelChange(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification);
    virtual UINT_PTR OnTypeChange(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification);

    // The first type, 1-based; before Init.
    void SetFilterIndex(int index);
    // At most 255 characters.
    bool SetTitle(const char* text);
    // Appends a type (description and ';'-separated patterns). False, and the
    // list unchanged, when the pair does not fit the 260-byte list with its
    // closing zero.
    bool AddFilter(const char* description, const char* pattern);
    // The chosen path, at most size - 1 characters and a terminator.
    bool GetFileName(char* buffer, int size) const;
    // Before Init the 1-based first type; while the dialog runs the 0-based
    // position of the type chosen.
    int GetFilterIndex() const { return m_filterIndex; }

    CHfcFileDialogListener* GetListener() const { return m_listener; }
    std::uint64_t GetUserData() const { return m_userData; }
    const char* GetFilterList() const { return m_filter; }
    const OPENFILENAMEA& GetRecord() const { return m_ofn; }

protected:
    // Asks the listener about every entry of the dialog's list and removes
    // those it refuses; `dialog` is the notification's sender.
    void FilterShellView(HWND dialog);
    // The record's own fields, then the kind's flags.
    bool InitRecord(CHfcWindow* owner, CHfcFileDialogListener* listener, std::uint64_t userData,
                    DWORD flags);

    CHfcFileDialogListener* m_listener = nullptr;
    std::uint64_t m_userData = 0;
    int m_filterIndex = 0;
    OPENFILENAMEA m_ofn{};
    char m_fileName[kFileNameSize] = {};
    char m_fileTitle[kFileNameSize] = {};
    char m_filter[kFilterSize] = {};
    char m_title[kTitleSize] = {};
};

class CHfcOpenFileDialog : public CHfcFileDialog {
public:
    // Adds OFN_FILEMUSTEXIST.
    bool Init(CHfcWindow* owner, CHfcFileDialogListener* listener, std::uint64_t userData) override;
    // Runs the dialog. Chosen: OnFileChosen, then OnDialogEnd, true.
    // Cancelled: OnDialogEnd, true. Failed: no listener call, false (the
    // caller deletes the dialog).
    bool GetOneFile();
};

class CHfcSaveFileDialog : public CHfcFileDialog {
public:
    // Adds OFN_PATHMUSTEXIST, OFN_HIDEREADONLY and OFN_OVERWRITEPROMPT.
    bool Init(CHfcWindow* owner, CHfcFileDialogListener* listener, std::uint64_t userData) override;
    // False, and the name unchanged, for a name of 260 bytes or more.
    bool SetFileName(const char* text) override;
    // As the open dialog's; an existing file is chosen only after the user
    // agreed to replace it.
    bool GetOneFile();
};

// The dialogs' hook: keeps the dialog object in the hook window at
// WM_INITDIALOG and passes it the notifications.
UINT_PTR HfcFileDialogHookProc(HWND hook, UINT msg, WPARAM wParam, LPARAM lParam);
