// The tab strip on the memory display, with tab pages of the test's own:
// window layers with a name, a parent strip, a repaint flag and, for nested
// pages, a lower strip that their Show, Hide and move hand on to.
#include "hfc/FrameworkFixture.h"

#include <string>

#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcTestSupport.h"
#include "hfc/ImageCache.h"

using namespace hfctest;

namespace {

class TestTabPage : public CHfcWindowLayer, public ITabPage {
public:
    explicit TestTabPage(std::string n) : name(std::move(n)) {}

    CHfcWindowLayer* GetTabPageLayer() override { return this; }
    const char* GetTabPageName() override { return name.c_str(); }
    CTabControl* GetParentTabControl() override { return parent; }
    void SetParentTabControl(CTabControl* strip) override { parent = strip; }
    void SetTabPageDirty(bool d) override { dirty = d; }

    bool Show(bool now) override {
        ++shows;
        CHfcWindowLayer::Show(now);
        if (lower)
            lower->ShowCurrentPage();
        return true;
    }
    bool Hide(bool now) override {
        ++hides;
        CHfcWindowLayer::Hide(now);
        if (lower)
            lower->HideAllPages();
        return true;
    }
    void OnMoved(int, int) override {
        if (lower)
            lower->RepositionPages();
    }

    std::string name;
    CTabControl* parent = nullptr;
    bool dirty = false;
    CTabControl* lower = nullptr; // a strip of its own, for nested pages
    int shows = 0, hides = 0;
};

class TabListener : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl*, int value) override { reported.push_back(value); }
    std::vector<int> reported;
};

constexpr int kTabWidth = 50;
constexpr int kGap = 4;
constexpr int kM = kTabWidth + kGap;
constexpr int kTabHeight = 29;

class TabControlTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (!window_)
            return;
        ASSERT_TRUE(AcquireImageCache());
        ASSERT_TRUE(AcquireFontRegistry());
        // Seven tab pictures: green = 30 x the tab, blue 0 in the selected
        // row and 255 in the unselected one.
        tabs_.Create(7 * kM, 2 * kTabHeight);
        for (int y = 0; y < tabs_.Height(); ++y)
            for (int x = 0; x < tabs_.Width(); ++x)
                SetPixel(tabs_, x, y,
                         Px{static_cast<std::uint8_t>(y < kTabHeight ? 0 : 255),
                            static_cast<std::uint8_t>(x / kM * 30), 200, 255});
        host_ = AddLayer("host", 10, 20, 280, 170);
    }
    void TearDown() override {
        // The pages and strips go with the fixture, after the window.
        if (window_) {
            ReleaseFontRegistry();
            ReleaseImageCache();
        }
        FrameworkTest::TearDown();
    }
    TabBarDescription Description(bool paging) {
        TabBarDescription d;
        d.x = 30;
        d.y = 40;
        d.height = 40;
        d.tabWidth = kTabWidth;
        d.tabHeight = kTabHeight;
        d.gap = kGap;
        d.tabImage = &tabs_;
        d.paging = paging;
        d.perGroup = 3;
        d.maxWidth = 240;
        return d;
    }
    // A shown, enabled strip at (30, 40) of the host layer with its pages.
    CTabControl* MakeStrip(int pages, bool paging = false, bool show = true) {
        auto strip = std::make_unique<CTabControl>();
        TabBarDescription d = Description(paging);
        EXPECT_TRUE(strip->Setup(&d, 80171, 0));
        strip->SetListener(&listener_);
        strip->Enable(false);
        host_->AddControl(strip.get(), false);
        if (show)
            strip->Show(false);
        for (int i = 0; i < pages; ++i)
            strip->AddPage(window_, MakePage("page " + std::to_string(i)));
        strips_.push_back(std::move(strip));
        return strips_.back().get();
    }
    TestTabPage* MakePage(const std::string& name) {
        auto page = std::make_unique<TestTabPage>(name);
        EXPECT_TRUE(page->Create(0, 0, 100, 60, window_));
        pages_.push_back(std::move(page));
        return pages_.back().get();
    }
    TestTabPage* Page(CTabControl* strip, int i) {
        return static_cast<TestTabPage*>(strip->GetPage(i));
    }
    std::vector<bool> Shown(CTabControl* strip) {
        std::vector<bool> v;
        for (int i = 0; i < strip->GetPageCount(); ++i)
            v.push_back(Page(strip, i)->IsVisible());
        return v;
    }
    // A press at a point of the strip.
    void Press(int px, int py) {
        Later();
        Win32Test::Click(hwnd_, 10 + 30 + px, 20 + 40 + py);
        Pump();
    }
    std::uint32_t StripPixel(int px, int py) {
        return PixelOf(host_->GetOffscreen(), 30 + px, 40 + py);
    }

    CHfcBmp tabs_;
    RecLayer* host_ = nullptr;
    TabListener listener_;
    // Pages go after the strips that list them.
    std::vector<std::unique_ptr<TestTabPage>> pages_;
    std::vector<std::unique_ptr<CTabControl>> strips_;
};

TEST_F(TabControlTest, SetupComputesTheStripSize) {
    struct Case {
        const char* what;
        bool paging;
        int width, height, maxWidth;
        bool image;
        bool ok;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"the tab image's width and half its height", false, 0, 0, 0, true, true, 7 * kM, 29},
        {"limited to the maximum", false, 0, 0, 200, true, true, 200, 29},
        {"a given width is kept", false, 500, 12, 200, true, true, 500, 12},
        {"paging: three tabs and the arrows", true, 0, 0, 0, true, true, 3 * kM + 64, 29},
        {"no tab image", false, 0, 0, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTabControl strip;
        TabBarDescription d = Description(c.paging);
        d.width = c.width;
        d.height = c.height;
        d.maxWidth = c.maxWidth;
        if (!c.image)
            d.tabImage = nullptr;
        EXPECT_EQ(strip.Setup(&d, 7, 8), c.ok);
        EXPECT_EQ(strip.IsCreated(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(strip.GetRect().left, 30);
        EXPECT_EQ(strip.GetRect().Width(), c.expectedWidth);
        EXPECT_EQ(strip.GetRect().Height(), c.expectedHeight);
        EXPECT_FALSE(strip.IsDirty());
        EXPECT_EQ(strip.GetTag(), 8);
        EXPECT_EQ(strip.GetCurrent(), -1);
        EXPECT_EQ(strip.GetCurrentPage(), nullptr);
    }
}

TEST_F(TabControlTest, PagesLieBelowTheTabsAndOnlyTheFirstIsShown) {
    CTabControl* strip = MakeStrip(3);
    EXPECT_EQ(strip->GetPageCount(), 3);
    EXPECT_EQ(strip->GetCurrent(), 0);
    EXPECT_EQ(Shown(strip), (std::vector<bool>{true, false, false}));
    for (int i = 0; i < 3; ++i) {
        TestTabPage* page = Page(strip, i);
        EXPECT_EQ(page->parent, strip);
        EXPECT_EQ(page->dirty, i == 0);
        EXPECT_EQ(page->GetRect().left, 10 + 30);
        EXPECT_EQ(page->GetRect().top, 20 + 40 + kTabHeight);
        EXPECT_EQ(page->GetWindow(), window_);
    }
    EXPECT_EQ(strip->GetPage(3), nullptr);
    EXPECT_EQ(strip->GetPage(-1), nullptr);
}

TEST_F(TabControlTest, AClickOnATabSelectsItsPageAtTheNextRefresh) {
    CTabControl* strip = MakeStrip(3);
    Page(strip, 0)->dirty = false;
    Press(2 * kM + 1, 5);
    EXPECT_EQ(listener_.reported, (std::vector<int>{2}));
    EXPECT_EQ(strip->GetCurrent(), 2);
    EXPECT_EQ(strip->GetPrevious(), 0);
    EXPECT_TRUE(strip->IsDirty());
    EXPECT_EQ(Shown(strip), (std::vector<bool>{true, false, false})) << "not before the refresh";
    strip->Refresh();
    EXPECT_EQ(Shown(strip), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Page(strip, 0)->dirty);
    EXPECT_TRUE(Page(strip, 2)->dirty);
    EXPECT_FALSE(Page(strip, 1)->dirty);
    EXPECT_EQ(strip->GetPrevious(), -1);
    EXPECT_FALSE(strip->IsDirty()) << "the refresh drew the strip";

    // Below the tabs nothing happens; past the last tab neither.
    listener_.reported.clear();
    Press(10, 33);
    Press(3 * kM + 5, 5);
    EXPECT_TRUE(listener_.reported.empty());
    // The current tab is reported again, without a page change.
    Press(2 * kM + 10, 32);
    EXPECT_EQ(listener_.reported, (std::vector<int>{2}));
    EXPECT_EQ(strip->GetPrevious(), -1);
    EXPECT_EQ(strip->GetCurrent(), 2);
}

// The refresh runs at every idle step: with no page change it leaves the
// pages alone (showing the shown page again would repaint its whole area and
// refresh all its controls each time), but still puts right a page whose
// visibility went wrong meanwhile.
TEST_F(TabControlTest, ARefreshWithoutAPageChangeOnlyPutsWrongVisibilityRight) {
    CTabControl* strip = MakeStrip(3);
    strip->Refresh();
    auto counts = [&] {
        std::vector<int> v;
        for (int i = 0; i < 3; ++i) {
            v.push_back(Page(strip, i)->shows);
            v.push_back(Page(strip, i)->hides);
            Page(strip, i)->shows = Page(strip, i)->hides = 0;
        }
        return v;
    };
    counts();
    strip->Refresh();
    strip->Refresh();
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "shows and hides of pages 0 to 2";
    EXPECT_EQ(Shown(strip), (std::vector<bool>{true, false, false}));

    Page(strip, 0)->Hide(false);
    Page(strip, 2)->Show(false);
    counts();
    strip->Refresh();
    EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Shown(strip), (std::vector<bool>{true, false, false}));
}

TEST_F(TabControlTest, SelectPageIgnoresTheCurrentAndOutOfRangeIndexes) {
    CTabControl* strip = MakeStrip(3);
    strip->SetDirty(false);
    for (int index : {0, -1, 3}) {
        strip->SelectPage(index);
        EXPECT_EQ(strip->GetCurrent(), 0) << index;
        EXPECT_EQ(strip->GetPrevious(), -1) << index;
        EXPECT_FALSE(strip->IsDirty()) << index;
    }
    strip->SelectPage(1);
    EXPECT_EQ(strip->GetCurrent(), 1);
    EXPECT_EQ(strip->GetCurrentPage(), strip->GetPage(1));
}

TEST_F(TabControlTest, AHiddenStripKeepsItsFirstPageHiddenUntilShown) {
    CTabControl* strip = MakeStrip(2, false, false);
    EXPECT_EQ(Shown(strip), (std::vector<bool>{false, false}));
    EXPECT_TRUE(Page(strip, 0)->dirty);
    strip->Show(false);
    EXPECT_EQ(Shown(strip), (std::vector<bool>{true, false}));
    strip->Hide(false);
    EXPECT_EQ(Shown(strip), (std::vector<bool>{false, false}));
    // The reserved slots do the same as the page operations.
    strip->ControlReserved67();
    EXPECT_EQ(Shown(strip), (std::vector<bool>{true, false}));
    strip->ControlReserved68();
    EXPECT_EQ(Shown(strip), (std::vector<bool>{false, false}));
}

TEST_F(TabControlTest, TabsAreDrawnFromTheirRowOfTheImage) {
    CTabControl* strip = MakeStrip(3);
    strip->SelectPage(1);
    strip->Refresh();
    struct Case {
        int px;
        std::uint32_t colour;
    } cases[] = {
        {5, 0xFFC800FFu},          // tab 0, unselected row
        {kM + 5, 0xFFC81E00u},     // tab 1, the current one
        {2 * kM + 5, 0xFFC83CFFu}, // tab 2
        {3 * kM + 5, 0x00000000u}, // nothing past the last tab
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripPixel(c.px, 10), c.colour) << c.px;
}

TEST_F(TabControlTest, OnlyASinglePageHasItsNameWrittenOverItsTab) {
    auto differing = [this](CTabControl* strip) {
        strip->Update(true, false);
        int n = 0;
        for (int y = 0; y < kTabHeight; ++y)
            for (int x = 0; x < kTabWidth; ++x)
                if (StripPixel(x, y) != 0xFFC800FFu && StripPixel(x, y) != 0xFFC80000u)
                    ++n;
        return n;
    };
    CTabControl* one = MakeStrip(1);
    EXPECT_GT(differing(one), 10);
    one->Hide(false);
    host_->RemoveControl(one, false);
    host_->GetOffscreen()->ClearRect(0, 0, 280, 170);
    CTabControl* two = MakeStrip(2);
    EXPECT_EQ(differing(two), 0);
}

// Seven pages in groups of three, on a strip away from the layer's corner.
TEST_F(TabControlTest, PagingStepsBetweenGroupsWithTheArrows) {
    CTabControl* strip = MakeStrip(7, true);
    EXPECT_EQ(strip->GetGroup(), 0);
    HfcRect box;
    ASSERT_TRUE(strip->GetRightArrowBox(box));
    EXPECT_EQ(box.left, 30 + 3 * kM + 4);
    EXPECT_EQ(box.top, 40 + 4);

    // The right arrow: group 1, its first page.
    Press(3 * kM + 4 + 10, 10);
    EXPECT_EQ(listener_.reported, (std::vector<int>{3}));
    EXPECT_EQ(strip->GetGroup(), 1);
    EXPECT_EQ(strip->GetCurrent(), 3);
    strip->Refresh();

    // In group 1 the tabs 3 to 5 lie 32 pixels to the right, after the left
    // arrow, and both arrows are drawn.
    EXPECT_EQ(StripPixel(32 + 5, 10), 0xFFC85A00u);          // tab 3, current
    EXPECT_EQ(StripPixel(32 + kM + 5, 10), 0xFFC878FFu);     // tab 4
    EXPECT_EQ(StripPixel(32 + 2 * kM + 5, 10), 0xFFC896FFu); // tab 5
    EXPECT_NE(StripPixel(4 + 12, 4 + 12) >> 24, 0u) << "left arrow";
    ASSERT_TRUE(strip->GetRightArrowBox(box));
    EXPECT_EQ(box.left, 30 + 3 * kM + 4 + 32);
    EXPECT_NE(StripPixel(box.left - 30 + 12, 4 + 12) >> 24, 0u) << "right arrow";

    // A tab of the group: index within the group plus the group's first.
    listener_.reported.clear();
    Press(32 + kM + 1, 5);
    EXPECT_EQ(listener_.reported, (std::vector<int>{4}));
    // Between the left arrow and the first tab nothing happens.
    Press(30, 30);
    EXPECT_EQ(listener_.reported, (std::vector<int>{4}));

    // The left arrow goes back to page 0; from group 1 the right arrow to 6.
    Press(4 + 5, 4 + 5);
    EXPECT_EQ(listener_.reported, (std::vector<int>{4, 0}));
    EXPECT_EQ(strip->GetGroup(), 0);
    Press(3 * kM + 4 + 10, 10);
    Press(3 * kM + 4 + 32 + 10, 10);
    EXPECT_EQ(listener_.reported, (std::vector<int>{4, 0, 3, 6}));
    EXPECT_EQ(strip->GetGroup(), 2);
    // The last group has no right arrow; its one tab sits after the left arrow.
    EXPECT_FALSE(strip->GetRightArrowBox(box));
    listener_.reported.clear();
    Press(32 + kM + 5, 5);
    EXPECT_TRUE(listener_.reported.empty());
    Press(32 + 5, 5);
    EXPECT_EQ(listener_.reported, (std::vector<int>{6}));

    // Selecting a page in code follows with its group.
    strip->SelectPage(4);
    EXPECT_EQ(strip->GetGroup(), 1);
}

TEST_F(TabControlTest, NestedPagesFollowTheirParentPage) {
    CTabControl* outer = MakeStrip(2);
    TestTabPage* parent = Page(outer, 0);
    // A lower strip at (0, 0) of the parent page, with two pages of its own.
    auto lower = std::make_unique<CTabControl>();
    TabBarDescription d = Description(false);
    d.x = 0;
    d.y = 0;
    ASSERT_TRUE(lower->Setup(&d, 2, 0));
    parent->AddControl(lower.get(), false);
    lower->Show(false);
    parent->lower = lower.get();
    lower->AddPage(window_, MakePage("sub 0"));
    lower->AddPage(window_, MakePage("sub 1"));
    EXPECT_EQ(Page(lower.get(), 0)->GetRect().left, 40);
    EXPECT_EQ(Page(lower.get(), 0)->GetRect().top, 89 + kTabHeight);

    outer->SelectPage(1);
    outer->Refresh();
    EXPECT_EQ(Shown(lower.get()), (std::vector<bool>{false, false}));
    outer->SelectPage(0);
    outer->Refresh();
    EXPECT_EQ(Shown(lower.get()), (std::vector<bool>{true, false}));

    parent->Move(100, 120, false);
    EXPECT_EQ(Page(lower.get(), 1)->GetRect().left, 100);
    EXPECT_EQ(Page(lower.get(), 1)->GetRect().top, 120 + kTabHeight);

    // The outer strip moves with its layer when asked to.
    host_->Move(0, 0, false);
    outer->RepositionPages();
    EXPECT_EQ(parent->GetRect().left, 30);
    EXPECT_EQ(parent->GetRect().top, 40 + kTabHeight);
    EXPECT_EQ(Page(lower.get(), 0)->GetRect().left, 30);
    parent->lower = nullptr;
    lower->Destroy();
}

TEST_F(TabControlTest, RemovingAndDestroyingLetThePagesGo) {
    CTabControl* strip = MakeStrip(3);
    TestTabPage* middle = Page(strip, 1);
    const int layers = window_->GetLayerCount();
    strip->RemovePage(middle);
    EXPECT_EQ(strip->GetPageCount(), 2);
    EXPECT_EQ(middle->parent, nullptr);
    EXPECT_EQ(middle->GetWindow(), nullptr);
    EXPECT_EQ(window_->GetLayerCount(), layers - 1);
    strip->RemovePage(middle); // no longer held: nothing
    strip->RemovePage(nullptr);
    EXPECT_EQ(strip->GetPageCount(), 2);

    TestTabPage* first = Page(strip, 0);
    strip->Destroy();
    EXPECT_EQ(strip->GetPageCount(), 0);
    EXPECT_FALSE(strip->IsCreated());
    EXPECT_EQ(first->parent, nullptr);
    EXPECT_EQ(first->GetWindow(), nullptr);
    EXPECT_TRUE(first->IsCreated()) << "the pages are not destroyed";
    EXPECT_EQ(window_->GetLayerCount(), layers - 3);
}

} // namespace
