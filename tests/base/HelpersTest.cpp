// Message boxes, the trace switch, the UI lock and the small shared helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "base/CHfcCriticalSection.h"
#include "base/CHfcUiLock.h"
#include "base/HfcMessageBox.h"
#include "base/HfcRuntime.h"
#include "base/IXThreadProc.h"
#include "base/SharedHelpers.h"
#include "win32/Win32.h"

namespace {

// The expected style is the button set chosen by kind combined with the icon bits: kind 2 gives
// MB_YESNO (0x04) and icon 3 gives MB_ICONWARNING (0x30), together 0x34. Icons 2 and 5 both end up
// as the question mark, 0x20. Values outside the known range on either side add nothing, so {-3,
// 9} is a plain OK box.
TEST(MessageBox, StyleFromKindAndIcon) {
    struct Case {
        int kind, icon;
        UINT style;
    } cases[] = {
        {0, 0, 0x00}, {1, 0, 0x01}, {2, 0, 0x04}, {2, 3, 0x34}, {2, 2, 0x24}, {0, 5, 0x20},
        {1, 4, 0x11}, {7, 0, 0x00},  // an unknown kind shows OK
        {0, 1, 0x00},                // icon 1 shows none
        {-3, 9, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HfcMessageBoxStyle(c.kind, c.icon), c.style) << c.kind << "/" << c.icon;
}

// Answers fold into three results: 1 for agreement, 2 for refusal or dismissal, -1 for the rest.
// MessageBox returns 0 when it fails, and that counts as 2, so a box that never appeared can't be
// taken for consent.
TEST(MessageBox, AnswersMapToFrameworkResults) {
    const struct {
        int platform, result;
    } cases[] = {{IDOK, 1},     {IDYES, 1},    {IDCANCEL, 2},   {IDNO, 2},       {IDCLOSE, 2},
                 {IDHELP, 2},   {0, 2},        {IDABORT, -1},   {IDRETRY, -1},   {IDIGNORE, -1},
                 {IDTRYAGAIN, -1}, {IDCONTINUE, -1}};
    for (const auto& c : cases) EXPECT_EQ(HfcMessageBoxResult(c.platform), c.result) << c.platform;
}

TEST(MessageBox, ShowsTextAndReturnsTheUsersAnswer) {
    std::string seenText, seenCaption;
    UINT seenStyle = 0;
    // Starts as a non-null marker, so the later check for nullptr proves that the hook ran and was
    // given no owner.
    HWND seenOwner = reinterpret_cast<HWND>(1);
    Win32Test::SetMessageBoxHook([&](HWND owner, const std::string& text, const std::string& caption, UINT style) {
        seenOwner = owner;
        seenText = text;
        seenCaption = caption;
        seenStyle = style;
        return IDNO;
    });
    EXPECT_EQ(HfcMessageBox("Overwrite?", "Error", 2, 3), 2);
    EXPECT_EQ(seenText, "Overwrite?");
    EXPECT_EQ(seenCaption, "Error");
    EXPECT_EQ(seenStyle, 0x34u);
    EXPECT_EQ(seenOwner, nullptr);
    // The hook holds references to this test's locals, so it has to go before they do.
    Win32Test::SetMessageBoxHook(nullptr);
    // A box that cannot be shown (no hook, no screen) counts as cancelled. On
    // X11 a real box would wait for the user, so this runs on the memory display.
    if (Win32Test::UseMemoryDisplay()) {
        EXPECT_EQ(HfcMessageBox("text", "caption", 0, 0), 2);
    }
}

TEST(TraceSwitch, ReadFromIniBesideTheLibrary) {
    // Only a dot in the last path component counts as an extension: "dir.d" keeps its dot, and a
    // name without an extension gets ".ini" appended.
    EXPECT_EQ(HfcIniPathFor("/opt/druve/DRUVE Plug-In Editor.so"), "/opt/druve/DRUVE Plug-In Editor.ini");
    EXPECT_EQ(HfcIniPathFor("/opt/dir.d/plugin"), "/opt/dir.d/plugin.ini");

    // mkdtemp writes the generated name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/druve-trace-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string lib = std::string(dir) + "/plugin.so";
    const std::string ini = std::string(dir) + "/plugin.ini";
    EXPECT_EQ(HfcReadTraceSwitch(lib), 0);  // no ini file
    // Section and key names match in either case, blanks around the equals sign and CRLF line ends
    // are tolerated, and a value that is not a number reads as 0.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"[TRACE]\nenable=2\n", 2},
        {"[trace]\r\n  Enable = 1\r\n", 1},
        {"[OTHER]\nenable=2\n", 0},
        {"[TRACE]\nenable=abc\n", 0},
        {"[TRACE]\nother=2\n", 0},
    };
    for (const auto& c : cases) {
        // The temporary stream truncates the previous case's file and closes at the end of this
        // statement, so the text is on disk before the switch is read.
        std::ofstream(ini) << c.text;
        EXPECT_EQ(HfcReadTraceSwitch(lib), c.expected) << c.text;
    }
    std::remove(ini.c_str());
    rmdir(dir);
    // The test binary has no ini beside it: tracing stays off.
    EXPECT_EQ(HfcGetTraceSwitch(), 0);
}

TEST(Runtime, InstanceIsNullUntilTheLibraryEntrySetsIt) {
    EXPECT_EQ(HfcGetInstance(), nullptr);
    HINSTANCE h = reinterpret_cast<HINSTANCE>(0x1234);
    HfcOnLibraryAttach(h);
    EXPECT_EQ(HfcGetInstance(), h);
    HfcOnLibraryDetach();
    // The instance is process-wide state; it is put back to null so that other tests in this
    // binary start from the same condition as this one.
    HfcSetInstance(nullptr);
}

// A value maps to (value - minimum) / (count - 1), held within 0 to 1. With 25 values from -12,
// the value 12 gives 24 / 24 = 1.
TEST(Automation, NormalizedConversions) {
    EXPECT_FLOAT_EQ(ParamValueToNormalized(64, 128, 0), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ(ParamValueToNormalized(-5, 128, 0), 0.0f);
    EXPECT_FLOAT_EQ(ParamValueToNormalized(200, 128, 0), 1.0f);
    EXPECT_FLOAT_EQ(ParamValueToNormalized(12, 25, -12), 1.0f);

    // The way back goes to the nearest step, and the exact halves tested here go down: 0.5 * 127 =
    // 63.5 gives 63 and 0.5 * 1 gives 0, while 0.76 * 1 gives 1. Inputs outside 0 to 1 are
    // clamped, so -3 lands on the minimum and 7 on the maximum.
    const struct {
        float x;
        int count, minimum, expected;
    } cases[] = {{0.5f, 128, 0, 63}, {1.0f, 128, 0, 127}, {0.0f, 128, 0, 0},  {0.5f, 2, 0, 0},
                 {0.76f, 2, 0, 1},   {1.0f, 25, -12, 12}, {-3.0f, 25, -12, -12}, {7.0f, 25, -12, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizedToParamValue(c.x, c.count, c.minimum), c.expected) << c.x << " " << c.count;

    // Every value survives the round trip, for every parameter size in use.
    for (int count = 2; count <= 128; ++count)
        for (int v = -12; v < -12 + count; ++v)
            ASSERT_EQ(NormalizedToParamValue(ParamValueToNormalized(v, count, -12), count, -12), v)
                << count << " " << v;
}

// Lengths include the status byte. Data bytes below 0x80 start no message and give 0.
TEST(Midi, ShortMessageLengths) {
    for (int s = 0; s < 0x80; ++s) EXPECT_EQ(GetMidiMessageLength(static_cast<BYTE>(s)), 0);
    for (int s = 0x80; s < 0xC0; ++s) EXPECT_EQ(GetMidiMessageLength(static_cast<BYTE>(s)), 3);
    for (int s = 0xC0; s < 0xE0; ++s) EXPECT_EQ(GetMidiMessageLength(static_cast<BYTE>(s)), 2);
    for (int s = 0xE0; s < 0xF0; ++s) EXPECT_EQ(GetMidiMessageLength(static_cast<BYTE>(s)), 3);
    // Indexed by the low nibble of the status: 0xF2 (song position) takes 3 bytes, 0xF8 (clock)
    // takes 1. Zero stands for no fixed length, as for 0xF0, whose data runs until an end byte.
    const int system[16] = {0, 0, 3, 2, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetMidiMessageLength(static_cast<BYTE>(0xF0 + i)), system[i]) << i;
}

TEST(Handles, CloseAndWaitHelpers) {
    HANDLE none = nullptr;
    CloseAndClearHandle(none);
    EXPECT_EQ(none, nullptr);
    WaitAndCloseHandle(none);
    EXPECT_EQ(none, nullptr);

    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CloseAndClearHandle(event);
    EXPECT_EQ(event, nullptr);

    // The count goes up only after the sleep, so finding 1 right after the wait shows that the
    // helper really joined. The worker lives on this stack and must outlive its thread.
    struct Worker : IXThreadProc {
        std::atomic<int> runs{0};
        DWORD Run() override {
            Sleep(20);
            ++runs;
            return 7;
        }
    } worker;
    HANDLE thread = StartXThread(&worker, THREAD_PRIORITY_TIME_CRITICAL);
    ASSERT_NE(thread, nullptr);
    WaitAndCloseHandle(thread);  // joins: the body has finished
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(worker.runs.load(), 1);
}

TEST(Locks, CriticalSectionIsRecursiveAndGuardsLeaveOnException) {
    CHfcCriticalSection cs;
    try {
        CHfcScopedLock outer(&cs);
        CHfcScopedLock inner(&cs);  // the holder may enter again
        throw 1;
    } catch (int) {
    }
    // Both levels were left: another thread can take it.
    std::atomic<bool> taken{false};
    // The check needs a second thread: the lock is recursive, so this one could enter again even
    // if a level were still held. A level left behind would show as a hang in join.
    std::thread([&] {
        cs.Enter();
        taken = true;
        cs.Leave();
    }).join();
    EXPECT_TRUE(taken);
}

TEST(Locks, UiLockSerializesThreadsAndModalLoopsCanSuspendIt) {
    std::atomic<bool> otherHasIt{false};
    {
        CHfcUiLock a;
        CHfcUiLock b;
        EXPECT_TRUE(CHfcUiLock::IsHeld());
        std::thread other([&] {
            CHfcUiLock lock;
            otherHasIt = true;
        });
        Sleep(30);
        EXPECT_FALSE(otherHasIt);  // blocked while this thread holds it
        // Suspend gives up both nested levels at once and returns how many there were. It has to
        // come before the join, because the other thread can't finish while this one holds the
        // lock.
        const int depth = CHfcUiLock::Suspend();
        EXPECT_EQ(depth, 2);
        EXPECT_FALSE(CHfcUiLock::IsHeld());
        other.join();  // the other thread got through while suspended
        EXPECT_TRUE(otherHasIt);
        // Takes back the same number of levels, so the destructors of a and b each find one to
        // leave.
        CHfcUiLock::Resume(depth);
        EXPECT_TRUE(CHfcUiLock::IsHeld());
    }
    EXPECT_FALSE(CHfcUiLock::IsHeld());
    // A thread that holds nothing has no levels to give up, and the returned depth is 0.
    EXPECT_EQ(CHfcUiLock::Suspend(), 0);
}

}  // namespace
