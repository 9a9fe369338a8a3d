// Device contexts and DIB sections. Handles are numbers that are never
// reused, so a stale one names nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "Display.h"
#include "UserInternal.h"
#include "Win32Gdi.h"
#include "Win32Kernel.h"

using namespace win32user;

namespace {

// Pixel memory. A picture-sized block is page memory of its own (VirtualAlloc),
// not taken from the allocator: freed there by the thread that painted, it
// would stay resident in that thread's arena after the thread, the instance
// and the library are gone. Small blocks (icons, the stock bitmap) come from
// the allocator, so that each does not cost a page and a mapping of its own.
class PixelBlock {
public:
    PixelBlock() = default;
    PixelBlock(PixelBlock&& o) noexcept { Swap(o); }
    PixelBlock& operator=(PixelBlock&& o) noexcept {
        PixelBlock taken(std::move(o));
        Swap(taken);
        return *this;
    }
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;
    ~PixelBlock() { Free(); }

    std::uint8_t* data() { return m_data; }
    std::size_t capacity() const { return m_capacity; }

    // Room for `bytes` (its content undefined); what the block held goes.
    // False when there is no memory for it.
    bool Allocate(std::size_t bytes) {
        Free();
        m_paged = bytes >= kPagedBytes;
        m_data = static_cast<std::uint8_t*>(
            m_paged ? VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                    : std::malloc(bytes ? bytes : 1));
        m_capacity = m_data ? bytes : 0;
        return m_data != nullptr;
    }

private:
    static constexpr std::size_t kPagedBytes = 64u << 10;

    void Free() {
        if (m_data && m_paged)
            VirtualFree(m_data, 0, MEM_RELEASE);
        else
            std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
        m_paged = false;
    }
    void Swap(PixelBlock& o) noexcept {
        std::swap(m_data, o.m_data);
        std::swap(m_capacity, o.m_capacity);
        std::swap(m_paged, o.m_paged);
    }

    std::uint8_t* m_data = nullptr;
    std::size_t m_capacity = 0;
    bool m_paged = false;
};

struct Bitmap {
    int width = 0, height = 0;
    bool topDown = true;
    PixelBlock bits;
    int selectedIn = 0; // how many contexts hold it
    int Stride() const { return width * 4; }
    // Row y of the picture, counted from the top.
    std::uint8_t* Row(int y) {
        return bits.data() + static_cast<std::size_t>(topDown ? y : height - 1 - y) * Stride();
    }
};

struct Context {
    HWND window = nullptr; // a window context
    bool memory = false;
    std::uintptr_t selected = 0; // bitmap handle
};

std::mutex gGdi;
std::map<std::uintptr_t, std::unique_ptr<Bitmap>> gBitmaps;
std::map<std::uintptr_t, Context> gContexts;
std::uintptr_t gNextGdi = 0x50000000;

// Every put of a window's picture makes a DIB section and a block for the
// display, each as big as the picture, and drops them again. Fresh memory
// costs a page fault for every 4 KB at its first write, more than the copy
// itself, so the last dropped block of each kind is kept (under gGdi) for
// the next put; a block bigger than a large window's picture is not kept.
constexpr std::size_t kMaxSpareBytes = 16u << 20;
PixelBlock gSpareBits;  // a deleted DIB section's pixels
PixelBlock gSpareBlock; // BitBlt's block for the display

// A kept block with room for `bytes`, or an empty one. Called under gGdi.
PixelBlock TakeSpare(PixelBlock& spare, std::size_t bytes) {
    PixelBlock out;
    if (spare.capacity() >= bytes)
        out = std::move(spare);
    return out;
}

// Makes room for `bytes` in a block about to be filled (a kept one, or an
// empty one). A new allocation's pages would come in one fault at a time on
// their first write; they are brought in with one call instead (older
// kernels refuse it: no matter). False when there is no memory for it.
bool Reserve(PixelBlock& block, std::size_t bytes) {
    if (block.capacity() >= bytes)
        return true;
    if (!block.Allocate(bytes))
        return false;
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block.data());
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (page > 0 && end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    return true;
}

// Keeps the block when it is bigger than the one kept. Called under gGdi.
void KeepSpare(PixelBlock& spare, PixelBlock&& block) {
    if (block.capacity() > spare.capacity() && block.capacity() <= kMaxSpareBytes)
        spare = std::move(block);
}

std::uintptr_t NewHandle() {
    return gNextGdi += 4;
}

Context* FindDC(HDC dc) {
    auto it = gContexts.find(reinterpret_cast<std::uintptr_t>(dc));
    return it == gContexts.end() ? nullptr : &it->second;
}

Bitmap* FindBitmap(std::uintptr_t h) {
    auto it = gBitmaps.find(h);
    return it == gBitmaps.end() ? nullptr : it->second.get();
}

// A 1 x 1 bitmap that every memory context holds until another is selected.
std::uintptr_t StockBitmap() {
    static std::uintptr_t stock = 0;
    if (!stock) {
        stock = NewHandle();
        auto b = std::make_unique<Bitmap>();
        b->width = b->height = 1;
        b->bits.Allocate(4);
        std::memset(b->bits.data(), 0, 4);
        b->selectedIn = 1 << 30; // never deleted
        gBitmaps[stock] = std::move(b);
    }
    return stock;
}

} // namespace

HDC GetDC(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    std::lock_guard<std::mutex> lock(gGdi);
    const std::uintptr_t h = NewHandle();
    gContexts[h] = Context{hwnd, hwnd == nullptr, 0};
    return reinterpret_cast<HDC>(h);
}

int ReleaseDC(HWND, HDC dc) {
    std::lock_guard<std::mutex> lock(gGdi);
    Context* c = FindDC(dc);
    if (!c || c->memory)
        return 0;
    gContexts.erase(reinterpret_cast<std::uintptr_t>(dc));
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (!ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return nullptr;
        ps->rcPaint = w->invalid ? w->update : RECT{0, 0, 0, 0};
        ps->fErase = w->erase ? TRUE : FALSE;
        w->invalid = false;
        w->erase = false;
    }
    ps->hdc = GetDC(hwnd);
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc)
        ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    std::lock_guard<std::mutex> lock(gGdi);
    const std::uintptr_t h = NewHandle();
    gContexts[h] = Context{nullptr, true, StockBitmap()};
    return reinterpret_cast<HDC>(h);
}

BOOL DeleteDC(HDC dc) {
    std::lock_guard<std::mutex> lock(gGdi);
    Context* c = FindDC(dc);
    if (!c || !c->memory)
        return FALSE;
    if (Bitmap* b = FindBitmap(c->selected))
        --b->selectedIn;
    gContexts.erase(reinterpret_cast<std::uintptr_t>(dc));
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biWidth > 32767 || h.biHeight > 32767 || h.biHeight < -32767)
        return nullptr;
    auto b = std::make_unique<Bitmap>();
    b->width = h.biWidth;
    b->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    b->topDown = h.biHeight < 0;
    const std::size_t bytes = static_cast<std::size_t>(b->width) * b->height * 4;
    std::unique_lock<std::mutex> lock(gGdi);
    b->bits = TakeSpare(gSpareBits, bytes);
    lock.unlock();
    if (!Reserve(b->bits, bytes))
        return nullptr;
    std::memset(b->bits.data(), 0, bytes); // a kept block is cleared like fresh memory
    if (bits)
        *bits = b->bits.data();
    lock.lock();
    const std::uintptr_t handle = NewHandle();
    gBitmaps[handle] = std::move(b);
    return reinterpret_cast<HBITMAP>(handle);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    std::lock_guard<std::mutex> lock(gGdi);
    Context* c = FindDC(dc);
    const auto h = reinterpret_cast<std::uintptr_t>(object);
    Bitmap* b = FindBitmap(h);
    if (!c || !c->memory || !b)
        return nullptr;
    const std::uintptr_t old = c->selected;
    if (Bitmap* ob = FindBitmap(old))
        --ob->selectedIn;
    ++b->selectedIn;
    c->selected = h;
    return reinterpret_cast<HGDIOBJ>(old);
}

BOOL DeleteObject(HGDIOBJ object) {
    std::lock_guard<std::mutex> lock(gGdi);
    const auto h = reinterpret_cast<std::uintptr_t>(object);
    Bitmap* b = FindBitmap(h);
    if (!b || b->selectedIn > 0)
        return FALSE;
    KeepSpare(gSpareBits, std::move(b->bits));
    gBitmaps.erase(h);
    return TRUE;
}

bool GetDCSurface(HDC dc, DibSurface* out) {
    std::lock_guard<std::mutex> lock(gGdi);
    Context* c = FindDC(dc);
    Bitmap* b = c && c->memory ? FindBitmap(c->selected) : nullptr;
    if (!b || !b->topDown || !out)
        return false;
    *out = DibSurface{b->bits.data(), b->width, b->height, b->Stride()};
    return true;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy,
            DWORD rop) {
    if (rop != SRCCOPY)
        return FALSE;
    PixelBlock block; // the source block, top-down rows
    // The block goes back to be kept however the call ends.
    struct GiveBack {
        PixelBlock& block;
        ~GiveBack() {
            if (block.capacity() == 0)
                return;
            std::lock_guard<std::mutex> lock(gGdi);
            KeepSpare(gSpareBlock, std::move(block));
        }
    } giveBack{block};
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> lock(gGdi);
        Context* src = FindDC(source);
        Context* dst = FindDC(destination);
        Bitmap* sb = src && src->memory ? FindBitmap(src->selected) : nullptr;
        if (!sb || !dst)
            return FALSE;
        // Keep to the part of the source that lies inside its bitmap.
        if (sx < 0) {
            x -= sx;
            width += sx;
            sx = 0;
        }
        if (sy < 0) {
            y -= sy;
            height += sy;
            sy = 0;
        }
        width = std::min(width, sb->width - sx);
        height = std::min(height, sb->height - sy);
        if (width <= 0 || height <= 0)
            return TRUE;
        if (dst->memory) {
            Bitmap* db = FindBitmap(dst->selected);
            if (!db)
                return FALSE;
            for (int row = 0; row < height; ++row) {
                const int dy = y + row;
                if (dy < 0 || dy >= db->height)
                    continue;
                const int from = std::max(0, -x), to = std::min(width, db->width - x);
                if (to > from)
                    std::memmove(db->Row(dy) + (x + from) * 4, sb->Row(sy + row) + (sx + from) * 4,
                                 static_cast<std::size_t>(to - from) * 4);
            }
            return TRUE;
        }
        window = dst->window;
        const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
        block = TakeSpare(gSpareBlock, bytes);
        if (!Reserve(block, bytes))
            return FALSE; // every byte of it is written below
        for (int row = 0; row < height; ++row)
            std::memcpy(block.data() + static_cast<std::size_t>(row) * width * 4,
                        sb->Row(sy + row) + sx * 4, static_cast<std::size_t>(width) * 4);
    }
    if (!window)
        return TRUE; // the screen context shows nothing
    HWND root;
    POINT origin;
    RECT clip;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(window);
        if (!w)
            return FALSE;
        if (!VisibleInTree(w))
            return TRUE;
        root = RootOf(window);
        Window* r = Find(root);
        if (!r || !r->native)
            return TRUE;
        origin = OffsetInRoot(w);
        clip = ClientRectIn(w);
    }
    TheDisplay().Put(root, clip, origin.x + x, origin.y + y, width, height, block.data(),
                     width * 4);
    return TRUE;
}
