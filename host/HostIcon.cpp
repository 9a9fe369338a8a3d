/*
 * Draws the icon in code instead of loading an image. DrawIcon computes 0xAARRGGBB pixels, with
 * proportions derived from the size, and LoadHostIcon reorders them into bytes for CreateIcon. The
 * size check there must come first, since DrawIcon divides nothing by zero but sizes its buffer
 * from w * h.
 */
#include "HostIcon.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kTile = 0xFF25345Cu;  // the rounded tile
constexpr std::uint32_t kEdge = 0xFF6178C2u;  // its rim
constexpr std::uint32_t kWhite = 0xFFF4F4F2u; // white keys
constexpr std::uint32_t kBlack = 0xFF101216u; // black keys and the gaps between keys

// A small keyboard of five white and three black keys on a rounded tile.
std::vector<std::uint32_t> DrawIcon(int w, int h) {
    // Zero is fully transparent; pixels outside the tile keep it.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0);
    const int radius = std::max(2, std::min(w, h) / 6);
    // Clamps the point to the nearest corner centre and compares distances. At 32 x 32 the radius
    // is 5: (0, 0) gives 25 + 25 > 25, outside; (0, 16) gives 25, inside; x = -1 gives 36,
    // outside, which the rim test relies on.
    auto inTile = [&](int x, int y) {
        const int cx = x < radius ? radius : x >= w - radius ? w - radius - 1 : x;
        const int cy = y < radius ? radius : y >= h - radius ? h - radius - 1 : y;
        const int dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
    const int rim = std::max(1, w / 32);
    const int left = w * 3 / 16, right = w - w * 3 / 16;
    const int top = h * 5 / 16, bottom = h - h * 3 / 16;
    const int whites = 5;
    // Rounded down, so the keys may end short of right. At 32 pixels left is 6, right 26 and each
    // key 4 wide.
    const int keyWidth = std::max(1, (right - left) / whites);
    const int blackBottom = top + (bottom - top) * 3 / 5;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inTile(x, y))
                continue;
            std::uint32_t c = kTile;
            // A tile pixel belongs to the rim when a step of rim pixels in one of the four
            // directions leaves the tile.
            if (!inTile(x - rim, y) || !inTile(x + rim, y) || !inTile(x, y - rim) ||
                !inTile(x, y + rim))
                c = kEdge;
            if (x >= left && x < left + whites * keyWidth && y >= top && y < bottom) {
                const int k = (x - left) / keyWidth, kx = (x - left) % keyWidth;
                // The first column of each key but the leftmost is the dark gap.
                c = kx == 0 && k > 0 ? kBlack : kWhite;
                // Black keys over the boundaries after keys 0, 1 and 3.
                for (int b : {1, 2, 4}) {
                    // At 32 pixels, b = 1 gives centre 10 and half 1, so columns 9 and 10 turn
                    // black down to row 18.
                    const int centre = left + b * keyWidth;
                    const int half = std::max(1, keyWidth / 3);
                    if (y < blackBottom && x >= centre - half && x < centre + half)
                        c = kBlack;
                }
            }
            px[static_cast<std::size_t>(y) * w + x] = c;
        }
    }
    return px;
}

} // namespace

HICON LoadHostIcon(UINT id, int width, int height) {
    if (id != IDI_MAINFRAME || width <= 0 || height <= 0)
        return nullptr;
    const std::vector<std::uint32_t> argb = DrawIcon(width, height);
    std::vector<BYTE> bgra(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // Lowest byte first gives blue, green, red, alpha: 0xFF25345C becomes 5C 34 25 FF.
        bgra[4 * i + 0] = static_cast<BYTE>(argb[i]);
        bgra[4 * i + 1] = static_cast<BYTE>(argb[i] >> 8);
        bgra[4 * i + 2] = static_cast<BYTE>(argb[i] >> 16);
        bgra[4 * i + 3] = static_cast<BYTE>(argb[i] >> 24);
    }
    return CreateIcon(nullptr, width, height, 1, 32, nullptr, bgra.data());
}
