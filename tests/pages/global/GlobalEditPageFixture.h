// The fixture of the Global and Favorite page tests: the page test
// host with the real global section and the simulated instrument, the UI
// lock taken around direct handler calls, and the dump compared with the
// instrument's copy of the global block.
#pragma once

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "controls/QJControlContainer.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/PageLayoutTable.h"
#include "model/ISection.h"
#include "pages/global/GlobalPageLayerBase.h"
#include "win32/Win32.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace global_page_test {

using druve_test::PageTestHost;

// Tests built on this fixture open a page on a started host, drive it through direct handler calls
// or host clicks, then read back its text, bindings, menu ids or the instrument's memory. The page
// layout table is acquired before the host starts and released after it stops.
constexpr int P(unsigned id) {
    // Ids with the top bit set exceed the int range, so 0x80008100u becomes -2147450624 with the
    // same bits.
    return static_cast<int>(id);
}

class GlobalEditPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AcquirePageLayoutTable());
        ASSERT_TRUE(host.Start());
        // Message boxes are answered with 1, which is OK, so the dump question cannot block a
        // test.
        Win32Test::SetMessageBoxHook(
            [](HWND, const std::string&, const std::string&, UINT) { return 1; });
    }
    void TearDown() override {
        Win32Test::SetMessageBoxHook(nullptr);
        host.Stop();
        ReleasePageLayoutTable();
    }
    template <class Page> Page* OpenPage() {
        Page* page = host.Open<Page>(host.Synth());
        host.Tick();
        return page;
    }
    static std::string Text(CHfcControl* c) {
        if (auto* label = dynamic_cast<QJStaticText*>(c))
            return label->GetText();
        // A null control fails the cast above and ends up as an empty string here; other controls
        // must hold a C string as their data.
        const char* t = c ? static_cast<const char*>(c->GetData()) : nullptr;
        return t ? t : "";
    }
    static int BoundId(QJSynthLayer* page, CHfcControl* c) {
        return page->FindBindingOfControl(c).paramId;
    }
    void Value(EditTabPageLayerBase* page, CHfcControl* c, int value) {
        CHfcUiLock ui;
        page->OnControlValueChanged(c, value);
    }
    void Commit(EditTabPageLayerBase* page, CHfcControl* c, const char* text) {
        CHfcUiLock ui;
        // The handler takes a non-const pointer, so it must not write through it when a test
        // passes a literal.
        page->OnControlTextCommitted(c, const_cast<char*>(text));
    }
    bool Clicked(EditTabPageLayerBase* page, CHfcControl* c) {
        CHfcUiLock ui;
        return page->OnControlClicked(c, 1, 1, 0);
    }
    // The instrument's copy of the global block equals ours after a dump.
    void DumpAndCompare(GlobalPageLayerBase* page, int anyGlobalId) {
        // This presses the dump button, at x 748, y 15.
        host.Click(698 + 50, 6 + 9);
        host.Pump();
        // The id only serves to find section 6, so one it holds will do.
        W35807::ISection* global = page->FindSection(6, anyGlobalId);
        ASSERT_NE(global, nullptr);
        std::vector<std::uint8_t> ours(SimulatedInstrument::kGlobalSize);
        ASSERT_EQ(global->Read(ours.data(), 0, static_cast<std::uint32_t>(ours.size())),
                  ours.size());
        std::vector<std::uint8_t> theirs;
        {
            // The lock covers just the copy; the comparison runs on private buffers.
            std::lock_guard<std::mutex> lock(host.instrument.MemoryMutex());
            const auto& memory = host.instrument.Memory();
            theirs.assign(memory.begin() + SimulatedInstrument::kGlobalOffset,
                          memory.begin() + SimulatedInstrument::kGlobalOffset +
                              SimulatedInstrument::kGlobalSize);
        }
        EXPECT_EQ(theirs, ours);
    }
    static std::vector<int> MenuIds(EditTabPageLayerBase* page) {
        std::vector<PageMenuItem> items;
        page->AppendPageMenuItems(items);
        std::vector<int> ids;
        // Separators stay in the list as -1, so tests can check grouping as well as order.
        for (const PageMenuItem& i : items)
            ids.push_back(i.commandId);
        return ids;
    }

    PageTestHost host;
};

} // namespace global_page_test
