// The editor's list: the framework list set up from a record, drawing its
// texts in a proportional font (tab stops every 40 pixels) and navigated
// with the arrow keys of the key focus. A plain click selects at the press
// only; the right button reports the context event at its release. Single
// cells can be redrawn alone after one entry's text changed.
#pragma once

#include <cstdint>

#include "hfc/CHfcCtrlList.h"

struct HfcFont;

// The list's setup block followed by the text font.
struct ZOVCtrlListParam {
    HfcCtrlListParam list;
    bool useFont = false;
    const HfcFont* font = nullptr;
    std::uint32_t textColour = 0;
};

class CZOVCtrlList : public CHfcCtrlList {
public:
    CZOVCtrlList();
    ~CZOVCtrlList() override;

    // False without a record, without a glyph strip, for a size of 0 or less
    // or for an empty grid.
    bool Setup(const ZOVCtrlListParam* param, int id, int tag);

    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers) override;
    bool OnRButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    void Update(bool force, bool now) override;
    // Key-focus codes: 13 Enter, 28 to 31 the arrows. Repeats act the same.
    bool OnKeyDown(int key, int zero, int modifiers) override;
    bool OnKeyRepeat(int key, int zero, int modifiers) override;
    using CHfcCtrlList::OnKeyDown;
    using CHfcCtrlList::OnKeyRepeat;
    void DrawCells(CHfcDrawContext* context, bool force) override;
    void DrawItemContent(CHfcDrawContext* context, CHfcListItem* item, int index, int width,
                         int height) override;
    void DrawItem(CHfcDrawContext* context, int index, bool force) override;
    void DrawEmptyCell(CHfcDrawContext* context, int cell, bool force) override;

    // Single-cell redraw: the force reaches the update only, so an item that
    // has not changed since it was drawn is not painted again.
    virtual void DrawCellPart(CHfcDrawContext* context, int cell);
    virtual void UpdateCell(int cell, bool force, bool now);
    virtual void DrawCell(CHfcDrawContext* context, int cell, bool force);

    bool GetUseFont() const { return m_useFont; }
    const HfcFont* GetFont() const { return m_font; }
    std::uint32_t GetTextColour() const { return m_textColour; }
    // For a list drawn over a light background.
    void SetTextColour(std::uint32_t argb) { m_textColour = argb; }

private:
    bool ChooseEditorItem(int index);
    // Invalidates what a hidden list leaves behind.
    void EraseHidden(bool now);

    bool m_useFont = false;
    const HfcFont* m_font = nullptr;
    std::uint32_t m_textColour = 0;
};
