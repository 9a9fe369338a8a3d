// What a file dialog tells the screen that runs it. Registered by pointer,
// never owned by the dialog.
#pragma once

#include <cstdint>

class CHfcFileDialog;

class CHfcFileDialogListener {
public:
    virtual ~CHfcFileDialogListener() = default;

    // The user confirmed a file (count is 1); the path is the dialog's
    // GetFileName.
    virtual void OnFileChosen(CHfcFileDialog*, int, std::uint64_t) {}
    // The dialog closed, after a confirmed file or a cancel. By default the
    // dialog forgets its listener and is deleted: it does not exist after
    // this call.
    virtual void OnDialogEnd(CHfcFileDialog* dialog, std::uint64_t userData);
    // The type changed to the given position (called by dialog subclasses).
    virtual void OnFileTypeChanged(CHfcFileDialog*, int, std::uint64_t) {}
    // Whether an entry of the folder shown stays in the list (true by default).
    virtual bool FilterFile(CHfcFileDialog*, const char*, bool, std::uint64_t) { return true; }
};
