// The toolkit's one bitmap type: 32-bit pixels in memory order B, G, R, A
// (straight alpha), rows top to bottom, held in a drawing-layer bitmap whose
// pixels the toolkit reads and writes directly while they are locked. Skin
// images are PNGs decoded through libpng.
//
// A bitmap has no lock of its own: one thread uses it at a time, or several
// only read it once it is loaded. A deferred PNG is decoded once, under a
// lock, by whichever thread first needs its pixels.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "gdiplus/GdiPlusFlat.h"

class CHfcBmp {
public:
    // An empty bitmap: 0 x 0, nothing held, not locked.
    CHfcBmp();
    virtual ~CHfcBmp();
    CHfcBmp(const CHfcBmp&) = delete;
    CHfcBmp& operator=(const CHfcBmp&) = delete;

    // Releases what is held, then makes a bitmap of the size, all pixels 0.
    // Answers true even when the drawing layer refuses the size (0, too
    // large): such a bitmap cannot be locked.
    virtual bool Create(int width, int height);
    // Decodes the compiled-in PNG resource of that name (found without regard
    // to case). False when there is none or it cannot be decoded.
    virtual bool LoadPNG(const char* name);
    // Takes the size of the compiled-in PNG resource of that name from its
    // header and leaves the decoding to the first use of the pixels (a lock,
    // a graphics, a copy), so that images which are never drawn cost nothing.
    // False when there is no such resource or its header is not a PNG's of a
    // plausible size. Should the data prove damaged when it is decoded, the
    // bitmap keeps its size and cannot be locked.
    bool LoadPNGDeferred(const char* name);
    // Decodes PNG data of `size` bytes; never reads past them. False for data
    // that is not a PNG, is damaged or cut short, or whose picture is
    // implausibly large. What the bitmap holds after a failure is undefined.
    virtual bool LoadPNGFromMemory(const void* data, std::size_t size);
    // Reads the whole file (into the caller's buffer when it is large enough,
    // else into one of its own) and decodes it. False for a missing file, a
    // directory, a short read and everything LoadPNGFromMemory refuses.
    virtual bool LoadPNGFromFile(const char* path, void* buffer = nullptr,
                                 std::size_t bufferSize = 0);
    // Frees the pixels and zeroes the size, the lock count and the lock record.
    virtual void Release();

    bool Recreate(int width, int height);

    // Locks the pixels and answers the first row, or null when the bitmap
    // cannot be locked (a failed lock counts nothing). Locks nest by count:
    // the pixels stay locked until the last UnlockBits.
    void* LockBits();
    void UnlockBits();
    // Bytes per row while locked; 0 otherwise.
    int GetStride() const;
    int GetLockCount() const { return m_lockCount; }

    // Fills this whole bitmap from the region of `source` at (sx, sy),
    // multiplying each channel by the colour's (ARGB) matching channel and
    // shifting by 8, so 255 x 255 gives 254. Copies nothing when either bitmap
    // cannot be locked or the region does not lie inside the source.
    void CopyTinted(std::uint32_t argb, CHfcBmp* source, int sx, int sy);

    // Copies the region (x, y, width, height) into `dest` (rows `destStride`
    // bytes apart), zero where the region lies outside the bitmap: a negative
    // x or y moves the copy right or down by the amount cut off. False when
    // the bitmap cannot be locked (dest is then all zero).
    bool CopyRegion(int x, int y, int width, int height, void* dest, int destStride);

#ifdef DRUVE_HAVE_WIN32_GDI
    // A top-down 32-bit DIB section holding a copy of the region (zero where
    // it lies outside the bitmap), kept until ReleaseWin32Bitmap. Null while
    // one is held already, or when it cannot be made.
    HBITMAP GetWin32Bitmap(int x, int y, int width, int height);
    // Deletes the held DIB section; false when none is held or it cannot be
    // deleted (it then stays held).
    bool ReleaseWin32Bitmap();
#endif

    int Width() const {
        return m_width;
    }
    int Height() const {
        return m_height;
    }
    // The drawing-layer bitmap, for making a graphics on it; null when empty.
    GpBitmap* GetGpBitmap() const;
    Gdiplus::Status GetLastStatus() const {
        return m_lastStatus;
    }

    int m_width = 0;
    int m_height = 0;

private:
    // Decodes a deferred PNG, once; nothing when none is pending.
    void DecodeDeferred();

    // The compiled-in PNG data still to be decoded (it lives as long as the
    // program), or null.
    std::atomic<const unsigned char*> m_pendingPng{nullptr};
    std::size_t m_pendingPngSize = 0;
    int m_lockCount = 0;
    GpBitmap* m_bitmap = nullptr;
    Gdiplus::Status m_lastStatus = Gdiplus::Ok;
    Gdiplus::BitmapData m_lock{};
#ifdef DRUVE_HAVE_WIN32_GDI
    HBITMAP m_hWin32Bitmap = nullptr;
#endif
};

// The size of a file in bytes; false for a missing path or a directory.
bool HfcGetFileSize(const char* path, std::uint64_t* size);
