// The memory display: each surface is a block of B,G,R,A pixels in memory.
// Tests inject input through the Win32Test helpers and read pixels back or
// save them as PNG. Also chooses the display of the process.
#include <cstdlib>
#include <map>
#include <memory>
#include <png.h>
#include <set>
#include <vector>

#include "Display.h"
#include "UserInternal.h"

namespace win32user {

namespace {

// Pixels lie row by row, top row first, with no padding, so (x, y) is at y * width + x and the
// vector holds width * height words. Each word is 0xAARRGGBB, with blue in the low byte.
struct MemorySurface {
    int width = 0, height = 0;
    POINT origin{};
    bool shown = false;
    std::vector<std::uint32_t> pixels;

    // Keeps the overlap of the old and new sizes and leaves the rest zero: from 4x2 to 3x3 the
    // first three columns of both rows survive and the third row is 0. A negative size counts as
    // 0, and then the copy loops do not run.
    void Resize(int w, int h) {
        std::vector<std::uint32_t> next(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0));
        for (int y = 0; y < std::min(h, height); ++y)
            for (int x = 0; x < std::min(w, width); ++x)
                next[static_cast<std::size_t>(y) * w + x] =
                    pixels[static_cast<std::size_t>(y) * width + x];
        pixels.swap(next);
        // Set after the copy, because the loops index the old rows by the old width.
        width = std::max(w, 0);
        height = std::max(h, 0);
    }
};

// Its state is guarded by m_, which is not recursive: a method that holds it must not call another
// one that locks.
class MemoryDisplay : public Display {
public:
    bool IsX11() const override { return false; }

    bool CreateSurface(HWND root, std::uintptr_t foreignParent, const RECT& rect,
                       const std::string&, bool) override {
        if (foreignParent)
            return false; // no other clients here
        std::lock_guard<std::mutex> lock(m_);
        // A new entry starts at 0x0, so its pixels come out zero. A root that already has a
        // surface keeps the overlapping pixels.
        MemorySurface& s = surfaces_[root];
        s.origin = POINT{rect.left, rect.top};
        s.Resize(rect.right - rect.left, rect.bottom - rect.top);
        return true;
    }
    void DestroySurface(HWND root) override {
        std::lock_guard<std::mutex> lock(m_);
        surfaces_.erase(root);
    }
    void ShowSurface(HWND root, bool show) override {
        std::lock_guard<std::mutex> lock(m_);
        if (auto it = surfaces_.find(root); it != surfaces_.end())
            it->second.shown = show;
    }
    void MoveSurface(HWND root, const RECT& rect) override {
        std::lock_guard<std::mutex> lock(m_);
        if (auto it = surfaces_.find(root); it != surfaces_.end()) {
            it->second.origin = POINT{rect.left, rect.top};
            it->second.Resize(rect.right - rect.left, rect.bottom - rect.top);
        }
    }
    POINT Origin(HWND root) override {
        std::lock_guard<std::mutex> lock(m_);
        auto it = surfaces_.find(root);
        return it == surfaces_.end() ? POINT{0, 0} : it->second.origin;
    }
    void Put(HWND root, const RECT& clip, int x, int y, int w, int h, const std::uint8_t* bgra,
             int stride) override {
        std::lock_guard<std::mutex> lock(m_);
        auto it = surfaces_.find(root);
        if (it == surfaces_.end())
            return;
        MemorySurface& s = it->second;
        // The block is cut to the clip and the surface, so the loops need no bounds checks. With x
        // = -5, w = 20, a clip of 0..8 and a width of 100, columns 0 to 7 are written and column 0
        // reads the source at byte 20.
        const int left = std::max({x, static_cast<int>(clip.left), 0});
        const int top = std::max({y, static_cast<int>(clip.top), 0});
        const int right = std::min({x + w, static_cast<int>(clip.right), s.width});
        const int bottom = std::min({y + h, static_cast<int>(clip.bottom), s.height});
        for (int py = top; py < bottom; ++py) {
            const std::uint8_t* row = bgra + static_cast<std::size_t>(py - y) * stride;
            for (int px = left; px < right; ++px) {
                const std::uint8_t* p = row + (px - x) * 4;
                // Built by shifts: the bytes 10 20 30 FF become 0xFF302010.
                s.pixels[static_cast<std::size_t>(py) * s.width + px] =
                    static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                    static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            }
        }
        // The hook gets the rectangle really written and is not called for an empty one. It runs
        // with m_ held, so a hook that reads pixels back from this display would deadlock.
        if (right > left && bottom > top)
            if (const Win32Test::PutHook* hook = putHook_.get())
                (*hook)(root, RECT{left, top, right, bottom});
    }
    void SetPutHook(Win32Test::PutHook hook) {
        std::lock_guard<std::mutex> lock(m_);
        // An empty function is stored as null, which is what Put tests before calling.
        putHook_ = hook ? std::make_unique<Win32Test::PutHook>(std::move(hook)) : nullptr;
    }
    void ShowCursor(HWND, std::uintptr_t) override {}
    // No real pointer is held here; the set just lets PointerGrabbed answer.
    void GrabPointer(HWND root, bool grab) override {
        std::lock_guard<std::mutex> lock(m_);
        if (grab)
            grabbed_.insert(root);
        else
            grabbed_.erase(root);
    }
    bool Grabbed(HWND root) {
        std::lock_guard<std::mutex> lock(m_);
        return grabbed_.count(root) != 0;
    }
    void FocusSurface(HWND) override {}

    // Outside the surface, or without one, the answer is 0, which a caller cannot tell from a zero
    // pixel.
    std::uint32_t Pixel(HWND root, int x, int y) {
        std::lock_guard<std::mutex> lock(m_);
        auto it = surfaces_.find(root);
        if (it == surfaces_.end() || x < 0 || y < 0 || x >= it->second.width ||
            y >= it->second.height)
            return 0;
        return it->second.pixels[static_cast<std::size_t>(y) * it->second.width + x];
    }
    // Must be called without m_, since Pixel locks it for each pixel; a Put from another thread
    // can therefore land in the middle of a block. Parts outside the surface come out as 0, so the
    // size always matches the rectangle.
    std::vector<std::uint32_t> Block(HWND root, const RECT& r) {
        std::vector<std::uint32_t> out;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                out.push_back(Pixel(root, x, y));
        return out;
    }

private:
    std::mutex m_;
    std::map<HWND, MemorySurface> surfaces_;
    std::unique_ptr<Win32Test::PutHook> putHook_;
    std::set<HWND> grabbed_; // roots that hold the pointer
};

// Guards gDisplay and gForceMemory.
std::mutex gChoice;
// Destroyed with the library (a host unloading the plug-in): the X11 display
// then closes its connection.
std::unique_ptr<Display> gDisplay;
// Set by UseMemoryDisplay and not cleared by CloseDisplay, so a display chosen later is a memory
// display too.
bool gForceMemory = false;

// Null when no display has been chosen or the chosen one is X11. The pointer is used after gChoice
// is released, so the display must not be closed meanwhile.
MemoryDisplay* Memory() {
    return dynamic_cast<MemoryDisplay*>(DisplayIfChosen());
}

} // namespace

// An unset or empty DISPLAY, or a server that cannot be opened, leads to the memory display. The
// choice holds until the display is closed, and so does the reference.
Display& TheDisplay() {
    std::lock_guard<std::mutex> lock(gChoice);
    if (!gDisplay) {
        const char* name = std::getenv("DISPLAY");
        if (!gForceMemory && name && *name)
            gDisplay.reset(OpenX11Display());
        if (!gDisplay)
            gDisplay = std::make_unique<MemoryDisplay>();
    }
    return *gDisplay;
}

Display* DisplayIfChosen() {
    std::lock_guard<std::mutex> lock(gChoice);
    return gDisplay.get();
}

std::uint32_t MemoryPixel(HWND root, int x, int y) {
    MemoryDisplay* m = Memory();
    return m ? m->Pixel(root, x, y) : 0;
}

bool MemorySaveScreenshot(HWND root, const RECT& r, const std::string& path) {
    MemoryDisplay* m = Memory();
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (!m || w <= 0 || h <= 0)
        return false;
    // The words hold B,G,R,A bytes in memory order, as PNG_FORMAT_BGRA reads them.
    const std::vector<std::uint32_t> px = m->Block(root, r);
    // libpng's simplified API wants the structure zeroed and its version set before the write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_BGRA;
    const bool ok =
        png_image_write_to_file(&image, path.c_str(), 0, px.data(), w * 4, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

} // namespace win32user

// Refuses while a window in the table still has a native surface. Without a display there is
// nothing to close and the answer is TRUE as well.
BOOL CloseDisplayWhenUnused() {
    using namespace win32user;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        for (const auto& entry : gTable)
            if (entry.second && entry.second->native)
                return FALSE;
    }
    // Declared outside the locked block, so the display is destroyed on return, after gChoice has
    // been released.
    std::unique_ptr<Display> closing;
    {
        std::lock_guard<std::mutex> lock(gChoice);
        closing = std::move(gDisplay);
    }
    return TRUE;
}

namespace Win32Test {

// Works before the first choice; afterwards it just tells whether the chosen display is already
// the memory one.
bool UseMemoryDisplay() {
    using namespace win32user;
    std::lock_guard<std::mutex> lock(gChoice);
    if (gDisplay)
        return !gDisplay->IsX11();
    gForceMemory = true;
    return true;
}

// Chooses the display if none has been chosen yet, after which UseMemoryDisplay can no longer
// change it.
bool DisplayIsX11() {
    return win32user::TheDisplay().IsX11();
}

// Closes without looking at the window table, unlike CloseDisplayWhenUnused. The next TheDisplay
// call chooses again.
void CloseDisplay() {
    using namespace win32user;
    std::lock_guard<std::mutex> lock(gChoice);
    gDisplay.reset();
}

bool SetPutHook(PutHook hook) {
    win32user::MemoryDisplay* m = win32user::Memory();
    if (!m)
        return false;
    m->SetPutHook(std::move(hook));
    return true;
}

bool PointerGrabbed(HWND root) {
    win32user::MemoryDisplay* m = win32user::Memory();
    return m && m->Grabbed(root);
}

// Turns client coordinates into root coordinates: with an offset of (20, 30), the pixel (5, 5) is
// read at (25, 35) of the root's surface. The table lock is released before the display's lock is
// taken.
std::uint32_t PixelAt(HWND hwnd, int x, int y) {
    using namespace win32user;
    HWND root;
    RECT area;
    POINT o;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        root = RootOf(hwnd);
        o = OffsetInRoot(w);
        area = ClientRectIn(w);
    }
    const int rx = o.x + x, ry = o.y + y;
    if (rx < area.left || ry < area.top || rx >= area.right || ry >= area.bottom)
        return 0;
    return MemoryPixel(root, rx, ry);
}

bool SaveScreenshot(HWND hwnd, const std::string& path) {
    using namespace win32user;
    HWND root;
    RECT area;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return false;
        root = RootOf(hwnd);
        area = ClientRectIn(w);
    }
    return MemorySaveScreenshot(root, area, path);
}

} // namespace Win32Test
