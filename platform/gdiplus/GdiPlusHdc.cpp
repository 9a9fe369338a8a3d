// Graphics on device contexts of the window layer.
#include <new>

#include "gdiplus/GdiPlusFlat.h"
#include "gdiplus/GdiPlusObjects.h"

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
    if (!dc || !graphics)
        return Gdiplus::InvalidParameter;
    *graphics = new (std::nothrow) GpGraphics;
    if (!*graphics)
        return Gdiplus::OutOfMemory;
    DibSurface surface{};
    // When the context yields no surface, the target keeps its null pixels and the call still
    // answers Ok, with a graphics that draws nothing.
    if (GetDCSurface(dc, &surface))
        (*graphics)->target = {surface.bits, surface.width, surface.height, surface.stride};
    return Gdiplus::Ok;
}
