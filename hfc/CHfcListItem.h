// One entry of a list control: a short text with a few flags and an optional
// icon. The list creates and frees its items; the owner reads and sets the
// flags and its own values.
#pragma once

#include <cstdint>

class CHfcBmp;

// The longest text an item keeps; longer texts are cut.
constexpr int kHfcListItemTextMax = 256;

struct CHfcListItem {
    CHfcListItem() = default;
    ~CHfcListItem();
    CHfcListItem(const CHfcListItem&) = delete;
    CHfcListItem& operator=(const CHfcListItem&) = delete;

    // Replaces the text when the new one differs in its first 256 characters
    // and marks the item changed. A null text counts as empty.
    void SetText(const char* text);
    // Copies at most min(size - 1, 256) characters and always terminates the
    // copy; null when the item has no text or the buffer holds nothing.
    char* GetText(char* buffer, int size) const;
    // Each sets its flag and marks the item changed, only when it differs.
    void SetEnabled(bool flag);
    void SetVisible(bool flag);
    void SetSelected(bool flag);

    bool enabled = true;
    bool visible = true;
    char* text = nullptr; // owned
    bool selected = false;
    std::int32_t itemData = 0;
    std::uint64_t userData = 0;
    CHfcBmp* icon = nullptr; // not owned
    bool changed = true;
    std::int32_t index = 0;
    bool marked = false;
    bool framed = false;
    std::int32_t userValue = 0;
};
