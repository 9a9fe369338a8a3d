/*
 * Holds the view's rectangle by value for reading and replacing; redraw requests do nothing in
 * this class.
 */
#include "CCustomView.h"

CCustomView::CCustomView(const Rect& rect) : m_rect(rect) {}
CCustomView::~CCustomView() = default;

void CCustomView::GetRect(Rect* rect) const {
    if (rect)
        *rect = m_rect;
}

void CCustomView::SetRect(const Rect& rect) {
    m_rect = rect;
}

void CCustomView::InvalidateRect(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
