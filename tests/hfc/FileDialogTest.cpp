// The file dialogs over a folder of the test's own: the record they fill,
// the filter list, the path helpers, what the listener hears, the entries it
// filters, and the checks before a name is accepted. On the memory display a
// script answers the dialogs; with DRUVE_TEST_DISPLAY=x11 the last test runs
// the X11 dialog on an Xvfb and answers it with synthetic input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FrameworkFixture.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcFileDialog.h"
#include "hfc/CHfcFileDialogListener.h"
#include "hfc/HfcFileName.h"

// After the toolkit's headers: Xlib defines Status as a macro.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "support/JoinedThread.h"
#include "support/XUserConnection.h"

using namespace hfctest;
using Answer = Win32Test::FileDialogAnswer;
using Kind = Win32Test::FileDialogAnswer::Kind;

namespace {

// When the path has no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string comes
// back.
std::string BaseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Keeps what the dialog tells its listener, so a test can check it after GetOneFile has returned.
// The chosen path is copied out inside OnFileChosen, because the dialog may be gone once
// OnDialogEnd has run.
struct Recorder : CHfcFileDialogListener {
    void OnFileChosen(CHfcFileDialog* d, int count, std::uint64_t data) override {
        calls.push_back("Chosen " + std::to_string(count) + " " + std::to_string(data));
        char path[260];
        d->GetFileName(path, sizeof path);
        chosen = path;
    }
    void OnDialogEnd(CHfcFileDialog* d, std::uint64_t data) override {
        calls.push_back("End " + std::to_string(data));
        // The base class's OnDialogEnd deletes the dialog, so only tests that allocate it with new
        // may set the flag. Nothing here touches d after that call.
        if (deleteDialog)
            CHfcFileDialogListener::OnDialogEnd(d, data);
    }
    bool FilterFile(CHfcFileDialog* d, const char* path, bool directory, std::uint64_t) override {
        // Noted before the refusal below, so a refused entry still appears in this list although
        // the dialog never shows it.
        filtered.emplace_back(path, directory);
        typeSeen = d->GetFilterIndex();
        // Runs on the thread that runs the dialog. A test that reads the result from another
        // thread needs an atomic.
        if (onFilter)
            onFilter(path);
        for (const std::string& r : refuse)
            if (BaseName(path) == r)
                return false;
        return true;
    }
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, bool>> filtered;
    std::vector<std::string> refuse;
    std::function<void(const std::string&)> onFilter;
    std::string chosen;
    // Overwritten by every call, so a test sees the type of the last entry asked about; -1 means
    // no entry was ever asked about.
    int typeSeen = -1;
    bool deleteDialog = false;
};

// A global, because the object that counts its own deletion cannot be asked afterwards. It is
// never reset automatically: a test sets it to 0 before it starts.
int gDeleted = 0;
class CountedOpenDialog : public CHfcOpenFileDialog {
public:
    ~CountedOpenDialog() override { ++gDeleted; }
};

// A folder of files for the dialogs, the working directory while a test runs.
class FileDialogTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be checked
        // again here. dir_ and cwd_ then stay empty, and TearDown leaves the file system alone.
        if (IsSkipped())
            return;
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/hfc_file_dialog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        char real[4096];
        // The tests compare whole path strings with what the dialog reports. Links in the path are
        // resolved first, so that dir_ has the same spelling as the working directory that the
        // system returns.
        ASSERT_NE(realpath(tmpl, real), nullptr);
        dir_ = real;
        for (const char* f : {"a.DRVpr", "b.DRVall", "c.txt", ".hidden.DRVpr", "sub.dir/inner.txt",
                              "sub.dir/inner.DRVpr"}) {
            // Runs for both files in sub.dir. The second mkdir fails because the folder exists,
            // which does no harm; a real failure shows at the fopen below.
            if (std::strchr(f, '/'))
                mkdir((dir_ + "/sub.dir").c_str(), 0700);
            FILE* file = std::fopen((dir_ + "/" + f).c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs("x", file);
            std::fclose(file);
        }
        // The pipe and the dangling link both end in .DRVpr, so a name filter alone would let them
        // through. Only a check of what the entry really is can keep them out of the list.
        ASSERT_EQ(mkfifo((dir_ + "/pipe.DRVpr").c_str(), 0600), 0);
        ASSERT_EQ(symlink((dir_ + "/nowhere").c_str(), (dir_ + "/gone.DRVpr").c_str()), 0);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        cwd_ = cwd;
        // The dialogs get no initial folder, so they start in the working directory, and bare
        // names such as "a.DRVpr" are looked up there.
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        // Both hooks capture this fixture by its address and have to be gone before it is
        // destroyed.
        Win32Test::SetFileDialogHook(nullptr);
        Win32Test::SetMessageBoxHook(nullptr);
        // TearDown also runs when SetUp stopped halfway, so each step is undone only if its member
        // was filled. The working directory is restored first, so that the process does not stay
        // in a deleted folder.
        if (!cwd_.empty()) {
            EXPECT_EQ(chdir(cwd_.c_str()), 0);
        }
        if (!dir_.empty()) {
            EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
        }
        FrameworkTest::TearDown();
    }
    // Answers the dialog with the script's steps (then cancels), keeping what it showed.
    void Script(std::vector<Answer> steps) {
        steps_ = std::move(steps);
        views_.clear();
        Win32Test::SetFileDialogHook([this](const Win32Test::FileDialogView& v) {
            views_.push_back(v);
            // The view is stored first, so the size is the step's number counted from 1: the first
            // view has size 1 and takes steps_[0]. With two steps, the third view gets the default
            // answer.
            return views_.size() <= steps_.size() ? steps_[views_.size() - 1] : Answer{};
        });
    }
    // What the text means depends on the kind: a file name for Select and Choose, a folder for
    // Folder. The type is a position counted from 0 and matters for Kind::Type.
    static Answer Say(Kind kind, std::string text = "", int type = 0) {
        Answer a;
        a.kind = kind;
        a.text = std::move(text);
        a.type = type;
        return a;
    }
    // Puts a slash after folders, so that one list of strings checks name, kind and order
    // together.
    static std::vector<std::string> Names(const Win32Test::FileDialogView& v) {
        std::vector<std::string> out;
        for (const auto& e : v.entries)
            out.push_back(e.name + (e.folder ? "/" : ""));
        return out;
    }
    // Answers every message box, keeping the texts.
    void Boxes(std::vector<int> answers) {
        boxAnswers_ = std::move(answers);
        boxTexts_.clear();
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string&, UINT) {
                boxTexts_.push_back(text);
                // Counted like the dialog's steps: the first text takes answer 0. Once the answers
                // are used up every box gets IDOK, so Boxes({}) confirms them all and still
                // records their texts.
                return boxTexts_.size() <= boxAnswers_.size() ? boxAnswers_[boxTexts_.size() - 1]
                                                              : IDOK;
            });
    }

    // dir_ is the resolved path without a closing slash, so the tests append "/name". The two
    // members are empty until SetUp reaches them.
    std::string dir_, cwd_;
    std::vector<Answer> steps_;
    std::vector<Win32Test::FileDialogView> views_;
    std::vector<int> boxAnswers_;
    std::vector<std::string> boxTexts_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; from a
// helper the test body would simply go on.
#define MEMORY_ONLY()                                                                              \
    if (X11Mode())                                                                                 \
    GTEST_SKIP() << "answered by the memory display's script"

TEST_F(FileDialogTest, InitFillsTheRecordAndTheBuffersAreBounded) {
    MEMORY_ONLY();
    Recorder rec;
    CHfcOpenFileDialog open;
    // Set before Init on purpose: Init empties the filter list but keeps this index, as the record
    // shows below.
    open.SetFilterIndex(2);
    ASSERT_TRUE(open.Init(window_, &rec, 42));
    const OPENFILENAMEA& r = open.GetRecord();
    EXPECT_EQ(r.lStructSize, 152u);
    EXPECT_EQ(r.hwndOwner, hwnd_);
    EXPECT_EQ(r.Flags, 0x880020u | OFN_FILEMUSTEXIST);
    EXPECT_EQ(r.nFilterIndex, 2u);
    EXPECT_EQ(r.nMaxFile, 260u);
    EXPECT_EQ(r.nMaxFileTitle, 260u);
    EXPECT_STREQ(r.lpstrDefExt, "*.*");
    EXPECT_EQ(r.lpfnHook, &HfcFileDialogHookProc);
    // The hook is a plain function without an object, so the dialog's address travels with the
    // record in lCustData.
    EXPECT_EQ(r.lCustData, reinterpret_cast<LPARAM>(&open));
    EXPECT_EQ(r.lpstrInitialDir, nullptr);
    EXPECT_EQ(open.GetListener(), &rec);
    // The result is false even though a listener was attached, so the next line checks the
    // detaching itself.
    EXPECT_FALSE(open.DetachListener());
    EXPECT_EQ(open.GetListener(), nullptr);
    EXPECT_FALSE(open.SetFileName("x")); // the open dialog has no first name

    // Two pairs, each zero-terminated, and one more zero.
    ASSERT_TRUE(open.AddFilter("Program", "*.DRVpr"));
    ASSERT_TRUE(open.AddFilter("All", "*.DRVall"));
    // Counted out: 8 + 8 bytes for the first pair and 4 + 9 for the second make 29. The literal's
    // own terminator is the extra closing zero, so sizeof compares 30 bytes.
    const char packed[] = "Program\0*.DRVpr\0All\0*.DRVall\0";
    EXPECT_EQ(std::memcmp(open.GetFilterList(), packed, sizeof packed), 0);
    // The list holds 260 bytes with its closing zero: 29 used, then 202.
    const std::string hundred(100, 'd');
    ASSERT_TRUE(open.AddFilter(hundred.c_str(), hundred.c_str()));
    // The whole buffer is copied, not just the text, to show that a refused pair leaves no
    // half-written name behind.
    std::vector<char> before(open.GetFilterList(), open.GetFilterList() + 260);
    // 29 + 202 = 231 bytes are used, which leaves 28 before the closing zero. This pair needs 14 +
    // 15 = 29 and misses by one.
    EXPECT_FALSE(open.AddFilter(std::string(13, 'x').c_str(), std::string(14, 'y').c_str()));
    EXPECT_EQ(std::vector<char>(open.GetFilterList(), open.GetFilterList() + 260), before);
    // 14 + 14 = 28 fits exactly: the last 'y' is at 257, its terminator at 258 and the closing
    // zero at 259.
    ASSERT_TRUE(open.AddFilter(std::string(13, 'x').c_str(), std::string(13, 'y').c_str()));
    EXPECT_EQ(open.GetFilterList()[257], 'y');
    EXPECT_EQ(open.GetFilterList()[258], '\0');
    EXPECT_EQ(open.GetFilterList()[259], '\0');
    EXPECT_FALSE(open.AddFilter("a", "b"));
    // Init starts over.
    ASSERT_TRUE(open.Init(nullptr, &rec, 0));
    EXPECT_EQ(open.GetFilterList()[0], '\0');
    EXPECT_EQ(open.GetRecord().hwndOwner, nullptr);

    EXPECT_TRUE(open.SetTitle(std::string(300, 't').c_str()));
    // A title that is too long is cut and still accepted, unlike a file name, which is refused as
    // a whole: a shortened name would mean another file.
    EXPECT_EQ(std::strlen(open.GetRecord().lpstrTitle), 255u);

    CHfcSaveFileDialog save;
    ASSERT_TRUE(save.Init(window_, &rec, 0));
    EXPECT_EQ(save.GetRecord().Flags,
              0x880020u | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    const std::string fits(259, 'f');
    EXPECT_TRUE(save.SetFileName(fits.c_str()));
    // 259 characters and the terminator fill the 260 bytes; one more is refused, and the earlier
    // name stays, as the next read shows.
    EXPECT_FALSE(save.SetFileName(std::string(260, 'g').c_str()));
    char name[300];
    ASSERT_TRUE(save.GetFileName(name, sizeof name));
    EXPECT_EQ(name, fits);
    char small[4];
    // Reading cuts the name to the caller's buffer and still succeeds: 4 bytes hold "fff" and the
    // terminator. With size 0 not even the terminator fits, so the call fails.
    ASSERT_TRUE(save.GetFileName(small, sizeof small));
    EXPECT_STREQ(small, "fff");
    EXPECT_FALSE(save.GetFileName(small, 0));
}

// The extension begins at the last dot after the last slash, unless that dot is the component's
// first character. A closing dot counts as an extension of its own, so "name." gives "." and
// becomes "name.DRVpr".
TEST(HfcFileName, ExtensionsComeFromTheLastComponentOnly) {
    struct Case {
        const char* path;
        const char* extension; // null: none
        const char* replaced;  // with ".DRVpr"
    };
    const Case cases[] = {
        {"/a/b/Sounds.DRVall", ".DRVall", "/a/b/Sounds.DRVpr"},
        {"/a/my.dir/file", nullptr, "/a/my.dir/file.DRVpr"},
        {"/a/my.dir/file.DRVsq", ".DRVsq", "/a/my.dir/file.DRVpr"},
        {".DRVall", nullptr, ".DRVall.DRVpr"}, // starts with its only dot
        {"/a/.hidden", nullptr, "/a/.hidden.DRVpr"},
        {"/a/.hidden.DRVcm", ".DRVcm", "/a/.hidden.DRVpr"},
        {"song.tar.gz", ".gz", "song.tar.DRVpr"},
        {"plain", nullptr, "plain.DRVpr"},
        {"/a/b./c", nullptr, "/a/b./c.DRVpr"},
        {"name.", ".", "name.DRVpr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char ext[32] = "unchanged";
        EXPECT_EQ(HfcGetFileExtension(c.path, ext, sizeof ext), c.extension != nullptr);
        if (c.extension) {
            EXPECT_STREQ(ext, c.extension);
        }
        // The replacement works in place, so the constant path is copied into a writable array
        // with room for a longer extension.
        char path[64];
        std::snprintf(path, sizeof path, "%s", c.path);
        EXPECT_TRUE(HfcReplaceExtension(path, ".DRVpr"));
        EXPECT_STREQ(path, c.replaced);
    }
    char cut[4];
    // Too small a buffer gets the start of the extension and success: 4 bytes hold ".DR" and the
    // terminator.
    ASSERT_TRUE(HfcGetFileExtension("x.DRVall", cut, sizeof cut));
    EXPECT_STREQ(cut, ".DR");
    EXPECT_FALSE(HfcGetFileExtension("x.DRVall", cut, 0));

    // Nothing is written past the buffer: a result that does not fit is refused.
    char path[12] = "abc.DRVpr";
    EXPECT_TRUE(HfcReplaceExtension(path, ".DRVallx")); // 11 characters and the terminator
    EXPECT_STREQ(path, "abc.DRVallx");
    // 3 + 9 characters and the terminator need 13 bytes and the array has 12. The call fails and
    // the old extension stays, rather than being cut off first.
    EXPECT_FALSE(HfcReplaceExtension(path, ".DRVallxy"));
    EXPECT_STREQ(path, "abc.DRVallx");
    char text[8] = "abc";
    // 3 + 4 characters and the terminator fill all 8 bytes, so the next single character is
    // refused.
    EXPECT_TRUE(HfcAppend(text, "defg"));
    EXPECT_STREQ(text, "abcdefg");
    EXPECT_FALSE(HfcAppend(text, "h"));
    EXPECT_STREQ(text, "abcdefg");
}

TEST_F(FileDialogTest, CancellingCallsOnlyOnDialogEnd) {
    MEMORY_ONLY();
    Recorder rec;
    CHfcOpenFileDialog open;
    ASSERT_TRUE(open.Init(window_, &rec, 7));
    Script({Say(Kind::Cancel)});
    // True also after a cancel: the result does not tell whether a file was chosen. Only a call to
    // OnFileChosen does.
    EXPECT_TRUE(open.GetOneFile());
    EXPECT_EQ(rec.calls, std::vector<std::string>{"End 7"});
    EXPECT_EQ(views_.size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(hwnd_)); // the owner is given back

    // Without a script the memory display cancels too; without a listener nobody hears.
    Win32Test::SetFileDialogHook(nullptr);
    CHfcSaveFileDialog save;
    ASSERT_TRUE(save.Init(window_, nullptr, 0));
    EXPECT_TRUE(save.GetOneFile());
}

TEST_F(FileDialogTest, ConfirmingTellsTheFileThenTheEndAndTheDefaultEndDeletesTheDialog) {
    MEMORY_ONLY();
    Recorder rec;
    rec.deleteDialog = true;
    gDeleted = 0;
    // On the heap, because the listener's default OnDialogEnd deletes it. The pointer is dead once
    // GetOneFile returns, so the checks below use only the recorder and the counter.
    auto* open = new CountedOpenDialog;
    ASSERT_TRUE(open->Init(window_, &rec, 9));
    open->AddFilter("Programs", "*.DRVpr");
    Script({Say(Kind::Choose, "a.DRVpr")});
    EXPECT_TRUE(open->GetOneFile());
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Chosen 1 9", "End 9"}));
    // The answer was a bare name; the dialog hands out the full path.
    EXPECT_EQ(rec.chosen, dir_ + "/a.DRVpr");
    EXPECT_EQ(gDeleted, 1);
}

TEST_F(FileDialogTest, TheListenerFiltersEveryEntryOfTheFolderShown) {
    MEMORY_ONLY();
    Recorder rec;
    // This file matches the first filter, so its absence from the list can only come from the
    // listener's refusal.
    rec.refuse = {"b.DRVall"};
    CHfcOpenFileDialog open;
    ASSERT_TRUE(open.Init(window_, &rec, 0));
    open.AddFilter("Sounds", "*.DRVpr;*.DRVall");
    open.AddFilter("Texts", "*.txt");
    // Each answer that does not end the dialog brings a new view: view 0 is the start, 1 follows
    // Select, 2 follows Type and 3 follows Folder.
    Script({Say(Kind::Select, "a.DRVpr"), Say(Kind::Type, "", 1), Say(Kind::Folder, "sub.dir"),
            Say(Kind::Cancel)});
    EXPECT_TRUE(open.GetOneFile());
    ASSERT_EQ(views_.size(), 4u);

    // A device and a dangling link are neither folders nor files: gone
    // without a question. Hidden names and other types are not listed.
    EXPECT_EQ(Names(views_[0]), (std::vector<std::string>{"../", "sub.dir/", "a.DRVpr"}));
    EXPECT_EQ(views_[0].folder, dir_);
    EXPECT_EQ(views_[0].types, (std::vector<std::string>{"Sounds", "Texts"}));
    // Visited from the last entry to the first; a folder comes with its flag set.
    const std::vector<std::pair<std::string, bool>> first = {
        {dir_ + "/b.DRVall", false}, {dir_ + "/a.DRVpr", false}, {dir_ + "/sub.dir", true}};
    ASSERT_GE(rec.filtered.size(), 3u);
    const std::vector<std::pair<std::string, bool>> seen(rec.filtered.begin(),
                                                         rec.filtered.begin() + 3);
    EXPECT_EQ(seen, first);

    // Selecting a file names it and filters again.
    EXPECT_EQ(views_[1].name, "a.DRVpr");
    EXPECT_EQ(Names(views_[1]), Names(views_[0]));

    // Another type refills the list; the listener sees the type's position.
    EXPECT_EQ(Names(views_[2]), (std::vector<std::string>{"../", "sub.dir/", "c.txt"}));
    EXPECT_EQ(views_[2].type, 1);
    EXPECT_EQ(rec.typeSeen, 1);

    // In another folder the paths start with that folder.
    EXPECT_EQ(views_[3].folder, dir_ + "/sub.dir");
    // The type chosen before is kept in the new folder, so inner.txt is listed and inner.DRVpr is
    // not.
    EXPECT_EQ(Names(views_[3]), (std::vector<std::string>{"../", "inner.txt"}));
    EXPECT_EQ(rec.filtered.back(), std::make_pair(dir_ + "/sub.dir/inner.txt", false));
    EXPECT_EQ(rec.calls, std::vector<std::string>{"End 0"});
}

TEST_F(FileDialogTest, SavingOntoAnExistingFileAsksFirst) {
    MEMORY_ONLY();
    Recorder rec;
    CHfcSaveFileDialog save;
    ASSERT_TRUE(save.Init(window_, &rec, 3));
    save.AddFilter("Programs", "*.DRVpr");
    ASSERT_TRUE(save.SetFileName((dir_ + "/sub.dir/new.DRVpr").c_str()));
    // The folder of the first name is shown, with the name.
    Script({Say(Kind::Choose, "../a.DRVpr"), Say(Kind::Choose, "../a.DRVpr")});
    // The No keeps the dialog open, which gives the second view and the second question; the Yes
    // accepts the name. The listener hears only of the accepted one.
    Boxes({IDNO, IDYES});
    EXPECT_TRUE(save.GetOneFile());
    ASSERT_EQ(views_.size(), 2u);
    EXPECT_EQ(views_[0].folder, dir_ + "/sub.dir");
    EXPECT_EQ(views_[0].name, "new.DRVpr");
    EXPECT_TRUE(views_[0].save);
    ASSERT_EQ(boxTexts_.size(), 2u);
    EXPECT_NE(boxTexts_[0].find("a.DRVpr already exists"), std::string::npos) << boxTexts_[0];
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Chosen 1 3", "End 3"}));
    // "../a.DRVpr" was taken relative to the folder shown, sub.dir, and the ".." is resolved
    // before the listener gets the path.
    EXPECT_EQ(rec.chosen, dir_ + "/a.DRVpr");

    // A new name needs no question.
    rec.calls.clear();
    ASSERT_TRUE(save.Init(window_, &rec, 4));
    Script({Say(Kind::Choose, "fresh.DRVpr")});
    Boxes({});
    EXPECT_TRUE(save.GetOneFile());
    EXPECT_TRUE(boxTexts_.empty());
    EXPECT_EQ(rec.chosen, dir_ + "/fresh.DRVpr");
}

TEST_F(FileDialogTest, NamesTheDialogCannotReturnAreRefusedAndTheDialogStays) {
    MEMORY_ONLY();
    Recorder rec;
    CHfcOpenFileDialog open;
    ASSERT_TRUE(open.Init(window_, &rec, 0));
    const std::string tooLong(300, 'n');
    // Five answers but three message boxes: the folder's name and the cancel raise none. The long
    // name has 300 characters where the record holds 259.
    Script({Say(Kind::Choose, "missing.DRVpr"), Say(Kind::Choose, "nofolder/x.DRVpr"),
            Say(Kind::Choose, tooLong), Say(Kind::Choose, "sub.dir"), Say(Kind::Cancel)});
    Boxes({});
    EXPECT_TRUE(open.GetOneFile());
    ASSERT_EQ(boxTexts_.size(), 3u);
    EXPECT_NE(boxTexts_[0].find("File not found"), std::string::npos);
    EXPECT_NE(boxTexts_[1].find("Path does not exist"), std::string::npos);
    EXPECT_NE(boxTexts_[2].find("too long"), std::string::npos);
    EXPECT_EQ(views_[1].name, "missing.DRVpr"); // kept for the user to correct
    // A folder's name opens it.
    ASSERT_EQ(views_.size(), 5u);
    EXPECT_EQ(views_[4].folder, dir_ + "/sub.dir");
    EXPECT_EQ(rec.calls, std::vector<std::string>{"End 0"});
    char name[260];
    ASSERT_TRUE(open.GetFileName(name, sizeof name));
    // Names that were refused leave nothing behind: after the cancel the dialog returns an empty
    // name.
    EXPECT_STREQ(name, "");
}

// The X11 dialog: its folder list is clicked and a name typed, as the user would.
TEST_F(FileDialogTest, OnX11TheDialogListsTheFolderAndTakesAClickAndATypedName) {
    if (!X11Mode())
        GTEST_SKIP() << "the X11 dialog runs with DRUVE_TEST_DISPLAY=x11";
    const std::string display = std::getenv("DISPLAY");
    Recorder rec;
    // Written on one thread and read on another while the dialog runs, hence atomic.
    std::atomic<bool> inSubFolder{false};
    std::atomic<bool> guardFree{false};
    rec.onFilter = [&](const std::string& path) {
        // The closing slash matters: the folder itself is reported as ".../sub.dir", so only an
        // entry inside it sets the flag.
        if (path.find("/sub.dir/") != std::string::npos)
            inSubFolder = true;
    };
    CHfcOpenFileDialog open;
    ASSERT_TRUE(open.Init(window_, &rec, 5));
    // The user thread finds the dialog's window by this exact title.
    open.SetTitle("Load a program");
    open.AddFilter("Programs", "*.DRVpr");

    // GetOneFile does not return until the dialog ends, so the input has to come from a second
    // thread, over an X connection of its own.
    druve_test::JoinedThread user([&] {
        ::Display* d = druve_test::OpenUserConnection(display);
        ASSERT_NE(d, nullptr);
        ::Window dialog = 0;
        // The bounds only guard against a hang: the dialog may come late on a busy machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!dialog && std::chrono::steady_clock::now() < end) {
            ::Window root, parent, *children = nullptr;
            unsigned n = 0;
            XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
            for (unsigned c = 0; c < n && !dialog; ++c) {
                char* name = nullptr;
                XWindowAttributes wa;
                if (XFetchName(d, children[c], &name) && name) {
                    // The title alone is not enough: a window can carry its name before it is
                    // mapped, so the loop waits until it is viewable as well.
                    if (std::strcmp(name, "Load a program") == 0 &&
                        XGetWindowAttributes(d, children[c], &wa) && wa.map_state == IsViewable)
                        dialog = children[c];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
            if (!dialog)
                usleep(10000);
        }
        ASSERT_NE(dialog, 0u);
        {
            // The dialog waits without the UI guard: the editor's idle thread may paint.
            CHfcUiLock ui;
            // The main thread holds the guard when it calls GetOneFile, so this line is reached
            // only if the dialog lets go of it while waiting.
            guardFree = true;
        }
        // Rows of the "fixed" font under a line for the folder: "..", then "sub.dir".
        XFontStruct* font = XLoadQueryFont(d, "fixed");
        ASSERT_NE(font, nullptr);
        const int row = font->ascent + font->descent + 4;
        XFreeFont(d, font);
        // The list starts at 30 and ".." is the first row; this is the middle of the second. With
        // a font 13 high a row is 17, so sub.dir covers 47 to 63 and y is 30 + 17 + 8 = 55.
        const int y = 30 + row + row / 2;
        // The events carry their own times: presses at 1000 and 1100, releases 50 later. The two
        // clicks stay 100 ms apart however slowly the machine runs.
        Time t = 1000;
        for (int click = 0; click < 2; ++click) {
            for (int type : {ButtonPress, ButtonRelease}) {
                XEvent ev{};
                ev.xbutton.type = type;
                ev.xbutton.window = dialog;
                ev.xbutton.x = 40;
                ev.xbutton.y = y;
                ev.xbutton.button = Button1;
                ev.xbutton.time = t;
                ev.xbutton.same_screen = True;
                XSendEvent(d, dialog, False,
                           type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
                t += 50;
            }
        }
        // Xlib buffers requests. Without this the clicks could still be waiting in this process
        // while the loop below waits for their effect.
        XSync(d, False);
        const auto listed = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The name typed next is relative to the folder shown, so it must not be sent before the
        // dialog has listed sub.dir.
        while (!inSubFolder && std::chrono::steady_clock::now() < listed)
            usleep(5000);
        // Without the folder change the dialog is cancelled, so the test ends.
        const std::string keys = inSubFolder ? "inner.DRVpr\r" : "\x1b";
        for (char c : keys) {
            // A key code names a key, not a letter's case, so letters are looked up in lower case
            // and the Shift state below makes the capitals: 'D' is sent as the key for 'd' with
            // ShiftMask.
            const KeySym sym = c == '.'      ? XK_period
                               : c == '\r'   ? XK_Return
                               : c == '\x1b' ? XK_Escape
                                             : static_cast<KeySym>(std::tolower(c));
            XEvent ev{};
            ev.xkey.type = KeyPress;
            ev.xkey.window = dialog;
            ev.xkey.root = DefaultRootWindow(d);
            ev.xkey.keycode = XKeysymToKeycode(d, sym);
            ev.xkey.state = std::isupper(static_cast<unsigned char>(c)) ? ShiftMask : 0;
            ev.xkey.same_screen = True;
            XSendEvent(d, dialog, False, KeyPressMask, &ev);
        }
        druve_test::CloseUserConnection(d);
    });
    bool ran;
    {
        CHfcUiLock ui; // held as by the window procedure that opens the dialog
        ran = open.GetOneFile();
        // The dialog gives up the guard while it waits and has to hold it again before it returns
        // to its caller.
        EXPECT_TRUE(CHfcUiLock::IsHeld());
    }
    // The guard's scope has ended by now. Joining while still holding it could block for good if
    // the user thread were waiting for the guard.
    user.join();
    EXPECT_TRUE(guardFree);
    EXPECT_TRUE(ran);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Chosen 1 5", "End 5"}));
    EXPECT_EQ(rec.chosen, dir_ + "/sub.dir/inner.DRVpr");
    // The X11 dialog has to report folders with their flag as well, like the scripted one; the
    // position in the list is left open here.
    bool sawFolder = false;
    for (const auto& [path, directory] : rec.filtered)
        sawFolder |= path == dir_ + "/sub.dir" && directory;
    EXPECT_TRUE(sawFolder);
}

} // namespace
