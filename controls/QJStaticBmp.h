// A plain image: a part of a skin image shown in the control's rectangle,
// under a half-transparent white veil while disabled. Hiding it leaves its
// picture in the layer (the container images of layout-built pages).
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QJStaticBmpParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    CHfcBmp* image = nullptr;
    std::int32_t srcX = 0; // where the shown part starts in the image
    std::int32_t srcY = 0;
};

class QJStaticBmp : public CHfcControl {
public:
    static constexpr std::uint32_t kVeilColour = 0x80FFFFFFu;

    QJStaticBmp();
    ~QJStaticBmp() override;

    // The image part, without clearing first; the veil over it while disabled.
    void Draw(CHfcDrawContext* context) override;
    // The image part again: a hidden image keeps its picture.
    void DrawHidden(CHfcDrawContext* context) override;

    // False for a null record.
    bool Setup(const QJStaticBmpParam* param, int id, int tag);

    CHfcBmp* GetImage() const { return m_image; }
    std::uint32_t GetVeilColour() const { return m_veilColour; }
    void SetVeilColour(std::uint32_t argb) { m_veilColour = argb; }

private:
    void DrawImage(CHfcDrawContext* context);

    CHfcBmp* m_image = nullptr;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_srcX = 0;
    std::int32_t m_srcY = 0;
    std::uint32_t m_veilColour = kVeilColour;
};
