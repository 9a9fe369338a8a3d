// The page menu on the root screen against the simulated instrument: the
// items it shows, the dispatch of every command id with its question and
// command, the pre-checks and error texts, and the notifications.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "JoinedThread.h"
#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "datafiles/DataFileIO.h"
#include "editor/BackgroundLayer.h"
#include "editor/MainScreenControlId.h"
#include "editor/ModalLayer.h"
#include "editor/QJFileDialogs.h"
#include "model/ISection.h"
#include "model/MemoryImage.h"
#include "model/SoundRef.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/EditTabPageLayerBase.h"
#include "pageframework/PageMenuItem.h"
#include "pageframework/QJRemoteSynthEventHandler.h"
#include "remote/CRemoteSynthImpl.h"
#include "vst2/AudioEffectX.h"
#include "win32/Win32CommDlg.h"

namespace {

using druve_test::PageTestHost;

// Answers 0 to whatever the plug-in asks of its host, so the effect can be built without a real
// host behind it.
std::intptr_t SilentMaster(AEffect*, std::int32_t, std::int32_t, std::intptr_t, void*, float) {
    return 0;
}

// The smallest effect the root layer can be given: it processes no audio, and its product string
// is the caption the tests expect on the message boxes.
class Plugin : public AudioEffectX {
public:
    Plugin() : AudioEffectX(&SilentMaster, 1, 1) {}
    void processReplacing(float**, float**, std::int32_t) override {}
    bool getProductString(char* text) override {
        // Writes 20 characters and the terminating null, so the caller's buffer must hold at least
        // 21 bytes. Changing this text breaks the caption checks in the tests below.
        std::strcpy(text, "DRUVE Plug-In Editor");
        return true;
    }
};

// An edit page offering the items it is given.
class ItemsPage : public EditTabPageLayerBase {
public:
    explicit ItemsPage(W35807::IRemoteSynth* synth) : EditTabPageLayerBase(synth, "items") {}
    // The ids are read anew on each call, so a test can change them between two menus without
    // rebuilding the page. An id of -1 becomes a separator.
    void AppendPageMenuItems(std::vector<PageMenuItem>& out) override {
        for (int id : ids)
            out.push_back(CopyPageMenuItem(id));
    }
    std::vector<int> ids;
};

// The arguments of one RunRemoteCommand call, in call order. The comparison covers all five, so a
// vector of them can be checked as a whole, which also fixes how many commands ran.
struct Command {
    int command, p1, p2, p3, p4;
    bool operator==(const Command& o) const {
        return command == o.command && p1 == o.p1 && p2 == o.p2 && p3 == o.p3 && p4 == o.p4;
    }
};

// Stands between the menu code and its effects: commands, file dialogs and browser pages pass
// through overrides that record them. The flags decide whether the recorded step is also carried
// out by the base class, so that one fixture serves both the dispatch tests and the tests with
// real files and transfers.
class MenuRoot : public BackgroundLayer {
public:
    using BackgroundLayer::BackgroundLayer;
    // Returns the raw pointer set by the test. The fixture keeps ownership of the page, and null
    // means that there is no edit page, in which case no menu is shown.
    EditTabPageLayerBase* GetPageMenuPage() override { return page; }
    // With realCommands off, nothing reaches the instrument: the call is recorded and answered
    // with succeed and code. With it on, the base class does the work and nothing is recorded, so
    // commands stays empty.
    bool RunRemoteCommand(int c, int p1, int p2, int p3, int p4, RemoteResult* r) override {
        if (realCommands)
            return BackgroundLayer::RunRemoteCommand(c, p1, p2, p3, p4, r);
        // The result code is written on success as well as on failure, so a test that sets succeed
        // to false has to set the code it wants reported too.
        commands.push_back({c, p1, p2, p3, p4});
        *r = code;
        return succeed;
    }
    bool RunFileDialog(int id) override {
        // Recorded before the choice between real and pretended dialog, so fileDialogs holds the
        // id in both cases. The pretended dialog reports success.
        fileDialogs.push_back(id);
        return realFileDialogs ? BackgroundLayer::RunFileDialog(id) : true;
    }
    CTabPageLayer* MakeBrowserPage(const BrowserPageSpec& spec) override {
        // A spec without a page class opens nothing and must not be recorded, otherwise the tests
        // would count a browser page that was never made.
        if (spec.pageClass == BrowserPageClass::None)
            return nullptr;
        opened.push_back(spec);
        // A plain tab page with the right title takes the place of the real dialog page. The tests
        // judge the recorded spec, not the contents of the page.
        return new CTabPageLayer(GetSynth(), spec.title.c_str());
    }
    int GetGlobalTabPage() override { return globalPage; }

    EditTabPageLayerBase* page = nullptr;
    std::vector<Command> commands;
    std::vector<int> fileDialogs;
    // Copies of the specs, so they can still be read after CloseBrowser has closed the pages.
    std::vector<BrowserPageSpec> opened;
    bool succeed = true;
    bool realFileDialogs = false;
    bool realCommands = false;
    // The code handed back through the result pointer. Together with succeed set to false it
    // selects the cause named in the error box.
    RemoteResult code = 0;
    // The page the root reports as the open global page. The tests use 4 for the Drum Kit page and
    // 5 for renaming an arpeggio pattern; it stays -1 where the page plays no part.
    int globalPage = -1;
};

// Counts the start and end notifications of commands.
class CommandSink : public QJRemoteSynthEventHandler {
public:
    void OnCommandStart(W35807::IRemoteSynth*) override { ++starts; }
    void OnCommandEnd(W35807::IRemoteSynth*, bool) override { ++ends; }
    // Starts and ends are counted apart, so an end that is missing or sent twice shows up even
    // when the start was right.
    int starts = 0, ends = 0;
};

// Puts the root layer on the window of the simulated instrument's host and answers the system's
// menus and message boxes through hooks. A test sets page_->ids and answer_, calls Show with the
// id the user picks, and then reads what was shown, asked, recorded and notified.
class PageMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before Start: the fixture creates its own root layer on the host's window,
        // and the host is not to add a screen of its own.
        host_.withScreenLayer = false;
        ASSERT_TRUE(host_.Start());
        // Held to the end of SetUp, because the layers are created and shown under the UI lock.
        CHfcUiLock ui;
        root_ = std::make_unique<MenuRoot>(&plugin_, host_.Synth());
        ASSERT_TRUE(root_->CreateLayer(host_.Window()));
        root_->Show(false);
        page_ = std::make_unique<ItemsPage>(host_.Synth());
        // The root gets a bare pointer, which is why TearDown destroys the root before the page.
        root_->page = page_.get();
        host_.Synth()->AddSink(&sink_);
        // Plays the user at the popup menu: keeps the items and the screen position offered, then
        // returns the chosen id. A choice of 0 means the menu was dismissed.
        Win32Test::SetMenuHook([this](const std::vector<Win32Test::MenuItemView>& items, POINT p) {
            shown_ = items;
            at_ = p;
            return static_cast<UINT>(choice_);
        });
        // Each box gets the same answer, whatever buttons it has. A test in which a question and
        // an error box follow one another therefore answers both with answer_, and has to set
        // IDYES or IDNO itself where OK does not fit.
        Win32Test::SetMessageBoxHook(
            [this](HWND, const std::string& text, const std::string& caption, UINT) {
                boxes_.push_back(text);
                captions_.push_back(caption);
                return answer_;
            });
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they are taken out before anything they write to is
        // destroyed.
        Win32Test::SetMenuHook(nullptr);
        Win32Test::SetMessageBoxHook(nullptr);
        // The sink is a member of the fixture and the synth holds its address, so it is removed
        // while the synth is still running.
        host_.Synth()->RemoveSink(&sink_);
        {
            // The layers go under the UI lock and before the host stops, since they sit on its
            // window and use its synth. The inner scope releases the lock before Stop is called.
            CHfcUiLock ui;
            root_.reset();
            page_.reset();
        }
        host_.Stop();
    }
    // Opens the menu once and lets the user pick the given id. The menu and box records are
    // cleared first, so they describe this call alone. The root's records and the sink's counters
    // are left as they are; tests that call Show repeatedly clear them or compare differences.
    void Show(int choice) {
        choice_ = choice;
        shown_.clear();
        boxes_.clear();
        captions_.clear();
        // The lock is taken only after the records are cleared and is released on return, so a
        // test can pump messages right after Show.
        CHfcUiLock ui;
        root_->ShowPageMenu();
    }
    // The items of the last menu as text, with "-" for a separator, so that order and grouping can
    // be compared in one step.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& i : shown_)
            out.push_back(i.separator ? "-" : i.label);
        return out;
    }
    // Closes the page a menu command opened, so that the next command starts with no browser open.
    void CloseBrowser() {
        CHfcUiLock ui;
        root_->CloseBrowser();
    }

    // Declared first and so destroyed last: the members after it refer to the host's synth and
    // window.
    PageTestHost host_;
    Plugin plugin_;
    std::unique_ptr<MenuRoot> root_;
    std::unique_ptr<ItemsPage> page_;
    CommandSink sink_;
    // The id the menu hook returns. 0 dismisses the menu.
    int choice_ = 0;
    int answer_ = IDOK;
    std::vector<Win32Test::MenuItemView> shown_;
    // The point at which the menu was opened, in screen coordinates.
    POINT at_{};
    std::vector<std::string> boxes_, captions_;
};

// Five ids go in and six rows come out: -1 turns into a separator, 1037 is dropped without leaving
// a gap, and a second separator and "All Sound Off" are added at the end.
TEST_F(PageMenu, ListsThePagesItemsThenAllSoundOffSkipping1037) {
    page_->ids = {1008, 1009, -1, 1037, 1006};
    Show(0);
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Load...", "Save...", "-", "Swap LFO 1&2 of OSC1...", "-",
                                        "All Sound Off"}));
    // Under the page menu button, at its lower-left corner.
    CHfcControl* button = root_->FindControl(kIdPageMenuButton, 0);
    ASSERT_NE(button, nullptr);
    POINT corner{button->GetRect().left, button->GetRect().bottom};
    // The button's rectangle is relative to the window while the menu is placed on the screen, so
    // the corner has to be converted before the two can be compared.
    ClientToScreen(host_.Hwnd(), &corner);
    EXPECT_EQ(at_.x, corner.x);
    EXPECT_EQ(at_.y, corner.y);
    // Dismissed: nothing runs and nothing is notified.
    host_.Pump();
    EXPECT_EQ(sink_.starts, 0);
    EXPECT_EQ(sink_.ends, 0);

    page_->ids.clear();
    Show(0);
    // With nothing from the page the separator is left out as well, so the menu does not begin
    // with a line.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"All Sound Off"}));

    // No edit page: no menu at all.
    root_->page = nullptr;
    Show(0);
    // Show empties shown_ beforehand, so an empty list here means that the menu hook was not
    // called.
    EXPECT_TRUE(shown_.empty());
}

// Runs the menu once for each id and compares all its effects with one table row: the question,
// the command with its arguments, the page opened, the file dialog, the write request and the
// notifications. Effects the row does not name must be absent.
TEST_F(PageMenu, EveryCommandIdDispatchesAsItsTableSays) {
    using C = BrowserPageClass;
    W35807::IRemoteSynth* synth = host_.Synth();
    const int mode = synth->GetSynthMode();
    SoundRef current{};
    synth->GetCurrentSound(&current);
    // Read once before the loop. This stays valid because the commands are only recorded here, so
    // none of them can change the mode, the sound or the pattern.
    const int bank = current.bank, number = current.number;
    const int pattern = synth->GetArpPatternSection()->GetCurrentIndex();
    // The step counts from 0, while the questions for 1057 and 1058 show it counted from 1, hence
    // the step + 1 in the table.
    const int step = synth->GetArpPatternSection()->GetCurrentStep();

    // What one id must do. The defaults mean that nothing happens, so a row sets just the effects
    // it expects.
    struct Expect {
        std::string question;         // empty: no question
        std::vector<Command> command; // empty: none
        C opened = C::None;
        int fileDialog = 0;
        bool write = false;
    };
    // A question which, once confirmed, leads to exactly one command.
    auto Q = [](const char* q, Command c) { return Expect{q, {c}}; };
    // A page opened in the browser, with no question and no command.
    auto O = [](C c) {
        Expect e;
        e.opened = c;
        return e;
    };
    // A file dialog run under the given id, with no question from the menu itself.
    auto F = [](int id) {
        Expect e;
        e.fileDialog = id;
        return e;
    };
    // A write asks nothing and runs no command at once. It shows as one more pending request on
    // the root.
    Expect W;
    W.write = true;
    std::map<int, Expect> table = {
        {1000, W},
        {1001, W},
        {1031, W},
        {1032, W},
        {1038, W},
        {1002, O(C::CopyOSC)},
        {1003, Q("Swap Oscillator?", {8, 0, 0, 0, 0})},
        {1004, O(C::CopyEG)},
        {1005, O(C::CopyLFO)},
        {1006, Q("Swap LFO 1&2 of OSC1?", {11, 0, 0, 0, 0})},
        {1007, Q("Swap LFO 1&2 of OSC2?", {12, 0, 0, 0, 0})},
        {1008, F(1008)},
        {1009, F(1009)},
        {1010, F(1010)},
        {1011, F(1011)},
        {1012, Q("Receive All?", {2, 0, 0, 0, 0})},
        {1013, Q("Transmit All?", {1, 0, 0, 0, 0})},
        {1014, Q("Receive All Prog?", {4, mode, -1, -1, 255})},
        {1015, Q("Transmit All Prog?", {3, mode, -1, -1, 255})},
        {1016, Q("Receive Current Prog?", {4, mode, bank, number, 255})},
        {1017, Q("Transmit Current Prog?", {3, mode, bank, number, 5})},
        {1018, Q("Receive Current Prog Bank?", {4, mode, bank, -1, 255})},
        {1019, Q("Transmit Current Prog Bank?", {3, mode, bank, -1, 255})},
        {1020, O(C::CopyFromCombi)},
        {1021, Q("Receive All Combi?", {4, mode, -1, -1, 255})},
        {1022, Q("Transmit All Combi?", {3, mode, -1, -1, 255})},
        {1023, Q("Receive Current Combi?", {4, mode, bank, number, 255})},
        {1024, Q("Transmit Current Combi?", {3, mode, bank, number, 5})},
        {1025, Q("Receive Current Combi Bank?", {4, mode, bank, -1, 255})},
        {1026, Q("Transmit Current Combi Bank?", {3, mode, bank, -1, 255})},
        {1027, Q("Receive All SEQ?", {4, mode, -1, -1, 255})},
        {1028, Q("Transmit All SEQ?", {3, mode, -1, -1, 6})},
        {1029, Q("Receive 1 SEQ?", {4, mode, bank, number, 255})},
        {1030, Q("Transmit 1 SEQ?", {3, mode, bank, number, 6})},
        {1033, O(C::CopyIFX)},
        {1034, O(C::SwapIFX)},
        {1035, O(C::CopyMFX)},
        {1036, Q("Swap MFX?", {19, 0, 0, 0, 0})},
        {1039, O(C::CopyARP)},
        {1040, O(C::CopyDrumTrk)},
        {1041, O(C::CopyStepSeq)},
        {1042, Q("Receive All Favorites?", {50, -1, 0, 0, 0})},
        {1043, Q("Transmit All Favorites?", {49, -1, 255, 0, 0})},
        {1044, Q("Receive Global Data?", {31, 0, 0, 0, 0})},
        {1045, Q("Transmit Global Data?", {30, 0, 0, 0, 0})},
        {1046, Q("Receive Drum Kit?", {36, -1, 0, 0, 0})},
        {1047, Q("Transmit Drum Kit?", {35, -1, 255, 0, 0})},
        {1048, Q("Write Arpeggio Patterns?", {40, pattern, 0, 0, 0})},
        {1050, Q("Receive Arpeggio Pattern?", {42, -1, 0, 0, 0})},
        {1051, Q("Transmit Arpeggio Pattern?", {41, -1, 0, 0, 0})},
        {1052, Q("Receive Current Arpeggio Pattern?", {42, pattern, 0, 0, 0})},
        {1053, Q("Transmit Current Arpeggio Pattern?", {41, pattern, 0, 0, 0})},
        {1054, O(C::CopyArpPattern)},
        {1055, O(C::InitializeSteps)},
        {1056, O(C::ARPCopySteps)},
        {1057,
         Q(("Delete Step " + std::to_string(step + 1) + "?").c_str(), {46, pattern, 0, 0, 0})},
        {1058,
         Q(("Insert Step " + std::to_string(step + 1) + "?").c_str(), {47, pattern, 0, 0, 0})},
        {1059, O(C::ARPRotateSteps)},
        {1060, Q("Save as Default?", {51, 0, 0, 0, 0})},
        {1061, Q("Restore Data?", {52, 0, 0, 0, 0})},
        {1062, Q("Write Global Setting?", {30, 0, 0, 0, 0})},
        {1063, O(C::CopyScale)},
        {1064, O(C::ResetCCAsgn)},
        {1065, Q("Write Drum Kits?", {34, -1, 0, 0, 0})},
        {1067, O(C::CopyDKIT)},
        {1068, O(C::CopyKeySetup)},
        {1069, O(C::SwapKeySetup)},
        {1071, F(1071)},
        {1072, O(C::CopyFromSong)},
        {1075, Q("GM Initialize?", {29, 0, 0, 0, 0})},
        {1076, Q("Delete Song?", {27, 0, 0, 0, 0})},
        {1077, O(C::CopyFromProgram)},
    };
    // Set for the whole loop. Without it the root would report -1 as the global page, and the row
    // for 1066 could not expect the rename page.
    root_->globalPage = 4; // the rename dialog opens from the Drum Kit page
    table[1066] = O(C::Rename);
    for (int id = 1000; id <= 1077; ++id) {
        if (id == 1037 || id == 1049 || id == 1070 || !FindPageMenuItem(id))
            continue; // never shown, checked apart, or no item
        SCOPED_TRACE(id);
        // Checked before the lookup, because operator[] would insert an empty row for an id
        // missing from the table and compare against that instead of reporting the gap.
        ASSERT_TRUE(table.count(id));
        const Expect& e = table[id];
        page_->ids = {id};
        root_->commands.clear();
        root_->opened.clear();
        root_->fileDialogs.clear();
        // The request and notification counters grow over the whole loop, so each id is judged by
        // the difference from the values taken here.
        const std::size_t requests = root_->PendingRequests();
        const int starts = sink_.starts, ends = sink_.ends;
        Show(id);
        // Runs the messages waiting for the window before the counters are read, so that
        // notifications delivered that way are included.
        host_.Pump();
        if (e.question.empty()) {
            EXPECT_TRUE(boxes_.empty());
        } else {
            // Exactly one box: the command reports success, so no error box may follow the
            // question.
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0], e.question);
            EXPECT_EQ(captions_[0], "DRUVE Plug-In Editor");
        }
        EXPECT_EQ(root_->commands, e.command);
        if (e.opened == C::None) {
            EXPECT_TRUE(root_->opened.empty());
        } else {
            ASSERT_EQ(root_->opened.size(), 1u);
            EXPECT_EQ(root_->opened[0].pageClass, e.opened);
        }
        EXPECT_EQ(root_->fileDialogs,
                  e.fileDialog ? std::vector<int>{e.fileDialog} : std::vector<int>{});
        // Also holds for the ids that write nothing: they must leave the number of requests
        // unchanged.
        EXPECT_EQ(root_->PendingRequests(), requests + (e.write ? 1 : 0));
        // One start and one end belong to each id in the table, including those that merely open a
        // page or a dialog.
        EXPECT_EQ(sink_.starts, starts + 1);
        EXPECT_EQ(sink_.ends, ends + 1);
        // A page left open would still be there when the next id is tried.
        CloseBrowser();
    }
}

// The entry added by the menu itself bypasses the path of the page's commands: no question, no
// recorded command, and neither a start nor an end for the sinks.
TEST_F(PageMenu, AllSoundOffAsksNothingAndNotifiesNothing) {
    page_->ids = {1013};
    Show(kMenuAllSoundOff);
    host_.Pump();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(root_->commands.empty());
    EXPECT_EQ(sink_.starts, 0);
    EXPECT_EQ(sink_.ends, 0);
}

// The start is sent although the user then cancels, so the end has to follow too; a listener that
// waits for it would otherwise be left waiting.
TEST_F(PageMenu, CancelRunsNothingButStillEnds) {
    page_->ids = {1013};
    answer_ = IDCANCEL;
    Show(1013);
    host_.Pump();
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Transmit All?"}));
    EXPECT_TRUE(root_->commands.empty());
    EXPECT_EQ(sink_.starts, 1);
    EXPECT_EQ(sink_.ends, 1);
}

// After a failed command a second box appears, made of the command's label, " Error" and, where
// the code has a text, a new line with the cause. For 1013 with 0x80000004 that gives "Transmit
// All Error" and "TimeOut". The codes 0 and 0x80000001 add no cause, so their box has one line.
TEST_F(PageMenu, FailuresNameTheirCause) {
    struct Row {
        int id;
        RemoteResult code;
        const char* box;
    };
    for (const Row& r :
         {Row{1013, 0x80000004u, "Transmit All Error\nTimeOut"},
          Row{1014, 0xC0000004u, "Receive All Prog Error\nMode is Wrong"},
          Row{1045, 0xC0000002u, "Transmit Global Data Error\nWrite Protected."},
          Row{1065, 0xC0000041u, "Write Drum Kits Error\nPreset data."},
          Row{1003, 0, "Swap Oscillator Error"}, Row{1075, 0x80000001u, "GM Initialize Error"}}) {
        page_->ids = {r.id};
        root_->succeed = false;
        root_->code = r.code;
        Show(r.id);
        // The first box is the question, confirmed by the default answer, and the second is the
        // error. The ASSERT guards the access to boxes_[1].
        ASSERT_EQ(boxes_.size(), 2u) << r.id;
        EXPECT_EQ(boxes_[1], r.box);
    }
}

// First the step number in the question, then the pre-checks: a command on protected memory must
// end in its error box before the question is asked.
TEST_F(PageMenu, StepLabelsAndProtectionsAskNoQuestion) {
    W35807::IRemoteSynth* synth = host_.Synth();
    W35807::IGlobalArraySection* arp = synth->GetArpPatternSection();
    {
        CHfcUiLock ui;
        // Step 4 counted from 0 is the fifth step, so the question below has to say "Delete Step
        // 5?".
        synth->SetArpPatternStep(4);
    }
    ASSERT_EQ(arp->GetCurrentStep(), 4);
    page_->ids = {1057};
    Show(1057);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Delete Step 5?"}));

    // Protected pattern and song memory: only the error box.
    W35807::ISection* global = synth->GetGlobalSection();
    // One protected command: its id, the global parameter that protects its target, and the error
    // box expected. The parameter numbers need the cast because they do not fit a signed 32-bit
    // value, which braces would refuse to narrow.
    struct Row {
        int id;
        std::int32_t param;
        const char* box;
    };
    for (const Row& r :
         {Row{1048, static_cast<std::int32_t>(0x80000208u),
              "Write Arpeggio Patterns Error\nWrite Protected."},
          Row{1058, static_cast<std::int32_t>(0x80000208u), "Insert Step Error\nWrite Protected."},
          Row{1076, static_cast<std::int32_t>(0x80000209u),
              "Delete Song Error\nWrite Protected."}}) {
        // Switches the protection on for this row. If the section does not hold the value, the
        // rows cannot be checked, and the skip leaves the test at that point.
        global->SetValue(r.param, 1);
        if (global->GetValue(r.param) == 0)
            GTEST_SKIP() << "the protection switch is not held by the global section";
        // The confirmed 1057 above left its command in the record, which would spoil the check
        // that nothing ran.
        root_->commands.clear();
        page_->ids = {r.id};
        Show(r.id);
        // Comparing the whole list shows that the question was left out, not just that the error
        // came.
        EXPECT_EQ(boxes_, (std::vector<std::string>{r.box}));
        EXPECT_TRUE(root_->commands.empty());
        // Switched off again so that the next row depends on its own parameter alone.
        global->SetValue(r.param, 0);
    }
}

// The global page stays the same for both attempts and just the value of parameter 0x6200 changes:
// with 3 the rename is refused, with 5 the page opens.
TEST_F(PageMenu, RenamingAPresetPatternIsRefused) {
    W35807::ISection* global = host_.Synth()->GetGlobalSection();
    page_->ids = {1049};
    global->SetValue(0x6200, 3);
    ASSERT_EQ(global->GetValue(0x6200), 3);
    root_->globalPage = 5;
    Show(1049);
    // The refusal is the only box, so no question comes before it. Its text has an exclamation
    // mark, unlike the errors of the remote commands.
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Rename Arpeggio Pattern Error!\nPreset data."}));
    EXPECT_TRUE(root_->opened.empty());
    global->SetValue(0x6200, 5);
    Show(1049);
    EXPECT_TRUE(boxes_.empty());
    // The refused attempt opened nothing, so the one entry comes from the second call.
    ASSERT_EQ(root_->opened.size(), 1u);
    EXPECT_EQ(root_->opened[0].title, "Rename Arpeggio Pattern");
    EXPECT_EQ(root_->opened[0].mode, 1);
}

TEST_F(PageMenu, CurrentProgramEntriesAreGreyedOnAGMBankInProgramModeOnly) {
    W35807::IRemoteSynth* synth = host_.Synth();
    // The greying is tied to program mode, so the test has no meaning if the instrument starts in
    // another mode.
    ASSERT_EQ(synth->GetMode(), 2);
    // The first bank position that is a GM bank.
    int gm = -1;
    // Looks through 16 bank positions and stops at the first GM bank, which it also selects, so
    // that the menu below is built with that bank as the current one.
    for (int position = 0; position < 16 && gm < 0; ++position) {
        SoundRef ref{}, out{};
        // Only the bank is varied. A bank's position and its number are different things:
        // SplitSoundRef turns the position into the number that the name check takes, while the
        // selection uses the position.
        MakeSoundRef(&ref, 0, 0, 2);
        ref.bank = static_cast<std::uint8_t>(position);
        std::int32_t bank = 0, number = 0;
        SplitSoundRef(ref, &bank, &number, 2);
        if (IsGMBankName(synth, 2, bank)) {
            synth->SelectSound(&out, &ref);
            gm = position;
        }
    }
    ASSERT_GE(gm, 0);
    SoundRef now{};
    synth->GetCurrentSound(&now);
    // Confirms that the selection took effect before the greyed items are judged.
    ASSERT_EQ(now.bank, gm);
    page_->ids = {1015, 1016, 1017, 1018, 1019};
    Show(0);
    // Five items from the page, a separator and "All Sound Off". Index 0 is the transfer of all
    // programs, 1 to 4 are the entries for the current program or bank, and 6 is "All Sound Off".
    ASSERT_EQ(shown_.size(), 7u);
    EXPECT_FALSE(shown_[0].grayed);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(shown_[i].grayed) << shown_[i].label;
    EXPECT_FALSE(shown_[6].grayed);

    // Moves to bank position 4. The same page ids must now come out enabled, which shows that the
    // grey state is worked out each time the menu is built.
    SoundRef user{4, 0}, out{};
    synth->SelectSound(&out, &user);
    Show(0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(shown_[i].grayed) << shown_[i].label;
}

// The connection runs on a thread of its own (as the plug-in runs it on its
// event thread) and is started while "Receive All?" is open; the instrument
// holds its answer to the connection's first request for the global block,
// so the connection is in the middle of its course. The Receive All the user
// confirmed is refused with a message, and a menu built meanwhile greys every
// command that starts a transfer. Once the instrument answers and the
// connection ends, they are offered again.
TEST_F(PageMenu, NoSecondTransferWhileTheConnectionRuns) {
    using Clock = std::chrono::steady_clock;
    W35807::CRemoteSynthImpl* synth = host_.synth.get();
    // The commands must really reach the synth here, since it is the running connection that makes
    // it refuse the transfer.
    root_->realCommands = true;
    // The connection finds the instrument by the port names of the setup.
    constexpr std::int32_t kMIDIInName = static_cast<std::int32_t>(0x8000AC00u);
    constexpr std::int32_t kMIDIOutName = static_cast<std::int32_t>(0x8000AD00u);
    synth->GetSetupSection()->SetValueText(kMIDIInName, "Instrument Out");
    synth->GetSetupSection()->SetValueText(kMIDIOutName, "Instrument In");
    // Has to be in place before the connection starts, or the instrument could answer the request
    // before anyone holds it back.
    host_.instrument.HoldReplyTo(0x72, 0x03);

    const std::thread::id testThread = std::this_thread::get_id();
    std::thread connection;
    // Written by the connection's thread and polled by this one, hence atomic. The plain flag
    // connected is read only after the join.
    std::atomic<bool> connectionEnded{false};
    bool connected = false;
    std::vector<std::string> asked;
    Clock::time_point deadline{};
    // The window's timers run on a manual clock: while the connection runs,
    // it follows the real one, so that the connection's pauses and time-outs
    // (timers of its progress dialog, on this thread) last as long as they
    // would.
    Clock::time_point lastAdvance = Clock::now();
    // Moves the manual clock on by the whole milliseconds that have really passed. Adding ms to
    // lastAdvance, instead of setting it to now, keeps the remainder: after 10.7 ms the clock
    // moves 10 and the 0.7 counts towards the next call.
    auto letTimePass = [&] {
        const auto now = Clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastAdvance);
        if (ms.count() <= 0)
            return;
        Win32Test::AdvanceClock(static_cast<DWORD>(ms.count()));
        lastAdvance += ms;
    };
    // Replaces the fixture's hook for this test, so the boxes go to asked and boxes_ stays empty.
    // It is called from two threads, and asked is touched on the test thread alone.
    Win32Test::SetMessageBoxHook([&](HWND, const std::string& text, const std::string&, UINT type) {
        if (std::this_thread::get_id() != testThread) {
            // The connection's own notes and questions, answered with their
            // most cautious button.
            return (type & 0xF) == MB_OKCANCEL ? IDCANCEL : IDOK;
        }
        // True on the first call only: while the box is pending the hook is called again, and by
        // then the thread exists. So the question is recorded once and a single connection is
        // started.
        if (text == "Receive All?" && !connection.joinable()) {
            // The plug-in's connection starts meanwhile.
            asked.push_back(text);
            deadline = Clock::now() + std::chrono::seconds(60);
            lastAdvance = Clock::now();
            // The thread uses local variables by reference, so it must be joined before this test
            // returns, on whatever path.
            connection = std::thread([&] {
                connected = synth->Connection(false, true);
                connectionEnded = true;
            });
        }
        if (text == "Receive All?") {
            // The question stays open until the connection waits for the
            // instrument's answer.
            if (host_.instrument.WaitForHeldReply(0))
                return IDOK;
            if (Clock::now() < deadline) {
                // A pending box keeps the user's question open and lets the hook be asked again.
                // The clock has to move in between, because the connection's timers run on it.
                letTimePass();
                return Win32Test::kMessageBoxPending;
            }
            // Reached when no held request was seen within 60 seconds. The question is then
            // cancelled so that the test ends with a failure and does not hang.
            ADD_FAILURE() << "the connection never asked for the global block";
            return IDCANCEL;
        }
        asked.push_back(text);
        return IDOK;
    });
    // Runs what the connection posts to this thread until it ends, within a
    // bound.
    auto connectionEnds = [&] {
        const auto limit = Clock::now() + std::chrono::seconds(120);
        // Starts counting from here, so the time spent since the last advance does not reach the
        // timers in one jump.
        lastAdvance = Clock::now();
        while (!connectionEnded && Clock::now() < limit) {
            // The connection posts work to this thread and waits for it, so a bare join would
            // leave both threads waiting for each other.
            druve_test::PumpMessages();
            letTimePass();
            WaitMessageTimeout(10);
        }
        // One more round for messages posted just before the connection set its flag.
        druve_test::PumpMessages();
        return connectionEnded.load();
    };
    // The connection is always let go and joined, also when a check fails.
    struct Finally {
        std::function<void()> run;
        ~Finally() { run(); }
    } finally{[&] {
        // Comes first, since the connection cannot finish its course while its answer is held
        // back.
        host_.instrument.ReleaseReplies();
        // False when the test has already joined the thread itself.
        if (connection.joinable()) {
            if (!connectionEnds()) {
                ADD_FAILURE() << "the connection did not end within two minutes";
                // Asks the connection to give up, so that the join below can return.
                synth->CancelConnection(true);
            }
            connection.join();
        }
        // The hook refers to local variables, so it has to go before they do; the one in TearDown
        // would come too late.
        Win32Test::SetMessageBoxHook(nullptr);
    }};

    page_->ids = {1008, 1009, 1012, 1013, 1014, 1044, 1046, 1050, 1065};
    Show(1012);
    ASSERT_TRUE(connection.joinable());
    // Both texts in this order: the user confirms the question while the connection is running,
    // and the transfer is then refused.
    EXPECT_EQ(asked, (std::vector<std::string>{"Receive All?",
                                               "Receive All Error\nAnother transfer is running."}));

    asked.clear();
    // 1012 is picked again although it is greyed now. That nothing is asked shows that the pick
    // has no effect.
    Show(1012);
    // Nine items from the page, the separator and "All Sound Off".
    ASSERT_EQ(shown_.size(), 11u);
    for (const auto& item : shown_) {
        // The seven ids that must be greyed during the connection. The other rows, 1009 and 1044
        // among them, must stay enabled, so the comparison works in both directions.
        const bool transfer = item.id == 1008 || item.id == 1012 || item.id == 1013 ||
                              item.id == 1014 || item.id == 1046 || item.id == 1050 ||
                              item.id == 1065;
        EXPECT_EQ(item.grayed, transfer) << item.label;
    }
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    // Shows that the connection was still running while the menu was checked. Had it ended
    // earlier, the greying would have been judged at the wrong moment.
    EXPECT_FALSE(connectionEnded) << "the instrument's held answer was given up";

    // The instrument answers; the connection ends its course.
    host_.instrument.ReleaseReplies();
    ASSERT_TRUE(connectionEnds()) << "the connection did not end within two minutes";
    connection.join();
    EXPECT_TRUE(connected);
    Show(0);
    for (const auto& item : shown_)
        EXPECT_FALSE(item.grayed) << item.label;
}

} // namespace

namespace {

// The type numbers in list order. The order matters because a dialog refers to a type by its
// position: in 1, 3, 6, 8 the position 3 means type 8.
std::vector<int> Types(const BackgroundLayer& root) {
    std::vector<int> out;
    for (const FileTypeEntry& e : root.GetFileTypes())
        out.push_back(e.type);
    return out;
}

// Runs the root's real file dialog code against a directory of its own, with a hook that gives the
// user's steps in the dialog. Messages and menus still go through the hooks of the base fixture.
class FileDialogs : public PageMenu {
protected:
    void SetUp() override {
        PageMenu::SetUp();
        // The base SetUp has to come first, since it creates the root.
        root_->realFileDialogs = true;
        // The process id keeps test processes that run at the same time out of each other's files.
        // Leftovers under the same name are removed before the directory is made.
        dir_ = ::testing::TempDir() + "page_menu_files_" + std::to_string(::getpid());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The hook writes to views_ in this fixture, so it is taken out first; the files go next
        // and the base fixture last.
        Win32Test::SetFileDialogHook(nullptr);
        std::filesystem::remove_all(dir_);
        PageMenu::TearDown();
    }
    // Answers the dialogs with the steps in turn (then Cancel), recording
    // every view.
    void Answer(std::vector<Win32Test::FileDialogAnswer> steps) {
        views_.clear();
        // Shared because the hook object may be copied: all copies must take their steps from the
        // same list, or a step could be given twice.
        auto queue = std::make_shared<std::vector<Win32Test::FileDialogAnswer>>(std::move(steps));
        Win32Test::SetFileDialogHook([this, queue](const Win32Test::FileDialogView& v) {
            // The view is recorded before the step is taken, so views_[0] is the dialog as it
            // opened and views_[1] is its state after the first step. The view answered with
            // Cancel is recorded too.
            views_.push_back(v);
            if (queue->empty())
                return Win32Test::FileDialogAnswer{};
            Win32Test::FileDialogAnswer a = queue->front();
            queue->erase(queue->begin());
            return a;
        });
    }
    static Win32Test::FileDialogAnswer Folder(const std::string& path) {
        return {Win32Test::FileDialogAnswer::Kind::Folder, path, 0};
    }
    static Win32Test::FileDialogAnswer Choose(const std::string& name) {
        return {Win32Test::FileDialogAnswer::Kind::Choose, name, 0};
    }
    // The number is the position in the dialog's type list, counted from 0, not the type number
    // itself.
    static Win32Test::FileDialogAnswer Type(int type) {
        return {Win32Test::FileDialogAnswer::Kind::Type, "", type};
    }

    std::string dir_;
    std::vector<Win32Test::FileDialogView> views_;
};

// Builds the type lists directly, without a dialog. The page argument matters in global mode,
// where it picks the types put in after type 1; -1 stands for no global page.
TEST_F(FileDialogs, TypesFollowTheModeTheBankAndTheGlobalPage) {
    W35807::IRemoteSynth* synth = host_.Synth();
    SoundRef user{0, 0}, out{};
    synth->SelectSound(&out, &user);
    root_->BuildDataFileTypes(synth, -1);
    EXPECT_EQ(Types(*root_), (std::vector<int>{1, 3, 6, 8}));
    root_->BuildPcgFileTypes(true);
    EXPECT_EQ(Types(*root_), (std::vector<int>{21}));
    root_->BuildPcgFileTypes(false);
    EXPECT_EQ(Types(*root_), (std::vector<int>{22}));
    root_->BuildAutoLoadFileTypes();
    EXPECT_EQ(Types(*root_), (std::vector<int>{1, 22}));
    // The second entry is type 22, whose description also appears in the Export dialog further
    // down.
    ASSERT_EQ(root_->GetFileTypes()[1].description, "DRUVE PCG (*.PCG)");

    // A GM bank offers no bank or single program files.
    for (int position = 0; position < 16; ++position) {
        SoundRef ref{static_cast<std::uint8_t>(position), 0};
        // The loop counts positions, so each is converted to a bank number before its name is
        // checked. The first GM bank is enough, and types 6 and 8 must be gone from its list.
        if (IsGMBankName(synth, 2, ProgramBankIndexToNumber(position))) {
            synth->SelectSound(&out, &ref);
            root_->BuildDataFileTypes(synth, -1);
            EXPECT_EQ(Types(*root_), (std::vector<int>{1, 3}));
            break;
        }
    }
    // Back to the first bank, because the lists in global mode below end with the types of the
    // current sound, and 6 and 8 would be missing on a GM bank.
    synth->SelectSound(&out, &user);

    // Global mode on the Arpeggio Pattern page: the user patterns add the
    // single pattern type; the play mode's types follow.
    host_.synth->OnModeChange(host_.link, 6); // the instrument reports global mode
    // The mode change is reported as if by the instrument. The messages it causes have to run
    // before the new mode is read.
    host_.Pump();
    ASSERT_EQ(synth->GetSynthMode(), 6);
    W35807::IGlobalArraySection* arp = synth->GetArpPatternSection();
    GlobalArraySelection sel{};
    // With 3 selected the list has type 12 alone for this page; with 5 it gains type 15 as well.
    arp->Select(&sel, 3, 0);
    root_->BuildDataFileTypes(synth, 1);
    EXPECT_EQ(Types(*root_), (std::vector<int>{1, 12, 3, 6, 8}));
    arp->Select(&sel, 5, 0);
    root_->BuildDataFileTypes(synth, 1);
    EXPECT_EQ(Types(*root_), (std::vector<int>{1, 12, 15, 3, 6, 8}));
    // Page 0 brings types 11 and 14 instead, while the first type and the ones at the end stay the
    // same.
    root_->BuildDataFileTypes(synth, 0);
    EXPECT_EQ(Types(*root_), (std::vector<int>{1, 11, 14, 3, 6, 8}));
}

// A file is listed only if its extension fits the chosen type and its contents are readable as
// data. Folders are listed regardless, so that the user can move through them.
TEST_F(FileDialogs, FilterFileMatchesTheWholeExtensionAndTheContent) {
    W35807::IRemoteSynth* synth = host_.Synth();
    // A readable program file and an unreadable one, under several names.
    const std::string good = dir_ + "/A.drvPR";
    // Saved as type 8, the type at position 3 of the list built below. The mixed case of the
    // extension shows that the match ignores case.
    ASSERT_TRUE(synth->SaveFile(good.c_str(), 8, 0));
    // The contents are good and the wanted extension occurs in the name, but the name does not end
    // with it, so the file must be left out.
    std::filesystem::copy_file(good, dir_ + "/A.DRVpr.bak");
    { std::ofstream(dir_ + "/B.DRVpr") << "not a data file"; }
    root_->BuildDataFileTypes(synth, -1); // 1, 3, 6, 8: "Program" is index 3
    QJSaveFileDialog dialog;
    dialog.SetFilterIndex(3);
    struct Row {
        std::string path;
        bool folder, listed;
    };
    for (const Row& r : {Row{good, false, true}, Row{dir_ + "/A.DRVpr.bak", false, false},
                         Row{dir_ + "/B.DRVpr", false, false}, Row{dir_, true, true},
                         Row{dir_ + "/noextension", false, false}})
        EXPECT_EQ(root_->FilterFile(&dialog, r.path.c_str(), r.folder, 0), r.listed) << r.path;
    // With no valid filter position there is no type to match, so even the good file is left out.
    dialog.SetFilterIndex(-1);
    EXPECT_FALSE(root_->FilterFile(&dialog, good.c_str(), false, 0));
}

// An extension already there is replaced and a missing one is added: "Untitled.DRVall" and
// "MySound" both end in ".DRVpr" once position 3 is chosen.
TEST_F(FileDialogs, TheSaveNameTakesTheChosenTypesExtension) {
    root_->BuildDataFileTypes(host_.Synth(), -1);
    QJSaveFileDialog dialog;
    dialog.Init(nullptr, root_.get(), 0);
    char name[260];
    for (auto [given, expected] :
         {std::pair{"Untitled.DRVall", "Untitled.DRVpr"}, std::pair{"MySound", "MySound.DRVpr"}}) {
        dialog.SetFileName(given);
        root_->OnFileTypeChanged(&dialog, 3, 0);
        dialog.GetFileName(name, sizeof name);
        EXPECT_STREQ(name, expected);
    }
    // Only a save dialog changes its name.
    CHfcOpenFileDialog open;
    root_->OnFileTypeChanged(&open, 3, 0);
}

TEST_F(FileDialogs, SaveThenLoadRoundTripsThroughTheMenu) {
    W35807::IRemoteSynth* synth = host_.Synth();
    W35807::ISection* program = synth->GetSoundSection(2);
    ASSERT_NE(program, nullptr);
    const int before = program->GetValue(0x600);
    // Picks a value that surely differs from the present one: 13000 if it is 12000 already,
    // otherwise 12000. Otherwise the load at the end could not be told from doing nothing.
    const int changed = before == 12000 ? 13000 : 12000;
    program->SetValueEx(0x600, changed, 0, 0);
    // The section must hold the value exactly, since the check after loading compares with it.
    ASSERT_EQ(program->GetValue(0x600), changed);

    // Save: the first name offered is Untitled.DRVall; saved as all data.
    page_->ids = {1008, 1009};
    Answer({Folder(dir_), Choose("Saved.DRVall")});
    Show(1009);
    ASSERT_FALSE(views_.empty());
    EXPECT_TRUE(views_[0].save);
    EXPECT_EQ(views_[0].name, "Untitled.DRVall");
    EXPECT_EQ(views_[0].types[0], "All Data (*.DRVall)");
    EXPECT_TRUE(boxes_.empty());
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/Saved.DRVall"));

    // Choosing a type gives the name that type's extension, in the dialog.
    Answer({Type(3)});
    Show(1009);
    // The first view shows the dialog as opened and the second the name after the type change.
    // With the steps used up the dialog is then cancelled, so nothing is saved.
    ASSERT_EQ(views_.size(), 2u);
    EXPECT_EQ(views_[1].types[3], "Program (*.DRVpr)");
    EXPECT_EQ(views_[1].name, "Untitled.DRVpr");

    // Saving over it asks first; No keeps the file as it was.
    const auto size = std::filesystem::file_size(dir_ + "/Saved.DRVall");
    // Given to each box that follows, here the question whether to replace the file.
    answer_ = IDNO;
    Answer({Folder(dir_), Choose("Saved.DRVall")});
    Show(1009);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_NE(boxes_[0].find("already exists"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(dir_ + "/Saved.DRVall"), size);
    answer_ = IDOK;

    // Load: the file is listed, and loading it brings the value back.
    program->SetValueEx(0x600, before, 0, 0);
    Answer({Folder(dir_), Choose("Saved.DRVall")});
    Show(1008);
    // The list of entries is taken from the second view, the first one after the change to the
    // test's folder.
    ASSERT_GE(views_.size(), 2u);
    bool listed = false;
    for (const auto& e : views_[1].entries)
        listed = listed || e.name == "Saved.DRVall";
    EXPECT_TRUE(listed);
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0]);
    EXPECT_EQ(program->GetValue(0x600), changed);

    // A file that is not data: the load is refused with a message.
    { std::ofstream(dir_ + "/Junk.DRVall") << "junk"; }
    Answer({Folder(dir_), Choose("Junk.DRVall")});
    Show(1008);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Error: Invalid data file"}));
    EXPECT_EQ(captions_, (std::vector<std::string>{"DRUVE Plug-In Editor"}));
}

// A name typed into the load dialog that is no regular file (a named pipe,
// a device) is refused with
// the message, never opened: opening a named pipe for reading would wait
// for a writer. Should the load wait all the same, a writer comes after ten
// seconds, so the test fails instead of hanging.
TEST_F(FileDialogs, APipeOrADeviceTypedIntoTheLoadDialogIsRefused) {
    // Both names carry the extension of a data file, so the refusal cannot rest on the name and
    // has to come from the kind of file.
    const std::string pipe = dir_ + "/Pipe.DRVall";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The device is reached through a link, so a check that looked at the link and not at its
    // target would miss it. Reading /dev/zero never comes to an end.
    std::filesystem::create_symlink("/dev/zero", dir_ + "/Device.DRVall");
    // done ends the writer's wait early. unblocked records that the writer could open the pipe,
    // which is possible only if a reader had it open.
    std::atomic<bool> done{false}, unblocked{false};
    // Waits in 1000 steps of 10 ms, ten seconds in all, unless done is set earlier. The second
    // function sets done, so that ending the thread does not cost the whole wait.
    druve_test::JoinedThread writer(
        [&] {
            for (int i = 0; i < 1000 && !done.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // A reader waiting on the pipe lets a writer in; without one the
            // open fails at once.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                unblocked = true;
                ::close(fd);
            }
        },
        [&] { done = true; });
    page_->ids = {1008};
    for (const char* name : {"Pipe.DRVall", "Device.DRVall"}) {
        SCOPED_TRACE(name);
        boxes_.clear();
        Answer({Folder(dir_), Choose(name)});
        Show(1008);
        EXPECT_EQ(boxes_, (std::vector<std::string>{"Error: Invalid data file"}));
        // None of them is offered in the list.
        ASSERT_FALSE(views_.empty());
        for (const auto& e : views_.back().entries)
            EXPECT_TRUE(e.folder || (e.name != "Pipe.DRVall" && e.name != "Device.DRVall"))
                << e.name;
    }
    // Set before the join, which would otherwise last until the ten seconds are over.
    done = true;
    writer.join();
    EXPECT_FALSE(unblocked.load()) << "the load waited on the pipe for a writer";
}

// Saving through the menu over a read-only file: asked, then refused with a
// message, the file left as it was; over a link: the link stays and the
// file it names is written, keeping its mode.
TEST_F(FileDialogs, SaveOverAReadOnlyFileOrALink) {
    namespace fs = std::filesystem;
    page_->ids = {1009};
    const std::string kept = dir_ + "/Kept.DRVall";
    { std::ofstream(kept) << "kept as it is"; }
    fs::permissions(kept, fs::perms(0444));
    // The answer for both boxes, the question and the refusal that follows it.
    answer_ = IDYES; // replace it
    Answer({Folder(dir_), Choose("Kept.DRVall")});
    Show(1009);
    // The question comes first even though the file cannot be replaced, and the refusal follows
    // the user's yes.
    ASSERT_EQ(boxes_.size(), 2u) << ::testing::PrintToString(boxes_);
    EXPECT_NE(boxes_[0].find("already exists"), std::string::npos);
    EXPECT_EQ(boxes_[1], "Save Error\nThe file is read-only.");
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept as it is");
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0444));

    fs::create_directories(dir_ + "/real");
    const std::string real = dir_ + "/real/Real.DRVall";
    { std::ofstream(real) << "old"; }
    // A mode that differs from what a newly made file usually gets, so a target that was replaced
    // instead of written would be noticed.
    fs::permissions(real, fs::perms(0600));
    fs::create_symlink(real, dir_ + "/Link.DRVall");
    Answer({Folder(dir_), Choose("Link.DRVall")});
    Show(1009);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("already exists"), std::string::npos);
    // symlink_status looks at the link itself. A save that put a new file in the link's place
    // would leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ + "/Link.DRVall")));
    std::int32_t type = 0, product = 0;
    // The target held the text "old" before, so recognising it as a data file of type 1, all data,
    // shows that the save went through the link.
    EXPECT_TRUE(SniffDataFile(real, &type, &product));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0600));
    answer_ = IDOK;
}

// The order matters: the export creates Out.PCG, and the import and the choice of the auto load
// file then use it.
TEST_F(FileDialogs, ExportImportAndTheAutoLoadFile) {
    page_->ids = {1010, 1011, 1071};
    Answer({Folder(dir_), Choose("Out.PCG")});
    Show(1011);
    ASSERT_FALSE(views_.empty());
    EXPECT_EQ(views_[0].title, "Export");
    EXPECT_EQ(views_[0].types, (std::vector<std::string>{"DRUVE PCG (*.PCG)"}));
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0]);
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/Out.PCG"));

    Answer({Folder(dir_), Choose("Out.PCG")});
    Show(1010);
    ASSERT_FALSE(views_.empty());
    EXPECT_EQ(views_[0].title, "Import");
    EXPECT_EQ(views_[0].types, (std::vector<std::string>{"All Files (*.PCG)"}));
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0]);

    Answer({Folder(dir_), Choose("Out.PCG")});
    Show(1071);
    ASSERT_FALSE(views_.empty());
    EXPECT_EQ(views_[0].title, "Select Auto Load File");
    EXPECT_TRUE(boxes_.empty());
    // Cancel: nothing but the dialog's end.
    Answer({});
    // No steps are given, so the dialog is cancelled at its first view, and that must not bring up
    // an error.
    Show(1071);
    EXPECT_TRUE(boxes_.empty());
}

} // namespace

namespace {

// Saves kit 3 alone, makes kit 7 current and loads the file. The load has to follow the current
// kit, not the number the kit had when it was saved.
TEST_F(FileDialogs, ASingleDrumKitFileGoesToTheCurrentKit) {
    W35807::IRemoteSynth* synth = host_.Synth();
    host_.synth->OnModeChange(host_.link, 6); // the instrument reports global mode
    host_.Pump();
    ASSERT_EQ(synth->GetSynthMode(), 6);
    // The type list depends on the global page. On this one the single kit stands at position 2,
    // which the Type(2) steps below rely on.
    root_->globalPage = 4; // the Drum Kit page: all kits, then one kit
    W35807::IGlobalArraySection* kits = synth->GetDrumKitSection();
    ASSERT_NE(kits, nullptr);
    using MemoryImageLayout::kDrumKitSize;
    // Address of kit n in the synth's memory image: the start of the kits plus n times the size of
    // one, so kit 3 begins three kit sizes after the first. The test reads and writes the bytes
    // there directly, past the sections.
    auto kit = [&](int n) {
        return host_.synth->GetMemoryImage() + MemoryImageLayout::kDrumKitsOffset +
               n * kDrumKitSize;
    };
    // Kit 3 made unlike kit 7.
    std::memset(kit(3), 0x21, 16);
    std::memset(kit(7), 0x00, 16);
    // A copy, taken before the save, so the expected bytes do not depend on what happens to the
    // image afterwards.
    const std::vector<std::uint8_t> saved(kit(3), kit(3) + kDrumKitSize);

    GlobalArraySelection sel{};
    kits->Select(&sel, 3, 0);
    page_->ids = {1008, 1009};
    Answer({Folder(dir_), Type(2), Choose("Kit.DRVdk")});
    Show(1009);
    ASSERT_FALSE(views_.empty());
    EXPECT_EQ(views_[0].types[2], "DrumKit (*.DRVdk)");
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0]);
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/Kit.DRVdk"));

    // Loaded while kit 7 is current: kit 7 takes it.
    kits->Select(&sel, 7, 0);
    Answer({Folder(dir_), Type(2), Choose("Kit.DRVdk")});
    Show(1008);
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0]);
    // Compares the whole kit and not just the 16 bytes set above, so a kit loaded in part is
    // noticed too.
    EXPECT_EQ(std::vector<std::uint8_t>(kit(7), kit(7) + kDrumKitSize), saved);
}

} // namespace
