/*
 * Shown and hidden painting share DrawImage, so the picture is the same in both cases; only Draw
 * adds the veil.
 */
#include "controls/QJStaticBmp.h"

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"

QJStaticBmp::QJStaticBmp() = default;
QJStaticBmp::~QJStaticBmp() = default;

bool QJStaticBmp::Setup(const QJStaticBmpParam* param, int id, int tag) {
    if (!param)
        return false;
    // A null image is accepted; the control then paints nothing except the veil while disabled.
    m_image = param->image;
    m_srcX = param->srcX;
    m_srcY = param->srcY;
    m_width = param->width;
    m_height = param->height;
    Create(param->x, param->y, m_width, m_height, id);
    m_tag = tag;
    SetDirty(true);
    m_enabled = true;
    return true;
}

void QJStaticBmp::DrawImage(CHfcDrawContext* context) {
    if (m_image)
        context->DrawBmp(m_rect, m_image, m_srcX, m_srcY);
}

void QJStaticBmp::Draw(CHfcDrawContext* context) {
    if (!context || !m_visible)
        return;
    DrawImage(context);
    if (!m_enabled) {
        // The veil goes on after the image, which it has to cover.
        context->SetBrushColor(m_veilColour);
        context->FillRect(m_rect);
    }
}

void QJStaticBmp::DrawHidden(CHfcDrawContext* context) {
    if (context)
        DrawImage(context);
}
