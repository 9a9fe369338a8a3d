// The strip of tabs above a set of page layers. It keeps the pages (not
// owned), shows the current one directly below the tabs and hides the
// others, draws the tabs from one image strip and reports a click on a tab
// to its listener, which then selects the page. A page change takes effect
// at the next Refresh. Long strips can be paged: only a group of tabs is
// shown, with arrow buttons to step between groups.
#pragma once

#include <cstdint>
#include <vector>

#include "hfc/CHfcControl.h"

class CHfcBmp;
class CHfcWindow;
class ITabPage;

struct TabBarDescription {
    std::int32_t x = 0, y = 0; // layer coordinates
    std::int32_t width = 0;    // 0: computed
    std::int32_t height = 0;   // 0: half the tab image's height
    std::int32_t tabWidth = 0, tabHeight = 0, gap = 0, firstExtra = 0, lastExtra = 0;
    CHfcBmp* tabImage = nullptr;   // required
    CHfcBmp* background = nullptr; // may be null
    std::int32_t bgX = 0, bgY = 0;
    bool paging = false;
    std::int32_t perGroup = 0;
    std::int32_t maxWidth = 0; // when > 0, a computed width is limited to it
};

class CTabControl : public CHfcControl {
public:
    CTabControl();
    ~CTabControl() override;

    // False without a tab image, or in paging mode without the arrow image.
    bool Setup(const TabBarDescription* description, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void Refresh() override;
    void Show(bool redraw) override;
    void Hide(bool redraw) override;
    void ControlReserved67() override { ShowCurrentPage(); }
    void ControlReserved68() override { HideAllPages(); }

    void AddPage(CHfcWindow* window, ITabPage* page);
    void RemovePage(ITabPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    ITabPage* GetPage(int index) const;
    ITabPage* GetCurrentPage() const;
    // The page changes at the next Refresh; the second argument is not read.
    void SelectPage(int index, int spare = 0);
    void ShowCurrentPage();
    void HideAllPages();
    // Moves every page below the tabs again after the strip's layer moved.
    void RepositionPages();

    int GetCurrent() const { return m_current; }
    int GetPrevious() const { return m_previous; }
    int GetGroup() const { return m_group; }
    int GetPerGroup() const { return m_perGroup; }
    bool IsPaging() const { return m_paging; }
    int GetTabWidth() const { return m_tabWidth; }
    int GetTabHeight() const { return m_tabHeight; }
    int GetGap() const { return m_gap; }
    // The right arrow's box in layer coordinates; false when there is none.
    bool GetRightArrowBox(HfcRect& box) const;

private:
    int GroupCount() const;
    // The shown tabs run from first to end - 1.
    void ShownRange(int& first, int& end) const;
    void PageOrigin(int& x, int& y) const;
    void Select(int index);

    std::vector<ITabPage*> m_pages;
    std::int32_t m_current = -1;
    std::int32_t m_previous = -1;
    std::int32_t m_tabWidth = 55;
    std::int32_t m_tabHeight = 29;
    std::int32_t m_gap = 3;
    std::int32_t m_firstExtra = 0;
    std::int32_t m_lastExtra = 0;
    CHfcBmp* m_tabImage = nullptr;
    CHfcBmp* m_background = nullptr;
    std::int32_t m_bgX = 0, m_bgY = 0;
    bool m_paging = false;
    std::int32_t m_group = 0;
    std::int32_t m_perGroup = 1;
    CHfcBmp* m_arrowImage = nullptr;
};
