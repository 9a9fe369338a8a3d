// The root screen's file dialogs and the file types they offer.
// QJFileSelectDialog picks a file to remember (the start-up file) rather
// than one to load; QJSaveFileDialog keeps its name and type boxes so the
// name's extension can follow the chosen type.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hfc/CHfcFileDialog.h"

class QJFileSelectDialog : public CHfcOpenFileDialog {};

class QJSaveFileDialog : public CHfcSaveFileDialog {
public:
    QJSaveFileDialog() = default;
    ~QJSaveFileDialog() override = default;

    // Keeps the dialog and its name and type boxes when the dialog is ready;
    // every notification then goes on as usual.
    UINT_PTR OnNotify(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification) override;
    // The type box's selection becomes the filter index and the listener
    // hears of it; then the list is filtered anew.
    UINT_PTR OnTypeChange(HWND hook, UINT msg, WPARAM wParam, OFNOTIFYA* notification) override;

    HWND GetDialogWindow() const { return m_dialog; }
    HWND GetNameBox() const { return m_nameBox; }
    HWND GetTypeBox() const { return m_typeBox; }

private:
    HWND m_dialog = nullptr;
    HWND m_nameBox = nullptr;
    HWND m_typeBox = nullptr;
};

// One type a dialog offers: the data-file type, the text shown and the
// pattern of its file names.
struct FileTypeEntry {
    int type;
    std::string description;
    std::string pattern;
};

// Every type the dialogs can offer.
const std::vector<FileTypeEntry>& FileTypeTable();
// The table row of a data-file type; null when there is none.
const FileTypeEntry* FindFileType(int type);
// Appends every entry as a filter of the dialog, in order.
void AddFileTypeFilters(CHfcFileDialog* dialog, const std::vector<FileTypeEntry>& types);
