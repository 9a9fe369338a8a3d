#include "hfc/CHfcBmp.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <system_error>

#include "base/HfcRuntime.h"
#include "resources/Resources.h"

namespace {

// Pictures larger than this are refused before anything is allocated: the
// largest skin image has half a million pixels, the tallest strip 8704 rows.
constexpr png_uint_32 kMaxPngSide = 65535;
constexpr std::uint64_t kMaxPngPixels = 16u * 1024 * 1024;
// The most one chunk may make the decoder allocate: a row of the widest
// picture with 16-bit samples and its filter byte, with room to spare.
constexpr png_alloc_size_t kMaxPngChunkBytes = 1024 * 1024;

using TintLanes = std::uint16_t __attribute__((vector_size(16)));
using TintBytes = std::uint8_t __attribute__((vector_size(8)));

struct PngCursor {
    const png_byte* next;
    std::size_t left;
};

// libpng's read callback over memory: a read past the end of the data is a
// decoding error.
void PngReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* cursor = static_cast<PngCursor*>(png_get_io_ptr(png));
    if (count > cursor->left)
        png_error(png, "read past the end of the data");
    std::memcpy(out, cursor->next, count);
    cursor->next += count;
    cursor->left -= count;
}

// Errors jump back to the decoder's setjmp; warnings are dropped.
void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// What the decoder leaves for its caller to clean up, whichever way it ends.
struct PngDecode {
    png_structp png;
    png_infop info;
    png_bytepp rows;
    PngCursor cursor;
    bool locked;
    const char* failure;
};

// Decodes into the bitmap. Everything this frame and the libpng frames below
// it hold is plain data, so an error's jump back to here skips no destructor;
// the caller frees what `d` records.
bool DecodePng(PngDecode* d, CHfcBmp* bmp) {
    if (setjmp(png_jmpbuf(d->png))) {
        if (!d->failure)
            d->failure = "Failed to decode the PNG data.";
        return false;
    }
    png_set_read_fn(d->png, &d->cursor, PngReadFromMemory);
    png_set_user_limits(d->png, kMaxPngSide, kMaxPngSide);
    // A skin needs none of the ancillary chunks beyond transparency: the
    // others are skipped unread, and no chunk may make the decoder allocate
    // more than a skin's largest row could need, so damaged data cannot ask
    // for huge buffers or long decompression.
    // (A negative count applies to every chunk but IHDR, PLTE, tRNS, IDAT
    // and IEND.)
    png_set_keep_unknown_chunks(d->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(d->png, kMaxPngChunkBytes);
    png_read_info(d->png, d->info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(d->png, d->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    if (static_cast<std::uint64_t>(width) * height > kMaxPngPixels) {
        d->failure = "The PNG image is too large.";
        return false;
    }

    if (png_get_valid(d->png, d->info, PNG_INFO_tRNS))
        png_set_expand(d->png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(d->png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand(d->png);
    if (bitDepth > 8)
        png_set_strip_16(d->png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(d->png);
    // Images without an alpha channel come out opaque.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0)
        png_set_filler(d->png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(d->png);
    png_set_interlace_handling(d->png);
    png_read_update_info(d->png, d->info);
    if (png_get_rowbytes(d->png, d->info) != static_cast<png_size_t>(width) * 4) {
        d->failure = "Unexpected PNG pixel layout.";
        return false;
    }

    bmp->Create(static_cast<int>(width), static_cast<int>(height));
    GdipBitmapPrepareWriteAll(bmp->GetGpBitmap()); // the decoder writes every row
    auto* first = static_cast<png_bytep>(bmp->LockBits());
    if (!first) {
        d->failure = "Failed to lock the bitmap.";
        return false;
    }
    d->locked = true;
    const int stride = bmp->GetStride();
    d->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (!d->rows) {
        d->failure = "Out of memory.";
        return false;
    }
    for (png_uint_32 i = 0; i < height; ++i)
        d->rows[i] = first + static_cast<std::size_t>(i) * stride;
    png_read_image(d->png, d->rows);
    return true;
}

} // namespace

CHfcBmp::CHfcBmp() = default;

CHfcBmp::~CHfcBmp() {
    Release();
}

bool CHfcBmp::Create(int width, int height) {
    Release();
    m_width = width;
    m_height = height;
    m_lastStatus = GdipCreateBitmapFromScan0(width, height, 0, Gdiplus::PixelFormat32bppARGB,
                                             nullptr, &m_bitmap);
    return true;
}

bool CHfcBmp::Recreate(int width, int height) {
    Release();
    return Create(width, height);
}

void CHfcBmp::Release() {
    m_pendingPng.store(nullptr, std::memory_order_relaxed);
    m_pendingPngSize = 0;
#ifdef DRUVE_HAVE_WIN32_GDI
    if (m_hWin32Bitmap)
        ReleaseWin32Bitmap();
#endif
    if (m_bitmap) {
        if (m_lockCount > 0)
            GdipBitmapUnlockBits(m_bitmap, &m_lock);
        GdipDisposeImage(reinterpret_cast<GpImage*>(m_bitmap));
        m_bitmap = nullptr;
    }
    m_width = 0;
    m_height = 0;
    m_lockCount = 0;
    m_lock = Gdiplus::BitmapData{};
}

GpBitmap* CHfcBmp::GetGpBitmap() const {
    const_cast<CHfcBmp*>(this)->DecodeDeferred();
    return m_bitmap;
}

void* CHfcBmp::LockBits() {
    DecodeDeferred();
    if (m_lockCount == 0) {
        Gdiplus::GpRect rect{0, 0, m_width, m_height};
        const Gdiplus::Status status =
            m_bitmap ? GdipBitmapLockBits(m_bitmap, &rect, Gdiplus::ImageLockModeWrite,
                                          Gdiplus::PixelFormat32bppARGB, &m_lock)
                     : Gdiplus::InvalidParameter;
        if (status != Gdiplus::Ok) {
            m_lastStatus = status;
            m_lock = Gdiplus::BitmapData{};
        }
    }
    if (!m_lock.Scan0)
        return nullptr;
    ++m_lockCount;
    return m_lock.Scan0;
}

void CHfcBmp::UnlockBits() {
    if (m_lockCount <= 0)
        return;
    if (--m_lockCount == 0) {
        GdipBitmapUnlockBits(m_bitmap, &m_lock);
        m_lock = Gdiplus::BitmapData{};
    }
}

int CHfcBmp::GetStride() const {
    return m_lock.Stride;
}

void CHfcBmp::CopyTinted(std::uint32_t argb, CHfcBmp* source, int sx, int sy) {
    if (!source || sx < 0 || sy < 0 || m_width > source->m_width - sx ||
        m_height > source->m_height - sy)
        return;
    auto* dst = static_cast<std::uint8_t*>(LockBits());
    if (!dst)
        return;
    auto* src = static_cast<const std::uint8_t*>(source->LockBits());
    if (src) {
        const std::uint32_t cb = argb & 0xFF, cg = (argb >> 8) & 0xFF, cr = (argb >> 16) & 0xFF,
                            ca = argb >> 24;
        const TintLanes tint = {static_cast<std::uint16_t>(cb), static_cast<std::uint16_t>(cg),
                                static_cast<std::uint16_t>(cr), static_cast<std::uint16_t>(ca),
                                static_cast<std::uint16_t>(cb), static_cast<std::uint16_t>(cg),
                                static_cast<std::uint16_t>(cr), static_cast<std::uint16_t>(ca)};
        const int dstStride = GetStride(), srcStride = source->GetStride();
        for (int y = 0; y < m_height; ++y) {
            const std::uint8_t* s = src + static_cast<std::size_t>(sy + y) * srcStride + sx * 4;
            std::uint8_t* d = dst + static_cast<std::size_t>(y) * dstStride;
            int x = 0;
            // Two pixels at a time in 16-bit lanes (255 x 255 fits).
            for (; x + 2 <= m_width; x += 2, s += 8, d += 8) {
                TintBytes sb;
                std::memcpy(&sb, s, 8);
                const TintLanes product = __builtin_convertvector(sb, TintLanes) * tint >> 8;
                const TintBytes out = __builtin_convertvector(product, TintBytes);
                std::memcpy(d, &out, 8);
            }
            for (; x < m_width; ++x, s += 4, d += 4) {
                d[0] = static_cast<std::uint8_t>((s[0] * cb) >> 8);
                d[1] = static_cast<std::uint8_t>((s[1] * cg) >> 8);
                d[2] = static_cast<std::uint8_t>((s[2] * cr) >> 8);
                d[3] = static_cast<std::uint8_t>((s[3] * ca) >> 8);
            }
        }
        source->UnlockBits();
    }
    UnlockBits();
}

bool CHfcBmp::CopyRegion(int x, int y, int width, int height, void* dest, int destStride) {
    if (!dest || width <= 0 || height <= 0)
        return false;
    auto zero = [&] {
        for (int row = 0; row < height; ++row)
            std::memset(static_cast<std::uint8_t*>(dest) +
                            static_cast<std::size_t>(row) * destStride,
                        0, static_cast<std::size_t>(width) * 4);
    };
    auto* src = static_cast<const std::uint8_t*>(LockBits());
    if (!src) {
        zero();
        return false;
    }
    // A region inside the bitmap is overwritten whole (the usual case: a
    // window's picture put on the screen); only one that reaches outside
    // needs its zeros first.
    if (x < 0 || y < 0 || static_cast<long long>(x) + width > m_width ||
        static_cast<long long>(y) + height > m_height)
        zero();
    // The part of the region inside the bitmap, and where it lands in dest.
    const long long x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    const long long x1 = std::min<long long>(static_cast<long long>(x) + width, m_width);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + height, m_height);
    const int stride = GetStride();
    for (long long row = y0; row < y1 && x0 < x1; ++row) {
        std::memcpy(static_cast<std::uint8_t*>(dest) + (row - y) * destStride + (x0 - x) * 4,
                    src + row * stride + x0 * 4, static_cast<std::size_t>(x1 - x0) * 4);
    }
    UnlockBits();
    return true;
}

bool CHfcBmp::LoadPNG(const char* name) {
    Release();
    const DruveResources::Blob blob = DruveResources::FindResource("PNG", name);
    if (!blob.data) {
        HfcTrace("CHfcBmp::LoadPNG() - %s", "Failed to find the resource.");
        return false;
    }
    if (blob.size < 8 || png_sig_cmp(blob.data, 0, 8) != 0) {
        HfcTrace("CHfcBmp::LoadPNG() - %s", "Not a PNG resource.");
        return false;
    }
    return LoadPNGFromMemory(blob.data, blob.size);
}

bool CHfcBmp::LoadPNGDeferred(const char* name) {
    Release();
    const DruveResources::Blob blob = DruveResources::FindResource("PNG", name);
    if (!blob.data) {
        HfcTrace("CHfcBmp::LoadPNGDeferred() - %s", "Failed to find the resource.");
        return false;
    }
    // A PNG opens with its 8-byte signature and then the IHDR chunk: length,
    // "IHDR", width and height as big-endian 32-bit numbers.
    const unsigned char* p = blob.data;
    if (blob.size < 24 || png_sig_cmp(p, 0, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        HfcTrace("CHfcBmp::LoadPNGDeferred() - %s", "Not a PNG resource.");
        return false;
    }
    auto be32 = [](const unsigned char* b) {
        return (png_uint_32{b[0]} << 24) | (png_uint_32{b[1]} << 16) | (png_uint_32{b[2]} << 8) |
               b[3];
    };
    const png_uint_32 width = be32(p + 16), height = be32(p + 20);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide ||
        static_cast<std::uint64_t>(width) * height > kMaxPngPixels) {
        HfcTrace("CHfcBmp::LoadPNGDeferred() - %s", "Implausible PNG size.");
        return false;
    }
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_pendingPngSize = blob.size;
    m_pendingPng.store(p, std::memory_order_release);
    return true;
}

void CHfcBmp::DecodeDeferred() {
    if (!m_pendingPng.load(std::memory_order_acquire))
        return;
    // One decode at a time per bitmap: a shared image may be asked for by
    // two threads at once, and the one that comes second must find it done.
    // The pending pointer is cleared only once the pixels are in place.
    // Different bitmaps decode side by side (a prefetch beside the drawing
    // thread) unless they happen to share a lock of the table.
    static std::mutex decodeLocks[31];
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(this) / 16) % 31;
    std::lock_guard<std::mutex> lock(decodeLocks[slot]);
    const unsigned char* data = m_pendingPng.load(std::memory_order_acquire);
    if (!data)
        return;
    CHfcBmp decoded;
    if (decoded.LoadPNGFromMemory(data, m_pendingPngSize) && decoded.m_width == m_width &&
        decoded.m_height == m_height) {
        m_bitmap = decoded.m_bitmap;
        decoded.m_bitmap = nullptr;
    } else {
        HfcTrace("CHfcBmp::DecodeDeferred() - %s", "The PNG resource cannot be decoded.");
    }
    m_pendingPngSize = 0;
    m_pendingPng.store(nullptr, std::memory_order_release);
}

bool CHfcBmp::LoadPNGFromMemory(const void* data, std::size_t size) {
    Release();
    if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
        HfcTrace("CHfcBmp::LoadPNGFromMemory() - %s", "Not PNG data.");
        return false;
    }
    PngDecode d{};
    d.cursor = {static_cast<const png_byte*>(data), size};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (d.png)
        d.info = png_create_info_struct(d.png);
    bool ok = false;
    if (!d.png || !d.info)
        d.failure = "Failed to create the PNG structures.";
    else
        ok = DecodePng(&d, this);
    if (d.locked)
        UnlockBits();
    std::free(d.rows);
    if (d.png)
        png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    if (!ok)
        HfcTrace("CHfcBmp::LoadPNGFromMemory() - %s", d.failure);
    return ok;
}

bool HfcGetFileSize(const char* path, std::uint64_t* size) {
    if (!path || !size)
        return false;
    std::error_code ec;
    const std::filesystem::path p(path);
    const auto status = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return false;
    const std::uintmax_t bytes = std::filesystem::file_size(p, ec);
    if (ec)
        return false;
    *size = bytes;
    return true;
}

bool CHfcBmp::LoadPNGFromFile(const char* path, void* buffer, std::size_t bufferSize) {
    std::uint64_t fileSize = 0;
    if (!HfcGetFileSize(path, &fileSize) || fileSize > SIZE_MAX) {
        HfcTrace("CHfcBmp::LoadPNGFromFile() - %s", "No such file.");
        return false;
    }
    const auto size = static_cast<std::size_t>(fileSize);
    unsigned char* owned = nullptr;
    auto* data = static_cast<unsigned char*>(buffer);
    if (!buffer || bufferSize < size) {
        owned = new (std::nothrow) unsigned char[size ? size : 1];
        if (!owned) {
            HfcTrace("CHfcBmp::LoadPNGFromFile() - %s", "Out of memory.");
            return false;
        }
        data = owned;
    }
    bool ok = false;
    if (std::FILE* f = std::fopen(path, "rb")) {
        ok = std::fread(data, 1, size, f) == size;
        std::fclose(f);
    }
    if (ok)
        ok = LoadPNGFromMemory(data, size);
    else
        HfcTrace("CHfcBmp::LoadPNGFromFile() - %s", "Failed to read the file.");
    delete[] owned;
    return ok;
}

#ifdef DRUVE_HAVE_WIN32_GDI
HBITMAP CHfcBmp::GetWin32Bitmap(int x, int y, int width, int height) {
    if (m_hWin32Bitmap || width <= 0 || height <= 0)
        return nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits)
        CopyRegion(x, y, width, height, bits, width * 4); // zero-filled first
    if (!DeleteDC(memory) || !dib || !bits) {
        if (dib)
            DeleteObject(dib);
        return nullptr;
    }
    m_hWin32Bitmap = dib;
    return dib;
}

bool CHfcBmp::ReleaseWin32Bitmap() {
    if (!m_hWin32Bitmap) {
        HfcTrace("m_hWin32Bitmap is invalid.");
        return false;
    }
    if (!DeleteObject(m_hWin32Bitmap)) {
        HfcTrace("Failed to call DeleteObject().");
        return false;
    }
    m_hWin32Bitmap = nullptr;
    return true;
}
#endif
