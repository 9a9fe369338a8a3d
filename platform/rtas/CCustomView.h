// The view a process gives the host for its own user interface. The host
// owns it; the rectangle is the area the plug-in window shows.
#pragma once

#include <cstdint>

#include "RtasKitTypes.h"

class CCustomView {
public:
    explicit CCustomView(const Rect& rect);
    virtual ~CCustomView();

    void GetRect(Rect* rect) const;
    void SetRect(const Rect& rect);

    // The host marks a part of the view as to be redrawn.
    virtual void InvalidateRect(std::int16_t top, std::int16_t left, std::int16_t bottom,
                                std::int16_t right);

private:
    Rect m_rect;
};
