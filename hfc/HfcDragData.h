// What a drag listener is given for one drag event: a small picture it may
// draw into, whether the event repeats an earlier one of the same drag, and the
// dragged items (files by path, or every offered format with its data). Each
// event builds and discards its own; listeners keep neither the data nor the
// item data beyond the call.
#pragma once

#include <cstdint>
#include <vector>

class CHfcOffscreenContext;

// One dragged item.
struct HfcDragItem {
    std::uint16_t format = 0; // clipboard format; 15 (CF_HDROP) for files
    void* data = nullptr;     // the format's locked data; null for files
    std::uint32_t size = 0;   // bytes of data
    // The file's position in the drop list, the format's lindex, or the item's
    // own position when the format has none.
    std::int32_t index = 0;
    char path[1024] = {}; // the full path of a file, zero-terminated; empty otherwise
};
static_assert(sizeof(void*) != 8 || sizeof(HfcDragItem) == 1048, "the item record is 1,048 bytes");

struct HfcDragData {
    HfcDragData() = default;
    ~HfcDragData();
    HfcDragData(const HfcDragData&) = delete;
    HfcDragData& operator=(const HfcDragData&) = delete;

    // Sets the data up for an event: no items, repeat 0 and a transparent
    // picture of the size. False when it is set up already.
    bool CreateImage(int width, int height);
    // Appends a copy of the item.
    void AddItem(const HfcDragItem& item);
    // Empties the items and deletes the picture, when set up.
    void Clear();

    int GetItemCount() const { return static_cast<int>(items.size()); }
    const HfcDragItem* GetItem(int i) const {
        return i >= 0 && i < GetItemCount() ? &items[static_cast<std::size_t>(i)] : nullptr;
    }

    CHfcOffscreenContext* image = nullptr;
    std::int32_t repeat = 0; // 0 for the enter event, 1 for over and drop
    std::vector<HfcDragItem> items;
    bool setUp = false;
};
