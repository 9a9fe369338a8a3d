#include "controls/CQWCtrlArpPat.h"

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "remote/ArpPatternEdits.h"
#include "remote/PatternKitLayout.h"

namespace {

static_assert(ArpPatGraphRecord::kPatternSize == ArpPatternLayout::kPatternSize);
static_assert(CQWCtrlArpPat::kStepCount == ArpPatternLayout::kStepCount);

// The pattern's mode byte: bit 4 draws frames instead of solid shapes.
constexpr int kModeByte = 24;
constexpr int kFrameBit = 4;
// Within a step: the gate, then the twelve tone switches as a 16-bit
// little-endian word (bit t = tone t).
constexpr int kGateByte = 1;
constexpr int kTonesByte = 4;

// Solid circle, frame circle, solid square, frame square; the second set
// for steps past the pattern's length.
constexpr const char* kShapeImages[2][4] = {
    {"Switch_ArpS_SolidCircle", "Switch_ArpS_FrameCircle", "Switch_ArpS_SolidSquare",
     "Switch_ArpS_FrameSquare"},
    {"Switch_ArpS_SolidCircle_D", "Switch_ArpS_FrameCircle_D", "Switch_ArpS_SolidSquare_D",
     "Switch_ArpS_FrameSquare_D"},
};

} // namespace

CQWCtrlArpPat::CQWCtrlArpPat() = default;

CQWCtrlArpPat::~CQWCtrlArpPat() {
    delete m_pattern;
}

bool CQWCtrlArpPat::Setup(const QWCtrlArpPatParam* param, int id, int tag) {
    if (!param)
        return false;
    m_param = *param;
    Create(param->x, param->y, param->width, param->height, id);
    delete m_pattern;
    // Number -1 and zero bytes: until the binder hands over a pattern the
    // grid shows unlit solid circles, never stale memory.
    m_pattern = new ArpPatGraphRecord();
    SetTag(tag);
    SetDirty(true);
    Enable(false);
    return true;
}

void CQWCtrlArpPat::SetPattern(const ArpPatGraphRecord* record, bool redraw) {
    if (!m_pattern || !record)
        return;
    *m_pattern = *record;
    if (redraw)
        SetDirty(true);
}

bool CQWCtrlArpPat::GetPatternNumber(std::int32_t* out) const {
    if (!m_pattern || !out)
        return false;
    *out = m_pattern->number;
    return true;
}

void CQWCtrlArpPat::SetData(void* record, bool redraw) {
    SetPattern(static_cast<const ArpPatGraphRecord*>(record), redraw);
}

void CQWCtrlArpPat::Destroy() {
    delete m_pattern;
    m_pattern = nullptr;
    m_created = false;
    m_param = QWCtrlArpPatParam{};
    CHfcControl::Destroy();
}

void CQWCtrlArpPat::Draw(CHfcDrawContext* context) {
    // A control that was never set up has nothing to show.
    if (!m_pattern)
        return;
    m_enabled = m_pattern->number >= kFirstUserPattern;
    if (!context || !IsVisible())
        return;
    if (CHfcBmp* label = m_param.labelImage)
        context->DrawBmp(m_rect.left, m_rect.top, label->Width(), label->Height(), label, 0, 0);
    DrawGrid(context);
}

void CQWCtrlArpPat::DrawGrid(CHfcDrawContext* context) {
    ImageCache* cache = GetImageCache();
    if (!context || !m_pattern || !cache)
        return;
    const int x0 =
        m_param.labelImage ? m_rect.left + m_param.labelImage->Width() + kLabelGap : m_rect.left;
    const int y0 = m_rect.top;
    CHfcBmp* images[2][4];
    for (int set = 0; set < 2; ++set)
        for (int shape = 0; shape < 4; ++shape)
            images[set][shape] = cache->GetImage(kShapeImages[set][shape]);

    // A preset's record carries no pattern bytes of the instrument's: it is
    // drawn as a blank pattern, like a control that has none yet.
    static const std::uint8_t kBlankPattern[ArpPatGraphRecord::kPatternSize] = {};
    const bool lit = m_pattern->number >= kFirstUserPattern;
    const std::uint8_t* bytes = lit ? m_pattern->bytes : kBlankPattern;
    const int frames = (bytes[kModeByte] >> kFrameBit) & 1;
    const int length = bytes[ArpPatternLayout::kLengthByte];
    for (int i = 0; i < kStepCount; ++i) {
        const std::uint8_t* step = GetArpStep(bytes, ArpPatGraphRecord::kPatternSize, i);
        const int shape = frames + (step[kGateByte] == kSquareGate ? 2 : 0);
        CHfcBmp* image = images[i < length ? 0 : 1][shape];
        if (!image)
            continue;
        const int w = image->Width(), h = image->Height() / 2;
        const unsigned tones = step[kTonesByte] | (step[kTonesByte + 1] << 8);
        // Row 0 at the top shows tone 11.
        for (int j = 0; j < kToneCount; ++j) {
            const int x = x0 + kStepPitch * i, y = y0 + kTonePitch * j;
            const int sy = lit && (tones >> (kToneCount - 1 - j)) & 1 ? h : 0;
            if (IsEnabled())
                context->DrawBmp(x, y, w, h, image, 0, sy);
            else
                context->DrawBmpAlpha(x, y, w, h, image, GetDisabledOpacity(), 0, sy);
        }
    }
}

void CQWCtrlArpPat::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.labelImage)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.labelImage,
                         m_param.bgX, m_param.bgY);
}
