// Browsers on the page test host: a browser is created on the window over its
// own background, where the modal host would place it, shown and activated;
// clicks, double clicks, the wheel and keys are injected at its list rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "PageTestHost.h"
#include "base/CHfcUiLock.h"
#include "browsers/ListBrowserFrame.h"
#include "controls/CZOVCtrlList.h"
#include "controls/CZOVCtrlScrollBar.h"
#include "hfc/CHfcListItem.h"
#include "hfc/ImageCache.h"
#include "model/ISection.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace druve_test {

class BrowserTest : public ::testing::Test {
protected:
    static constexpr int kX = 4, kY = 114, kWidth = 240, kHeight = 417;

    void SetUp() override { ASSERT_TRUE(host.Start()); }
    void TearDown() override {
        Close();
        host.Stop();
    }

    // Constructs the browser, creates it over the red (or parameter) browser
    // background and activates it; null when it could not be created.
    template <class B, class... A> B* OpenBrowser(bool paramSkin, A&&... args) {
        Close();
        CHfcUiLock ui;
        auto* b = new B(host.Synth(), std::forward<A>(args)...);
        if (ImageCache* cache = GetImageCache())
            b->SetBackgroundImage(
                cache->GetImage(paramSkin ? "Background_ParamBrowser" : "Background_RedBrowser"));
        if (!b->Create(kX, kY, kWidth, kHeight, host.Window())) {
            delete b;
            return nullptr;
        }
        b->Show(false);
        b->SetDirty(true);
        b->Activate();
        browser = b;
        host.Tick();
        return b;
    }
    // Closes the browser as the modal host does (Close, then delete).
    void Close() {
        if (!browser)
            return;
        {
            CHfcUiLock ui;
            browser->Destroy();
            delete browser;
            browser = nullptr;
        }
        host.Pump();
    }

    // Window point of a browser point.
    void Click(int x, int y) {
        Win32Test::AdvanceClock(2000);
        Win32Test::Click(host.Hwnd(), kX + x, kY + y);
        host.Pump();
    }
    void DoubleClick(int x, int y) {
        Win32Test::AdvanceClock(2000);
        Win32Test::Click(host.Hwnd(), kX + x, kY + y);
        Win32Test::AdvanceClock(50);
        Win32Test::Click(host.Hwnd(), kX + x, kY + y);
        host.Pump();
    }
    // The point of a visible list entry (by item index).
    void ClickEntry(int index, bool twice = false) {
        const CZOVCtrlList* list = browser->GetList();
        const int y = list->GetRect().top + (index - list->GetFirstLine()) * 14 + 7;
        const int x = list->GetRect().left + 40;
        if (twice)
            DoubleClick(x, y);
        else
            Click(x, y);
    }
    void Wheel(int notches) {
        Win32Test::Wheel(host.Hwnd(), kX + 100, kY + 200, notches * 120);
        host.Pump();
    }
    void Key(unsigned vk) {
        Win32Test::KeyDown(vk);
        Win32Test::KeyUp(vk);
        host.Pump();
    }
    int Selected() {
        CHfcListItem* item = browser->GetList()->GetSelectedItem();
        return item ? item->itemData : -1;
    }
    std::string Text(int index) {
        char buffer[300] = {};
        CHfcListItem* item = browser->GetList()->GetItem(index);
        return item && item->GetText(buffer, sizeof buffer) ? buffer : "";
    }
    int Count() { return browser->GetList()->GetCount(); }
    // The section that holds a parameter of a kind, as a page finds it.
    W35807::ISection* Section(int kind, int id) {
        W35807::IRemoteSynth* synth = host.Synth();
        W35807::ISection* section = nullptr;
        if (kind == 6)
            section = synth->GetGlobalSection();
        else if (kind == 8)
            section = synth->GetFavoriteSection();
        else if (kind == 9)
            section = synth->GetDrumKitSection();
        else if (W35807::ISoundSection* sound = synth->GetSoundSection(kind))
            sound->FindSubSection(id, &section);
        return section;
    }
    int Value(int kind, int id) {
        CHfcUiLock ui;
        W35807::ISection* section = Section(kind, id);
        return section ? section->GetValue(id) : -1;
    }
    // Sets a parameter (sent) and starts the record of what went out afresh.
    void SetValue(int kind, int id, int value) {
        {
            CHfcUiLock ui;
            W35807::ISection* section = Section(kind, id);
            ASSERT_NE(section, nullptr);
            section->SetValue(id, value);
        }
        host.ClearSent();
    }
    bool Browsing() { return host.Synth()->IsBrowsing(); }

    PageTestHost host;
    ListBrowserFrame* browser = nullptr;
};

} // namespace druve_test
