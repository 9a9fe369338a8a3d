/*
 * Turns the geometry of a keyboard picture into the tables its control needs: segment rectangles,
 * one note record per key and a byte map naming the key under each pixel. HfcMakeKeyboardTables
 * checks the layout while it fills a local set, which replaces the caller's only at the end.
 * FillParam then lends pointers into the finished vectors, so the vectors must not change while a
 * control uses them.
 */
#include "hfc/HfcKeyboardTables.h"

#include <algorithm>
#include <utility>

#include "resources/KeyboardLayout.h"

void HfcKeyboardTables::FillParam(HfcCtrlKeyboardParam& param) const {
    param.width = width;
    param.height = height;
    param.noteCount = static_cast<std::int32_t>(notes.size());
    param.segmentCount = static_cast<std::int32_t>(segments.size());
    param.segments = segments.data();
    param.notes = notes.data();
    param.keyMap = keyMap.empty() ? nullptr : keyMap.data();
    param.firstNote = firstNote;
}

bool HfcMakeKeyboardTables(const DruveResources::KeyboardLayout& layout, HfcKeyboardTables& out) {
    out = HfcKeyboardTables{};
    const int keys = layout.keyCount;
    const int segments = layout.segmentCount;
    // A key's index is stored in one map byte and kNoKey marks pixels without a key, so the key
    // count must stay below it.
    if (layout.width <= 0 || layout.height <= 0 || keys < 0 || keys >= CHfcCtrlKeyboard::kNoKey ||
        segments < 0 || (keys > 0 && !layout.keys) || (segments > 0 && !layout.segments))
        return false;
    HfcKeyboardTables t;
    t.width = layout.width;
    t.height = layout.height;
    t.firstNote = layout.firstNote;
    for (int i = 0; i < segments; ++i) {
        HfcRect r;
        r.Set(layout.segments[i].left, 0, layout.segments[i].right, layout.height);
        t.segments.push_back(r);
    }
    for (int i = 0; i < keys; ++i) {
        const DruveResources::KeyboardKey& k = layout.keys[i];
        // -1 is accepted beside the real indices 0 to segments - 1.
        for (int s : {k.segmentA, k.segmentB})
            if (s < -1 || s >= segments)
                return false;
        KeyboardNoteRecord note;
        note.segmentA = k.segmentA;
        note.segmentB = k.segmentB;
        note.bit = k.bit;
        t.notes.push_back(note);
    }
    // The upper rows hold every key, the rows below only the white keys.
    t.keyMap.assign(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height),
                    CHfcCtrlKeyboard::kNoKey);
    for (int i = 0; i < keys; ++i) {
        const DruveResources::KeyboardKey& k = layout.keys[i];
        for (int y = 0; y < t.height; ++y) {
            const bool upper = y < layout.upperRows;
            // Clamping to 0 .. width keeps the writes inside the row; a span that ends up empty
            // writes nothing. Where spans overlap, the key with the higher index wins.
            const int left = std::max(upper ? k.upperLeft : k.lowerLeft, 0);
            const int right = std::min(upper ? k.upperRight : k.lowerRight, t.width);
            std::uint8_t* row = t.keyMap.data() + static_cast<std::size_t>(y) * t.width;
            for (int x = left; x < right; ++x)
                row[x] = static_cast<std::uint8_t>(i);
        }
    }
    out = std::move(t);
    return true;
}

const HfcKeyboardTables& HfcOnScreenKeyboardTables() {
    static const HfcKeyboardTables tables = [] {
        HfcKeyboardTables t;
        HfcMakeKeyboardTables(DruveResources::OnScreenKeyboardLayout(), t);
        return t;
    }();
    return tables;
}
