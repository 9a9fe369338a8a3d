// The window layer's Open and Save dialogs on the memory display: what a hook
// sees of the dialog (its list view, type box, folder id list and the shell
// around them), the record filled in, and the errors answered.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32/Win32.h"
#include "win32/Win32CommDlg.h"

namespace {

using Kind = Win32Test::FileDialogAnswer::Kind;

// What the hook found while the dialog ran.
struct Seen {
    // Compared with the address of the caller's record, so the hook must be handed the very same
    // struct and not a copy.
    OPENFILENAMEA* initParam = nullptr;
    // Grows with each notification, while the fields below are overwritten each time and end up
    // describing the last one.
    std::vector<UINT> codes;
    std::string currentDirectory;
    std::string folderPath;
    bool senderIsParent = false;
    // Starts at -2, which is neither an index nor CB_ERR (-1), so a hook that was never notified
    // can't pass for a failed query.
    LRESULT typeSelected = -2;
    std::vector<std::pair<std::string, SFGAOF>> items;
};
// Global because the hook is a plain function with no context argument of its own.
Seen gSeen;

// What lParam points to depends on the message: the caller's record for WM_INITDIALOG, an
// OFNOTIFYA for WM_NOTIFY. Other messages return early, since reading theirs as either struct
// would be invalid.
UINT_PTR Hook(HWND hook, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG)
        gSeen.initParam = reinterpret_cast<OPENFILENAMEA*>(lParam);
    if (msg != WM_NOTIFY)
        return 0;
    const auto* n = reinterpret_cast<const OFNOTIFYA*>(lParam);
    gSeen.codes.push_back(n->hdr.code);
    HWND dialog = n->hdr.hwndFrom;
    gSeen.senderIsParent = GetParent(hook) == dialog;
    char dir[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, dir);
    gSeen.currentDirectory = dir;
    gSeen.typeSelected = SendMessageA(GetDlgItem(dialog, cmb1), CB_GETCURSEL, 0, 0);
    // Asked twice: without a buffer the message answers the size needed, then it fills a buffer of
    // that size and must report the same number.
    const LRESULT size = SendMessageA(dialog, CDM_GETFOLDERIDLIST, 0, 0);
    std::vector<BYTE> ids(static_cast<std::size_t>(size));
    EXPECT_EQ(
        SendMessageA(dialog, CDM_GETFOLDERIDLIST, ids.size(), reinterpret_cast<LPARAM>(ids.data())),
        size);
    char path[MAX_PATH];
    EXPECT_TRUE(SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(ids.data()), path));
    gSeen.folderPath = path;
    IShellFolder* desktop = nullptr;
    IShellFolder* folder = nullptr;
    EXPECT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    // The desktop is the root of the shell namespace, so a full id list can be bound from it. The
    // resulting folder is what understands the child ids stored in the list view.
    EXPECT_EQ(desktop->BindToObject(reinterpret_cast<LPCITEMIDLIST>(ids.data()), nullptr,
                                    IID_IShellFolder, reinterpret_cast<void**>(&folder)),
              S_OK);
    // The list view is a child of the lst2 control, not of the dialog itself, so it is looked up
    // there by its class name.
    HWND list = FindWindowExA(GetDlgItem(dialog, lst2), nullptr, "SysListView32", nullptr);
    gSeen.items.clear();
    for (LRESULT i = 0; i < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++i) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        auto id = reinterpret_cast<LPCITEMIDLIST>(item.lParam);
        // Goes in as the flags asked about and comes back as those that hold: Folder loses
        // SFGAO_STREAM, a plain file loses SFGAO_FOLDER.
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
        folder->GetAttributesOf(1, &id, &attributes);
        SHGetPathFromIDListA(id, path); // a child id alone: "/" and its name
        gSeen.items.emplace_back(path, attributes);
    }
    // The hook may remove entries: the first goes.
    SendMessageA(list, LVM_DELETEITEM, 0, 0);
    folder->Release();
    desktop->Release();
    return 0;
}

class FileDialogLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Win32Test::UseMemoryDisplay());
        char tmpl[] = "/tmp/win32_file_dialog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        // Resolves symbolic links, as /tmp may be one, so that dir_ compares equal to the paths
        // the dialog reports.
        char real[4096];
        ASSERT_NE(realpath(tmpl, real), nullptr);
        dir_ = real;
        mkdir((dir_ + "/Folder").c_str(), 0700);
        // Two files match the first filter of the list test and one the second, so a type change
        // visibly swaps the entries.
        for (const char* f : {"b.tar.DRVpr", "z.DRVpr", "note.txt"}) {
            FILE* file = std::fopen((dir_ + "/" + f).c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fclose(file);
        }
        // The record outlives a test, and codes left from an earlier one would add to the next.
        gSeen = Seen{};
    }
    // The hooks capture the fixture and locals of the test body, so they are taken out before
    // another test can call them.
    void TearDown() override {
        Win32Test::SetFileDialogHook(nullptr);
        Win32Test::SetMessageBoxHook(nullptr);
        EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
    }
    // Scripts the dialog: the nth time it is shown it gets the nth step. The view is stored before
    // the lookup, so the first call has size 1 and takes steps_[0]; calls past the script get a
    // default answer.
    void Answer(std::vector<Win32Test::FileDialogAnswer> steps) {
        steps_ = std::move(steps);
        views_.clear();
        Win32Test::SetFileDialogHook([this](const Win32Test::FileDialogView& v) {
            views_.push_back(v);
            return views_.size() <= steps_.size() ? steps_[views_.size() - 1]
                                                  : Win32Test::FileDialogAnswer{};
        });
    }
    static Win32Test::FileDialogAnswer Say(Kind kind, std::string text = "", int type = 0) {
        Win32Test::FileDialogAnswer a;
        a.kind = kind;
        a.text = std::move(text);
        a.type = type;
        return a;
    }
    std::string dir_;
    std::vector<Win32Test::FileDialogAnswer> steps_;
    std::vector<Win32Test::FileDialogView> views_;
};

TEST_F(FileDialogLayer, TheHookSeesTheListAndTheShellOfTheFolderShown) {
    char file[MAX_PATH] = "";
    char title[5];
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    // Pairs of label and pattern, each ended by a null; the literal's own terminator adds the
    // second null that closes the list.
    ofn.lpstrFilter = "Programs\0*.DRVpr\0Texts\0*.txt\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = dir_.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    ofn.lpfnHook = Hook;
    // Type steps count from 0 while nFilterIndex counts from 1: the script goes to Texts, back to
    // Programs, then chooses, so the index ends at 1 again.
    Answer({Say(Kind::Type, "", 1), Say(Kind::Type, "", 0), Say(Kind::Choose, "z.DRVpr")});
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    EXPECT_EQ(gSeen.initParam, &ofn);
    EXPECT_EQ(gSeen.codes,
              (std::vector<UINT>{CDN_FOLDERCHANGE, CDN_INITDONE, CDN_TYPECHANGE, CDN_TYPECHANGE}));
    EXPECT_TRUE(gSeen.senderIsParent);
    EXPECT_EQ(gSeen.currentDirectory, dir_);
    EXPECT_EQ(gSeen.folderPath, dir_);
    EXPECT_EQ(gSeen.typeSelected, 0);
    // State at the last notification, before its deletion: the filter drops note.txt but keeps the
    // folder.
    const std::vector<std::pair<std::string, SFGAOF>> items = {
        {"/Folder", SFGAO_FOLDER | SFGAO_FILESYSTEM},
        {"/b.tar.DRVpr", SFGAO_FILESYSTEM | SFGAO_STREAM},
        {"/z.DRVpr", SFGAO_FILESYSTEM | SFGAO_STREAM}};
    EXPECT_EQ(gSeen.items, items);
    // What the hook removed is not shown.
    ASSERT_EQ(views_.size(), 3u);
    EXPECT_EQ(views_[1].entries.size(), 2u); // "..", note.txt
    EXPECT_EQ(views_[2].entries.size(), 3u); // "..", b.tar.DRVpr, z.DRVpr

    EXPECT_EQ(std::string(file), dir_ + "/z.DRVpr");
    // With a 29-character dir_, the slash is at 29, the name at 30, the dot at 31 and the
    // extension at 32.
    EXPECT_EQ(ofn.nFileOffset, dir_.size() + 1);
    EXPECT_EQ(ofn.nFileExtension, dir_.size() + 3);
    EXPECT_STREQ(title, "z.DR"); // cut to its buffer
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    // Outside the dialog the working directory is the process's own.
    char cwd[4096], answered[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_GT(GetCurrentDirectoryA(sizeof answered, answered), 0u);
    EXPECT_STREQ(answered, cwd);
}

TEST_F(FileDialogLayer, ErrorsCancelsAndPathsThatDoNotFit) {
    // Too small on purpose: directory, slash and "z.DRVpr" need more than 24 bytes.
    char file[24] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = 88;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = nullptr;
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);

    // The path of a chosen file must fit the buffer: the user is told and
    // the dialog stays; cancelling leaves no error.
    ofn.lpstrFile = file;
    ofn.lpstrInitialDir = dir_.c_str();
    std::vector<std::string> boxes;
    Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    Answer({Say(Kind::Choose, "z.DRVpr"), Say(Kind::Cancel)});
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    // Cancelling returns FALSE just as an error does; only the zero here tells them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("too long"), std::string::npos);
    EXPECT_STREQ(file, "");

    // Ids whose path would not fit MAX_PATH answer nothing.
    const std::string longName(300, 'p');
    // One id and the end mark: a two-byte little-endian size that counts itself, the name, then
    // two zero bytes. Here 2 + 300 = 302 is 0x012E, stored as 0x2E, 0x01.
    std::vector<BYTE> id(2 + longName.size() + 2, 0);
    id[0] = static_cast<BYTE>((2 + longName.size()) & 0xFF);
    id[1] = static_cast<BYTE>((2 + longName.size()) >> 8);
    std::memcpy(id.data() + 2, longName.data(), longName.size());
    // Filled beforehand so that the check for an empty string proves the call cleared it.
    char path[MAX_PATH] = "x";
    EXPECT_FALSE(SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(id.data()), path));
    EXPECT_STREQ(path, "");

    WIN32_FIND_DATAA found;
    EXPECT_EQ(FindFirstFileA((dir_ + "/none").c_str(), &found), INVALID_HANDLE_VALUE);
    HANDLE h = FindFirstFileA((dir_ + "/Folder").c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_STREQ(found.cFileName, "Folder");
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h));
}

} // namespace
