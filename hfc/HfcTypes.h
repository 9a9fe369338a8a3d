// The toolkit's small shared types: rectangles, points, modifier flags and the
// key codes that controls receive.
#pragma once

#include <cstdint>

// A rectangle; right and bottom are exclusive, so (x, y) lies inside when
// left <= x < right and top <= y < bottom.
struct HfcRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    void Set(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    // The smallest rectangle holding both; an empty one is not skipped, so
    // (0, 0, 0, 0) with (10, 10, 20, 20) gives (0, 0, 20, 20).
    void Union(const HfcRect& a, const HfcRect& b) {
        left = a.left < b.left ? a.left : b.left;
        top = a.top < b.top ? a.top : b.top;
        right = a.right > b.right ? a.right : b.right;
        bottom = a.bottom > b.bottom ? a.bottom : b.bottom;
    }
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return left <= x && x < right && top <= y && y < bottom;
    }
};

struct HfcPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    void Set(std::int32_t px, std::int32_t py) {
        x = px;
        y = py;
    }
};

// Modifier flags passed with every mouse, drag and key event.
enum HfcModifier : int {
    kHfcModShift = 1,
    kHfcModCtrl = 2,
    kHfcModAlt = 4,
};

// Key codes of key-down, key-repeat and key-up handlers: the virtual-key
// code, except that the arrows arrive as 28 to 31 and Delete as 127.
// Character handlers get the characters 32 to 127.
enum HfcKeyCode : int {
    kHfcKeyBackspace = 8,
    kHfcKeyEnter = 13,
    kHfcKeyEscape = 27,
    kHfcKeyLeft = 28,
    kHfcKeyRight = 29,
    kHfcKeyUp = 30,
    kHfcKeyDown = 31,
    kHfcKeyDelete = 127,
};
