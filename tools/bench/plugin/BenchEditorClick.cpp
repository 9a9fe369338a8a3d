// A click on a page's tab to that page on the screen: the plug-in connected to
// the simulated instrument, its editor open; for every mode tab (chosen by its
// switch) every page of its first group of tabs is chosen by a click on its
// tab, and the time runs from the click until the editor has put the page's
// whole area on the screen. Printed: median and worst over all clicks, and
// the median number of puts up to the full page.
//
//   bench_editor_click [--rounds=N]   (default 3; 1 in CI's smoke run)
#include "EditorBench.h"

#include "controls/CTabControl.h"
#include "controls/ITabPage.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcWindowLayer.h"

using namespace editorbench;

namespace {

struct Target {
    int x = 0, y = 0;
    RECT page{};
    bool ok = false;
};

// The middle of a page's tab and the page's area, in window coordinates.
Target TabTarget(CTabControl* tab, int index) {
    Target t;
    CHfcUiLock ui;
    const int per = tab->IsPaging() ? tab->GetPerGroup() : tab->GetPageCount();
    if (index >= per || index >= tab->GetPageCount())
        return t;
    ITabPage* page = tab->GetPage(index);
    CHfcWindowLayer* layer = page ? page->GetTabPageLayer() : nullptr;
    if (!layer)
        return t;
    int ox = 0, oy = 0;
    if (CHfcWindowLayer* holder = tab->GetLayer())
        ox = holder->GetRect().left, oy = holder->GetRect().top;
    const HfcRect& r = tab->GetRect();
    const int w = tab->GetTabWidth(), h = tab->GetTabHeight();
    t.x = ox + r.left + index * (w + tab->GetGap()) + w / 2;
    t.y = oy + r.top + h / 2;
    const HfcRect& p = layer->GetRect();
    t.page = RECT{p.left, p.top, p.right, p.bottom};
    t.ok = p.right > p.left && p.bottom > p.top;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = SmokeRun(argc, argv);
    const int rounds = static_cast<int>(Option(argc, argv, "rounds", smoke ? 1 : 3));
    ConnectedEditor e;
    if (!e.Start(0, 120.0))
        return 1;
    ScreenWatch watch;
    if (!e.host.OpenEditor() || !e.IdleUntil([&] { return e.Settled(); }, 30.0)) {
        std::fprintf(stderr, "the editor did not open and paint\n");
        return 1;
    }
    std::vector<double> times, puts;
    int missed = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int s = 0; s < BackgroundLayer::kModeSwitchCount; ++s) {
            CTabControl* tab = nullptr;
            int mx = 0, my = 0;
            {
                CHfcUiLock ui;
                BackgroundLayer* root = e.Root();
                CHfcCtrlSwitch* mode = root ? root->GetModeSwitch(s) : nullptr;
                tab = root ? root->GetModeTab(s) : nullptr;
                if (!mode || !tab)
                    continue;
                const HfcRect& r = mode->GetRect();
                mx = (r.left + r.right) / 2;
                my = (r.top + r.bottom) / 2;
            }
            e.host.Click(mx, my);
            e.IdleUntil([&] { return e.Settled(); }, 10.0);
            e.IdleFor(smoke ? 0.1 : 0.3, 30);
            int count = 0;
            {
                CHfcUiLock ui;
                count = tab->GetPageCount();
            }
            // From the last page to the first, so that every click changes the page.
            for (int i = count - 1; i >= 0; --i) {
                const Target t = TabTarget(tab, i);
                if (!t.ok)
                    continue;
                {
                    CHfcUiLock ui;
                    if (tab->GetCurrent() == i)
                        continue;
                }
                watch.Arm(e.host.Parent(), t.page);
                const Clock::time_point start = Clock::now();
                e.host.Click(t.x, t.y);
                if (!e.IdleUntil([&] { return watch.Full(); }, 10.0)) {
                    ++missed;
                    continue;
                }
                times.push_back(Ms(watch.FullAt() - start));
                puts.push_back(static_cast<double>(watch.PutsAtFull()));
                // The instrument's answer to the page's mode comes and is shown.
                e.IdleUntil([&] { return e.Settled(); }, 10.0);
                e.IdleFor(smoke ? 0.05 : 0.2, 30);
            }
        }
    }
    std::printf("page-tab click to its page on the screen (memory display)\n");
    std::printf("  clicks: %zu, median %.1f ms, worst %.1f ms; median %.0f puts up to the full "
                "page\n",
                times.size(), Median(times), Worst(times), Median(puts));
    if (missed)
        std::printf("  %d clicks never showed their whole page\n", missed);
    e.host.CloseEditor();
    return times.empty() ? 1 : 0;
}
