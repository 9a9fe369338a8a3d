/*
 * Keeps an item's own copy of its text and records in one flag whether anything shown has changed.
 * The setters raise that flag only on a real difference and nothing here lowers it; writing the
 * public fields directly bypasses it.
 */
#include "hfc/CHfcListItem.h"

#include <cstring>

CHfcListItem::~CHfcListItem() {
    delete[] text;
}

void CHfcListItem::SetText(const char* newText) {
    if (!newText)
        newText = "";
    if (text && std::strncmp(text, newText, kHfcListItemTextMax) == 0)
        return;
    const std::size_t length = strnlen(newText, kHfcListItemTextMax);
    // Copied before the old text is freed, so newText may point into the current text. A
    // 300-character text is stored as 256 plus the terminator.
    char* copy = new char[length + 1];
    std::memcpy(copy, newText, length);
    copy[length] = '\0';
    delete[] text;
    text = copy;
    changed = true;
}

char* CHfcListItem::GetText(char* buffer, int size) const {
    if (!text || !buffer || size <= 0)
        return nullptr;
    const std::size_t room = static_cast<std::size_t>(size - 1);
    // A size of 10 leaves room for 9 characters; a size of 1 yields an empty string.
    const std::size_t limit = room < kHfcListItemTextMax ? room : kHfcListItemTextMax;
    const std::size_t length = strnlen(text, limit);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

void CHfcListItem::SetEnabled(bool flag) {
    if (enabled == flag)
        return;
    enabled = flag;
    changed = true;
}

void CHfcListItem::SetVisible(bool flag) {
    if (visible == flag)
        return;
    visible = flag;
    changed = true;
}

void CHfcListItem::SetSelected(bool flag) {
    if (selected == flag)
        return;
    selected = flag;
    changed = true;
}
