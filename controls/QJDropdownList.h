// The editor's list parameter control: a closed box showing the text of the
// current choice, and a popup menu of every choice that opens when the box is
// pressed. Its value is a list position (the first item is 0); a box without
// a valid position holds the no-choice marker and shows no text. A choice is
// reported to the listener (OnControlValueChanged); the page sets the value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hfc/CHfcCtrlTextSwitch.h"

// The text switch's record followed by the dropdown's own field.
struct QJDropdownListParam : HfcCtrlTextSwitchParam {
    // Space at the right of the box kept free of text (the arrow area).
    std::int32_t rightMargin = 10;
};

// One choice: its text in the popup and the text shown on the closed box.
struct DropdownItem {
    std::string text;
    std::string displayText;
};

class QJDropdownList : public CHfcCtrlTextSwitch {
public:
    // The value of a box that shows no choice.
    static constexpr std::int32_t kNoChoice = static_cast<std::int32_t>(0x80000000u);

    QJDropdownList();
    ~QJDropdownList() override;

    // False for a null record; otherwise what the text switch's setup
    // answers. The box takes the key focus on a click and Space does not
    // press it.
    bool Setup(const QJDropdownListParam* param, int id, int tag);

    // Appends a choice; a null display text shows the text itself. The range
    // becomes 0 to the item count - 1.
    void AddItemWithDisplayText(const char* text, const char* displayText, bool redraw);
    void AddItem(const char* text, bool redraw);
    // Removes every choice; the box then shows none.
    void ClearItems();
    // Entry k of the popup is greyed when flags[k] is 0, for k <= lastIndex.
    // The flags are not copied: they must outlive the box's popups.
    void SetItemEnableFlags(const std::uint8_t* flags, int lastIndex);
    // The item's text; false (and an empty text) outside the items.
    bool GetItemText(std::string& out, int index) const;

    // Opens the popup of choices and reports the one chosen.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;
    void Draw(CHfcDrawContext* context) override;
    // A position outside the items becomes the no-choice marker.
    void SetValue(int value) override { SetValue(value, true); }
    void SetValue(int value, bool redraw);
    // The number of items.
    int GetMax() override;
    void DrawLabel(CHfcDrawContext* context) override { DrawText(context); }
    // The current choice's display text, non-printable characters shown as
    // blanks, placed by the alignment in the box less its right margin.
    void DrawText(CHfcDrawContext* context);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The popup of choices is showing (its loop runs other UI work meanwhile).
    bool IsPopupOpen() const { return m_popupOpen; }
    int GetRightMargin() const { return m_rightMargin; }
    // The text DrawText puts on the box; false when it shows none.
    bool GetShownText(std::string& out) const;

private:
    // The index of the current choice, or -1.
    int CurrentIndex() const;

    std::vector<DropdownItem> m_items;
    std::int32_t m_rightMargin = 10;
    const std::uint8_t* m_enableFlags = nullptr;
    std::int32_t m_lastFlagIndex = 0;
    // The label's look, kept from the record.
    const HfcFont* m_labelFont = nullptr;
    std::uint32_t m_labelColor = 0;
    int m_hAlign = 1;
    int m_hOffset = 0;
    int m_vAlign = 1;
    int m_vOffset = 0;
    // Expires with the box: the popup's loop runs other UI work, which may
    // destroy the box (its page closing) before the menu answers.
    std::shared_ptr<char> m_lifetime = std::make_shared<char>(0);
    bool m_popupOpen = false;
};
