/*
 * Owns one drag event's picture and item list, with setUp marking whether there is a picture to
 * free.
 */
#include "hfc/HfcDragData.h"

#include "hfc/CHfcDrawContext.h"

HfcDragData::~HfcDragData() {
    Clear();
}

bool HfcDragData::CreateImage(int width, int height) {
    if (setUp)
        return false;
    // AddItem never checks setUp, so items added before this call are dropped here.
    items.clear();
    repeat = 0;
    image = new CHfcOffscreenContext(width, height);
    setUp = true;
    return true;
}

void HfcDragData::AddItem(const HfcDragItem& item) {
    items.push_back(item);
}

void HfcDragData::Clear() {
    if (!setUp)
        return;
    items.clear();
    delete image;
    // Keeps image from dangling, as the struct can be set up again.
    image = nullptr;
    setUp = false;
}
