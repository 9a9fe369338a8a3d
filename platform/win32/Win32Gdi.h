// Device contexts, DIB sections and BitBlt: the part of GDI the toolkit uses to
// put its pictures on windows. A window's device context draws on the
// window's display surface (clipped to the window); a memory device context
// draws into the DIB section selected into it. Pixels are 32-bit B,G,R,A.
// Every call may come from any thread.
#pragma once

#include <cstdint>

#include "Win32User.h"

struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
using HGDIOBJ = void*;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

// A window's device context (null: the screen, which only serves to make
// compatible memory contexts). Release it with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// Starts painting: the update rectangle goes into ps->rcPaint and the window
// is validated. EndPaint releases the context.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// A memory context with a 1 x 1 bitmap selected until another one is.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// 32 bits per pixel, BI_RGB only; the pixels start zeroed. Answers null for
// anything else.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// Selects a bitmap into a memory context and answers the one it replaces.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails while the bitmap is selected into a context.
BOOL DeleteObject(HGDIOBJ object);
// SRCCOPY from a memory context to a window or memory context; the parts of
// the source outside its bitmap and of the destination outside the window
// (or its bitmap) are left out.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sx, int sy,
            DWORD rop);

// The pixels of the bitmap selected into a memory context, for drawing code of
// the platform layer: top-down rows, `stride` bytes apart. False for a window
// context or a context holding no DIB section.
struct DibSurface {
    std::uint8_t* bits;
    int width, height, stride;
};
bool GetDCSurface(HDC dc, DibSurface* out);
