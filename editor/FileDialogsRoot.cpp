// The root screen's part of the file dialogs: the types each offers, which
// files are listed, the name's extension, and what a chosen file does.
#include <cstring>
#include <strings.h>

#include "base/HfcMessageBox.h"
#include "datafiles/DataFileIO.h"
#include "editor/BackgroundLayer.h"
#include "editor/QJFileDialogs.h"
#include "hfc/CHfcWindow.h"
#include "hfc/HfcFileName.h"
#include "model/ISection.h"
#include "model/SoundRef.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "win32/Win32CommDlg.h"

namespace {

constexpr int kPathSize = 260;
// This is a GetSynthMode() value. GetMode() uses another numbering, and BuildDataFileTypes tests
// both, so the two must not be exchanged.
constexpr int kGlobalSynthMode = 6;

// The extension of a pattern: "*.DRVpr" gives ".DRVpr".
const char* PatternExtension(const FileTypeEntry& e) {
    // Stepping over one character relies on each pattern starting with a single star; an empty
    // pattern gives "" instead of a pointer past its terminator. The result points into the
    // entry's own string, so it is good only while that entry lives unchanged in its list.
    return e.pattern.empty() ? "" : e.pattern.c_str() + 1;
}

// Judges a file by its content, not its name; the type and product found are dropped, as only
// success matters here.
bool Readable(const char* path) {
    std::int32_t type = 0, product = 0;
    return SniffDataFile(path, &type, &product);
}

} // namespace

// Refills m_fileTypes for Load and Save. The order counts: FilterFile, OnFileTypeChanged and
// OnFileChosen use the dialog's filter index as a position in this list, and the first entry gives
// the "Untitled" name its extension. A type the table lacks is skipped, not added as a gap.
void BackgroundLayer::BuildDataFileTypes(W35807::IRemoteSynth* synth, int dataKind) {
    m_fileTypes.clear();
    auto add = [this](int type) {
        if (const FileTypeEntry* e = FindFileType(type))
            m_fileTypes.push_back(*e);
    };
    // Type 1 goes in before the synth is tested, so the list is usable even with no synth.
    add(1);
    if (!synth)
        return;
    if (synth->GetSynthMode() == kGlobalSynthMode) {
        if (dataKind == 0) {
            add(11);
            add(14);
        } else if (dataKind == 1) {
            add(12);
            W35807::IGlobalArraySection* arp = synth->GetArpPatternSection();
            if (arp && arp->GetSelection().index >= 5) // 0-4 are the presets
                add(15);
        }
    }
    switch (synth->GetMode()) {
    case 0:
        add(4);
        add(7);
        add(9);
        break;
    case 2: {
        add(3);
        SoundRef current{kNoSoundField, kNoSoundField};
        synth->GetCurrentSound(&current);
        // Types 6 and 8 are offered only while the current program's bank is not a GM bank; type 3
        // stays in both cases.
        if (!IsGMBankName(synth, 2, ProgramBankIndexToNumber(current.bank))) {
            add(6);
            add(8);
        }
        break;
    }
    case 4:
        add(5);
        add(10);
        break;
    case 8:
        add(13);
        add(16);
        break;
    default:
        break;
    }
}

void BackgroundLayer::BuildPcgFileTypes(bool importing) {
    m_fileTypes.clear();
    // Types 21 and 22 must stay in the type table, since the entry is copied without a null test.
    m_fileTypes.push_back(*FindFileType(importing ? 21 : 22));
}

void BackgroundLayer::BuildAutoLoadFileTypes() {
    m_fileTypes.clear();
    m_fileTypes.push_back(*FindFileType(1));
    m_fileTypes.push_back(*FindFileType(22));
}

bool BackgroundLayer::FilterFile(CHfcFileDialog* dialog, const char* path, bool isFolder,
                                 std::uint64_t) {
    // Folders pass whatever the filter, or the user could not browse into them.
    if (isFolder)
        return true;
    char extension[kPathSize] = {};
    if (!path || !HfcGetFileExtension(path, extension, sizeof extension))
        return false;
    const int index = dialog ? dialog->GetFilterIndex() : -1;
    if (index < 0 || index >= static_cast<int>(m_fileTypes.size()))
        return false;
    // The extension is compared without regard to case, and before Readable, so that only files
    // with a matching name have their content examined.
    if (strcasecmp(extension, PatternExtension(m_fileTypes[index])) != 0)
        return false;
    return Readable(path);
}

void BackgroundLayer::OnFileTypeChanged(CHfcFileDialog* dialog, int filterIndex, std::uint64_t) {
    // Only the editor's own save dialog has a name to adjust; for any other dialog the cast gives
    // null and nothing happens.
    auto* save = dynamic_cast<QJSaveFileDialog*>(dialog);
    if (!save || filterIndex < 0 || filterIndex >= static_cast<int>(m_fileTypes.size()))
        return;
    char name[kPathSize] = {};
    // The name box is read first because it holds what the user has typed; the dialog's stored
    // name serves only when there is no box. The new name is then written to both, which keeps
    // them in step.
    if (HWND box = save->GetNameBox())
        GetWindowTextA(box, name, sizeof name);
    else
        save->GetFileName(name, sizeof name);
    if (!HfcReplaceExtension(name, PatternExtension(m_fileTypes[filterIndex])))
        return;
    if (HWND box = save->GetNameBox())
        SetWindowTextA(box, name);
    save->SetFileName(name);
}

void BackgroundLayer::OnFileChosen(CHfcFileDialog* dialog, int result, std::uint64_t) {
    W35807::IRemoteSynth* synth = GetSynth();
    if (result != 1 || !dialog || !synth)
        return;
    // The dialog's class is what tells the three uses apart: a save dialog writes, a select dialog
    // only stores the path, and the rest load.
    const bool saving = dynamic_cast<CHfcSaveFileDialog*>(dialog) != nullptr;
    const bool selecting = dynamic_cast<QJFileSelectDialog*>(dialog) != nullptr;
    char path[kPathSize] = {};
    dialog->GetFileName(path, sizeof path);
    if (!*path)
        return;
    const int filter = dialog->GetFilterIndex();
    if (filter < 0 || filter >= static_cast<int>(m_fileTypes.size()))
        return;
    const int type = m_fileTypes[filter].type;

    // Tells SaveFile and LoadFile which bank or slot a type refers to. It stays 0 for types not
    // named in the switch, and also when the section asked for does not exist.
    int index = 0;
    SoundRef current{kNoSoundField, kNoSoundField};
    switch (type) {
    case 6:
    case 7:
        synth->GetCurrentSound(&current);
        index = current.bank;
        break;
    case 10:
        if (saving)
            synth->SaveCurrentTrack(); // the track being edited goes into the image first
        break;
    case 14:
        if (W35807::IGlobalArraySection* kits = synth->GetDrumKitSection())
            index = kits->GetSelection().index;
        break;
    case 15:
        if (W35807::IGlobalArraySection* arp = synth->GetArpPatternSection())
            index = arp->GetSelection().index;
        break;
    case 16:
        if (W35807::IGlobalArraySection* favorites = synth->GetFavoriteSection())
            index = favorites->GetCurrentIndex();
        break;
    default:
        break;
    }

    const char* message = nullptr;
    if (saving) {
        // The read-only test runs only after a failed save, to choose the message; it never
        // prevents the attempt.
        if (!synth->SaveFile(path, type, index))
            message = IsFileReadOnly(path) ? "Save Error\nThe file is read-only." : "Save Error";
    } else if (!Readable(path)) {
        message = "Error: Invalid data file";
    } else if (selecting) {
        synth->SetDataFilePath(path);
    } else if (!synth->LoadFile(path, index)) {
        message = "Load Error";
    }
    if (message) {
        const std::string caption = GetProductName();
        HfcMessageBoxOwned(message, caption.c_str(), GetWindow() ? GetWindow()->GetHwnd() : nullptr,
                           0, 4);
    }
}

// Creates the dialog for a menu command and runs it with this object as listener, so the type list
// must be built before the filters are added from it. Returns false for an unknown command or a
// dialog that did not run. A dialog that did run is not deleted here.
bool BackgroundLayer::RunFileDialog(int commandId) {
    CHfcFileDialog* dialog = nullptr;
    const char* title = nullptr;
    switch (commandId) {
    case 1008: // Load
        dialog = new CHfcOpenFileDialog;
        BuildDataFileTypes(GetSynth(), GetFileDataKind());
        break;
    case 1009: // Save
        dialog = new QJSaveFileDialog;
        BuildDataFileTypes(GetSynth(), GetFileDataKind());
        break;
    case 1010: // Import
        dialog = new CHfcOpenFileDialog;
        title = "Import";
        BuildPcgFileTypes(true);
        break;
    case 1011: // Export
        dialog = new QJSaveFileDialog;
        title = "Export";
        BuildPcgFileTypes(false);
        break;
    case 1071: // Select Auto Load File
        dialog = new QJFileSelectDialog;
        title = "Select Auto Load File";
        BuildAutoLoadFileTypes();
        break;
    default:
        return false;
    }
    dialog->SetFilterIndex(1);
    dialog->Init(GetWindow(), this, 0);
    if (title)
        dialog->SetTitle(title);
    AddFileTypeFilters(dialog, m_fileTypes);
    if (commandId == 1009 && !m_fileTypes.empty())
        dialog->SetFileName(("Untitled" + std::string(PatternExtension(m_fileTypes[0]))).c_str());
    bool ran = false;
    // The cast picks which GetOneFile to call. Any dialog class added to the switch that is not a
    // save dialog must derive from CHfcOpenFileDialog, because the static_cast below does not
    // check.
    if (auto* save = dynamic_cast<CHfcSaveFileDialog*>(dialog))
        ran = save->GetOneFile();
    else
        ran = static_cast<CHfcOpenFileDialog*>(dialog)->GetOneFile();
    if (!ran) {
        // It never ran: the listener was not told and does not own it.
        dialog->DetachListener();
        delete dialog;
    }
    return ran;
}
