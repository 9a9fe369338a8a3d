// The Favorite page on the page test host, against the real favorites
// section and the simulated instrument: the list texts of internal and
// external favorites, which parameter changes rewrite them, one rebuild for
// a burst of bank-wide changes, a click selecting the favorite on the
// instrument even during a browse preview, an edit reaching the instrument,
// and the dispatch and idle threads sharing the page.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "GlobalEditPageFixture.h"
#include "controls/CZOVCtrlList.h"
#include "hfc/CHfcListItem.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISound.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "pages/global/FavoriteMainLayer.h"

namespace {

using global_page_test::GlobalEditPageTest;

struct Entry {
    std::uint8_t mode, voice, bank, number, channel, prog, bankSelect, msb, lsb;
};

class FavoriteMainLayerTest : public GlobalEditPageTest {
protected:
    W35807::IGlobalArraySection* Favorites() { return host.Synth()->GetFavoriteSection(); }
    // Writes an entry's bytes without telling anyone.
    void Put(int index, const Entry& e) {
        const std::uint8_t bytes[9] = {e.mode, e.voice,      e.bank, e.number, e.channel,
                                       e.prog, e.bankSelect, e.msb,  e.lsb};
        MemoryImageGuard lock(MemoryImageLock());
        std::uint8_t* first = Favorites()->GetCurrentEntry() - 16 * Favorites()->GetCurrentIndex();
        std::memcpy(first + 16 * index, bytes, sizeof bytes);
    }
    std::string SoundName(int kind, int bank, int number) {
        W35807::IBankList* list = host.Synth()->GetBankList(kind);
        W35807::IBank* b = list ? list->GetBank(bank) : nullptr;
        W35807::ISound* s = b ? b->GetSound(number) : nullptr;
        return s ? s->GetName() : "?";
    }
    static std::string ItemText(FavoriteMainLayer* page, int index) {
        CHfcListItem* item = page->GetFavoriteList()->GetItem(index);
        return item && item->text ? item->text : "";
    }
    void DataChanged(FavoriteMainLayer* page, int kind, int index) {
        const SoundRef ref{0, static_cast<std::uint8_t>(index)};
        page->OnDataChanged(host.Synth(), kind, &ref);
    }
    void EnterFavoriteMode() {
        host.Synth()->SetSynthMode(8);
        host.Pump();
        ASSERT_EQ(host.Synth()->GetMode(), 8);
    }
    // A change of the current favorite's parameter, its notices worked off.
    void SetCurrent(int id, int value) {
        Favorites()->SetValue(id, value);
        host.Pump();
        host.Tick();
    }
};

TEST_F(FavoriteMainLayerTest, ListTextsOfInternalAndExternalFavorites) {
    auto* page = host.Open<FavoriteMainLayer>(host.Synth(), 0);
    ASSERT_NE(page, nullptr);
    CZOVCtrlList* list = page->GetFavoriteList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(list->GetItem(i)->itemData, i);

    struct Case {
        int index;
        Entry entry;
        std::string text;
    };
    const Case cases[] = {
        {0, {1, 0, 0, 0, 0, 12, 1, 0, 3}, "A01 000:003/012"},
        {1, {1, 0, 0, 0, 0, 12, 0, 0, 3}, "A02 ---:---/012"},
        {63, {1, 0, 0, 0, 9, 127, 1, 127, 127}, "D16 127:127/127"},
        {5, {0, 1, 0, 0, 0, 0, 0, 0, 0}, "A06 " + SoundName(2, 0, 0)},
        {6, {0, 0, 1, 2, 0, 0, 0, 0, 0}, "A07 " + SoundName(0, 1, 2)},
        {27, {0, 1, 99, 0, 0, 0, 0, 0, 0}, "B12"},
    };
    for (const Case& c : cases)
        Put(c.index, c.entry);
    // The favorites as a whole changed: every text is rebuilt.
    DataChanged(page, 8, 255);
    for (const Case& c : cases) {
        EXPECT_EQ(page->FormatEntryText(c.index), c.text) << c.index;
        EXPECT_EQ(ItemText(page, c.index), c.text) << c.index;
    }
    // One entry's change rewrites that entry only.
    Put(0, {1, 0, 0, 0, 0, 7, 0, 0, 0});
    Put(1, {1, 0, 0, 0, 0, 7, 0, 0, 0});
    DataChanged(page, 8, 0);
    EXPECT_EQ(ItemText(page, 0), "A01 ---:---/007");
    EXPECT_EQ(ItemText(page, 1), "A02 ---:---/012");

    std::vector<int> menu = MenuIds(page);
    EXPECT_EQ(menu, (std::vector<int>{1008, 1009, -1, 1010, 1011, -1, 1042, 1043}));
    host.Tick();
    EXPECT_FALSE(host.Screenshot("druve_favorite").empty());
}

TEST_F(FavoriteMainLayerTest, BankWideChangesRebuildOnceAtTheNextIdleStep) {
    auto* page = host.Open<FavoriteMainLayer>(host.Synth(), 0);
    ASSERT_NE(page, nullptr);
    host.Tick();
    const int before = page->GetFullRebuildCount();
    DataChanged(page, 2, 255);
    DataChanged(page, 0, 255);
    DataChanged(page, 2, 5); // a single program: no rebuild
    EXPECT_EQ(page->GetPendingListRefresh(), 2);
    EXPECT_EQ(page->GetFullRebuildCount(), before);
    host.Tick();
    EXPECT_EQ(page->GetPendingListRefresh(), 0);
    EXPECT_EQ(page->GetFullRebuildCount(), before + 1);
    host.Tick(3);
    EXPECT_EQ(page->GetFullRebuildCount(), before + 1);
    // A favorites-wide change rebuilds at once and drops what was pending.
    DataChanged(page, 2, 255);
    DataChanged(page, 8, 200);
    EXPECT_EQ(page->GetPendingListRefresh(), 0);
    EXPECT_EQ(page->GetFullRebuildCount(), before + 2);
}

TEST_F(FavoriteMainLayerTest, OnlyTheParametersATextShowsRewriteIt) {
    auto* page = host.Open<FavoriteMainLayer>(host.Synth(), 0);
    ASSERT_NE(page, nullptr);
    Put(0, {1, 0, 0, 0, 0, 12, 0, 0, 3});
    DataChanged(page, 8, 0);
    ASSERT_EQ(ItemText(page, 0), "A01 ---:---/012");
    // Outside favorite mode nothing rewrites a text.
    ASSERT_NE(host.Synth()->GetMode(), 8);
    Put(0, {1, 0, 0, 0, 0, 20, 0, 0, 3}); // unseen
    SetCurrent(6, 21);
    EXPECT_EQ(ItemText(page, 0), "A01 ---:---/012");

    EnterFavoriteMode();
    ASSERT_EQ(Favorites()->GetCurrentIndex(), 0);
    Put(0, {1, 0, 0, 0, 0, 30, 0, 0, 3}); // unseen
    struct Step {
        int id, value;
        std::string text;
    };
    const Step steps[] = {
        {5, 4, "A01 ---:---/012"},   // MIDI channel: not in the text
        {10, 17, "A01 ---:---/012"}, // audio song: not in the text
        {8, 9, "A01 ---:---/012"},   // MSB while bank select is off
        {6, 31, "A01 ---:---/031"},  // program
        {7, 1, "A01 009:003/031"},   // bank select on
        {9, 4, "A01 009:004/031"},   // LSB with bank select on
    };
    for (const Step& s : steps) {
        SetCurrent(s.id, s.value);
        EXPECT_EQ(ItemText(page, 0), s.text) << s.id;
    }
    // An internal favorite follows its sound.
    SetCurrent(1, 0);
    SetCurrent(2, 1);
    SetCurrent(4, 0);
    EXPECT_EQ(ItemText(page, 0), "A01 " + SoundName(2, 0, 0));
}

TEST_F(FavoriteMainLayerTest, ClickSelectsTheFavoriteAndLeavesAPreviewRunning) {
    auto* page = host.Open<FavoriteMainLayer>(host.Synth(), 0);
    ASSERT_NE(page, nullptr);
    EnterFavoriteMode();
    host.Tick();
    ASSERT_TRUE(page->GetFavoriteList()->GetItem(0)->selected);
    host.ClearSent();
    // Item 17: bank B, second row; cells are 140 x 20 from (22, 65).
    host.Click(22 + 140 + 30, 65 + 20 + 10);
    host.Tick();
    EXPECT_EQ(Favorites()->GetCurrentIndex(), 17);
    EXPECT_TRUE(page->GetFavoriteList()->GetItem(17)->selected);
    EXPECT_FALSE(page->GetFavoriteList()->GetItem(0)->selected);
    // In favorite mode the instrument calls a favorite up by a parameter
    // change of that mode: parameter 0, the favorite's number as its value.
    const std::vector<std::uint8_t> callUp = {0x41, 8, 0, 0, 0, 0, 0, 0, 0, 0, 17, 0xF7};
    bool calledUp = false;
    for (const auto& m : host.LoopbackSynth::Sent())
        calledUp |= m.size() > callUp.size() && m[0] == 0xF0 &&
                    std::equal(callUp.begin(), callUp.end(), m.end() - callUp.size());
    EXPECT_TRUE(calledUp) << "the favorite was not called up on the instrument";
    // The category image shows the category of the favorite's sound.
    Put(17, {0, 1, 0, 3, 0, 0, 0, 0, 0});
    {
        CHfcUiLock ui;
        page->HandleCurrentSoundChanged(host.Synth(), nullptr);
    }
    CHfcControl* image = page->FindControl(FavoriteMainLayer::kCategoryImageId, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetValue(), GetSoundCategory(host.Synth(), 2, SoundRef{0, 3}, nullptr));

    // Other pages click a preview to its end; this one does not.
    host.Synth()->SetSynthMode(2);
    host.Pump();
    ASSERT_TRUE(host.Synth()->BeginBrowse(1));
    host.Click(22 + 30, 65 + 10);
    host.Tick();
    EXPECT_TRUE(host.Synth()->IsBrowsing());
    host.Synth()->EndBrowse(false);
}

TEST_F(FavoriteMainLayerTest, MidiChannelEditReachesTheInstrument) {
    auto* page = host.Open<FavoriteMainLayer>(host.Synth(), 0);
    ASSERT_NE(page, nullptr);
    EnterFavoriteMode();
    SetCurrent(1, 1); // external MIDI
    host.ClearSent();
    CHfcControl* channel = page->FindControl(5, 0);
    ASSERT_NE(channel, nullptr);
    Value(page, channel, 6);
    host.Pump();
    EXPECT_EQ(Favorites()->GetValue(5), 6);
    bool sent = false;
    for (const auto& c : host.Sent())
        sent |= c.id == 5 && c.value == 6;
    EXPECT_TRUE(sent);
}

// The synthesizer's dispatch thread announces bank-wide changes while the
// idle thread ticks the page: the pending count and the texts stay whole.
TEST_F(FavoriteMainLayerTest, DispatchAndIdleThreadsShareThePage) {
    auto* page = host.Open<FavoriteMainLayer>(host.Synth(), 0);
    ASSERT_NE(page, nullptr);
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i < 200; ++i) {
            DataChanged(page, i % 2 ? 2 : 0, 255);
            DataChanged(page, 8, i % 64);
        }
        done = true;
    });
    while (!done)
        host.Tick();
    dispatch.join();
    host.Tick();
    EXPECT_EQ(page->GetPendingListRefresh(), 0);
    EXPECT_EQ(ItemText(page, 0).substr(0, 3), "A01");
}

} // namespace
