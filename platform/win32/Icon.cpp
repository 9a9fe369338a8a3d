// Icons: 32-bit pixel images that windows carry for the desktop (WM_SETICON).
#include <algorithm>
#include <cstring>

#include "Display.h"
#include "UserInternal.h"
#include "Win32Icon.h"

// Builds icons from raw pixels and hands the ones a window carries to the display. CreateIcon
// packs the caller's bytes into a heap object whose pointer is the HICON itself; ApplyIcons reads
// them through the window under gWindows, then calls the display once the lock is released. A
// handle is thus good only until DestroyIcon deletes the object.
struct HICON__ {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, top row first
};

using namespace win32user;

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPixel, const BYTE*,
                 const BYTE* xorBits) {
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || planes != 1 ||
        bitsPixel != 32 || !xorBits)
        return nullptr;
    auto* icon = new HICON__;
    icon->width = width;
    icon->height = height;
    icon->argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < icon->argb.size(); ++i) {
        // Bytes 10 20 30 FF (hex) become 0xFF302010. Rows follow each other without padding, so
        // xorBits must hold width * height * 4 bytes.
        const BYTE* p = xorBits + 4 * i; // B, G, R, A
        icon->argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                        (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
    }
    return icon;
}

BOOL DestroyIcon(HICON icon) {
    if (!icon)
        return FALSE;
    delete icon;
    return TRUE;
}

namespace win32user {

void ApplyIcons(HWND hwnd) {
    std::vector<Display::IconImage> images;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w || !w->native || w->foreignParent)
            return;
        for (HICON icon : {w->bigIcon, w->smallIcon})
            if (icon)
                images.push_back({icon->width, icon->height, icon->argb});
    }
    // Largest area first: 32 x 32 (1024) goes before 16 x 16 (256). The stable sort keeps bigIcon
    // ahead when both areas are equal.
    std::stable_sort(images.begin(), images.end(),
                     [](const Display::IconImage& a, const Display::IconImage& b) {
                         return a.width * a.height > b.width * b.height;
                     });
    if (!images.empty())
        TheDisplay().SetIcons(hwnd, images);
}

} // namespace win32user

namespace Win32Test {

// Each output pointer may be null and is then skipped.
bool IconPixels(HICON icon, int* width, int* height, std::vector<std::uint32_t>* argb) {
    if (!icon)
        return false;
    if (width)
        *width = icon->width;
    if (height)
        *height = icon->height;
    if (argb)
        *argb = icon->argb;
    return true;
}

} // namespace Win32Test
