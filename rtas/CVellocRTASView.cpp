/*
 * Keeps the shared link's view pointer in step with this object's life and passes the host's
 * redraw requests to the child window, each step under the link's UI lock.
 */
#include "CVellocRTASView.h"

#include <utility>

CVellocRTASView::CVellocRTASView(const Rect& rect, std::shared_ptr<EditorViewLink> link)
    : CCustomView(rect), m_link(std::move(link)) {
    if (m_link) {
        std::lock_guard<std::recursive_mutex> lock(m_link->uiLock);
        m_link->view = this;
    }
}

CVellocRTASView::~CVellocRTASView() {
    if (!m_link)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_link->uiLock);
    // Another view may have registered since; its pointer must stay.
    if (m_link->view == this)
        m_link->view = nullptr;
}

void CVellocRTASView::InvalidateRect(std::int16_t top, std::int16_t left, std::int16_t bottom,
                                     std::int16_t right) {
    if (!m_link)
        return;
    // The window pointer is tested under the lock, so it cannot be cleared between test and use.
    std::lock_guard<std::recursive_mutex> lock(m_link->uiLock);
    if (m_link->window)
        m_link->window->Redraw(left, top, right - left, bottom - top);
}
