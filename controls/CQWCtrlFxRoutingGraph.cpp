#include "controls/CQWCtrlFxRoutingGraph.h"

#include <cstring>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"
#include "model/CFXSectionImpl.h"

namespace {

constexpr int kEffects = CQWCtrlFxRoutingGraph::kEffectCount;
constexpr int kDoubleSize = 2;
constexpr float kPenWidth = 1.0f;

// Source rows of the 4 x 4 cells of an arrow strip.
constexpr int kArrowHeadRow = 0;
constexpr int kChainHeadRow = 4;
constexpr int kJunctionRow = 12;
constexpr int kBusCells = 8;

// Geometry of the effect rows, relative to the graph's top-left corner and to
// its width W at setup.
constexpr int kRowPitch = 18;
constexpr int kRowInputOffset = 7;   // the row's input line
constexpr int kRowOutputOffset = 13; // the effect's output line
constexpr int kInputEnd = 321;       // input lines end at W - 321
constexpr int kOutputStart = 120;    // output lines start at W - 120
constexpr int kOutputEnd = 18;       // and end at W - 18
constexpr int kBusCellX = 17;        // bus cells at W - 17
constexpr int kChainColumn = 70;     // chain of row L turns at W - 70 - 10 L
constexpr int kChainColumnStep = 10;
constexpr int kColumnPitch = 19; // timbre G's column at 19 G + 7
constexpr int kColumnOffset = 7;
constexpr int kDrumTrackColumn = 56;
constexpr int kStepSeqColumn = 108;
// Parts of the background repainted: the left part up to W - 320 and the
// right part from W - 120; the band between holds the page's effect boxes.
constexpr int kBackgroundLeftCut = 320;
constexpr int kBackgroundRight = 120;

CHfcBmp* SharedImage(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

// The four 4 x 4 cells of an arrow strip are its width by a quarter of its
// height.
void DrawCell(CHfcDrawContext* context, CHfcBmp* strip, int x, int y, int row) {
    if (strip)
        context->DrawBmp(x, y, strip->Width(), strip->Height() / 4, strip, 0, row);
}

void Line(CHfcDrawContext* context, int x0, int y0, int x1, int y1) {
    context->MoveTo(x0, y0);
    context->LineTo(x1, y1);
}

// Per-row flags one drawing pass builds up.
struct RowFlags {
    bool inputDrawn[kEffects] = {};
    bool fedByTimbre[kEffects] = {};
    bool fedByDrumTrack[kEffects] = {};
    bool fedByStepSeq[kEffects] = {};
};

// One kind of source: its lines' image and colour, and the flags it sets.
struct SourceStyle {
    CHfcBmp* image;
    std::uint32_t colour;
    bool* fed;
};

} // namespace

CQWCtrlFxRoutingGraph::CQWCtrlFxRoutingGraph() = default;

CQWCtrlFxRoutingGraph::~CQWCtrlFxRoutingGraph() {
    FreeSlots();
}

void CQWCtrlFxRoutingGraph::FreeSlots() {
    delete[] m_slots;
    m_slots = nullptr;
}

bool CQWCtrlFxRoutingGraph::Setup(const QWCtrlFxRoutingGraphParam* param, int id, int tag) {
    if (!param || param->width <= 0 || param->height <= 0)
        return false;
    m_param = *param;
    Create(param->x, param->y, param->width, param->height, id);
    FreeSlots();
    m_slots = new FxRoutingSlot[kSlotCount];
    for (int k = 0; k < kSlotCount; ++k) {
        m_slots[k].index = k;
        m_slots[k].chainTo = k + 2;
    }
    m_width = m_rect.Width();
    SetTag(tag);
    SetDirty(true);
    Enable(false);
    return true;
}

void CQWCtrlFxRoutingGraph::SetSlot(int index, const FxRoutingSlot& slot, bool redraw) {
    if (!m_slots || index < 0 || index >= kSlotCount)
        return;
    FxRoutingSlot& s = m_slots[index];
    s.effectType = slot.effectType;
    s.extra1 = slot.extra1;
    s.chainTo = slot.chainTo;
    s.chainOn = slot.chainOn;
    s.outputBus = slot.outputBus;
    s.extra2 = slot.extra2;
    s.extra3 = slot.extra3;
    s.sourceKind = slot.sourceKind;
    s.busSelect = slot.busSelect;
    std::memcpy(s.kitIfx, slot.kitIfx, sizeof s.kitIfx);
    m_slots[0].programMarker = slot.programMarker;
    m_slots[0].drumTrackBus = slot.drumTrackBus;
    m_slots[0].stepSeqBus = slot.stepSeqBus;
    if (redraw)
        SetDirty(true);
}

bool CQWCtrlFxRoutingGraph::GetSlot(FxRoutingSlot* out, int index) const {
    if (!out || !m_slots || index < 0 || index >= kSlotCount)
        return false;
    *out = m_slots[index];
    out->index = index;
    out->programMarker = m_slots[0].programMarker;
    out->drumTrackBus = m_slots[0].drumTrackBus;
    out->stepSeqBus = m_slots[0].stepSeqBus;
    return true;
}

void CQWCtrlFxRoutingGraph::SetData(void* slot, bool redraw) {
    if (!slot)
        return;
    const auto* record = static_cast<const FxRoutingSlot*>(slot);
    SetSlot(record->index, *record, redraw);
}

void CQWCtrlFxRoutingGraph::Destroy() {
    FreeSlots();
    m_param = QWCtrlFxRoutingGraphParam{};
    m_created = false;
    CHfcControl::Destroy();
}

void CQWCtrlFxRoutingGraph::Draw(CHfcDrawContext* context) {
    if (!context || !IsVisible())
        return;
    const int left = m_rect.left, top = m_rect.top;
    const int w = m_rect.Width(), h = m_rect.Height();
    if (CHfcBmp* bg = m_param.background) {
        context->DrawBmp(left, top, w - kBackgroundLeftCut, h, bg, m_param.bgX, m_param.bgY);
        context->DrawBmp(left + w - kBackgroundRight, top, kBackgroundRight, h, bg,
                         m_param.bgX + w - kBackgroundRight, m_param.bgY);
    }
    DrawRouting(context);
    if (!IsEnabled()) {
        context->SetBrushColor(m_veilColor);
        context->FillRect(left, top, w, h);
    }
}

void CQWCtrlFxRoutingGraph::DrawHidden(CHfcDrawContext* context) {
    if (context && m_param.background)
        context->DrawBmp(m_rect.left, m_rect.top, m_param.width, m_param.height, m_param.background,
                         m_param.bgX, m_param.bgY);
}

void CQWCtrlFxRoutingGraph::DrawRouting(CHfcDrawContext* context) {
    if (!context || !m_slots)
        return;
    const int X = m_rect.left, Y = m_rect.top, W = m_width;
    const FxRoutingSlot* slots = m_slots;
    const bool programLayout = slots[0].programMarker != -1;

    if (CHfcBmp* strip = m_param.sourceStrip)
        context->DrawBmp(X + m_param.sourceOffsetX, kSourceStripY, strip->Width(), strip->Height(),
                         strip, 0, 0);

    CHfcBmp* busStrip = SharedImage("FxBusSelect");
    CHfcBmp* arrowB = SharedImage("FxArrowB");
    CHfcBmp* arrowE = SharedImage("FxArrowE");
    CHfcBmp* arrowDrum = SharedImage("FxArrowDr");
    CHfcBmp* arrowStep = SharedImage("FxArrowStepSeq");
    // Every chain arrowhead and chain junction takes the size of the timbre
    // arrow's cells.
    if (!arrowB)
        return;
    const int wB = arrowB->Width(), qB = arrowB->Height() / 4;
    context->SetPenWidth(kPenWidth);
    RowFlags flags;

    auto isDoubleSize = [slots](int slot) {
        return GetEffectSizeClass(slots[slot].effectType) == kDoubleSize;
    };

    // One source: its column, the effect rows it feeds (t, entries outside
    // 0..4 feed nothing) and its style.
    auto drawSource = [&](int x, const int(&t)[kEffects], const SourceStyle& style) {
        int kind[kEffects] = {};
        for (int m = 0; m < kEffects; ++m) {
            const int row = t[m];
            if (row < 0 || row >= kEffects)
                continue;
            // A row that the double-size effect before it covers is kind 2.
            kind[row] = row > 0 && isDoubleSize(row - 1) ? 2 : 1;
        }
        for (int j = 0; j < kEffects; ++j) {
            if (kind[j] == 0)
                continue;
            bool earlierPlain = false;
            for (int i = 0; i < j; ++i)
                earlierPlain = earlierPlain || kind[i] == 1;
            CHfcBmp* image = style.image;
            std::uint32_t colour = style.colour;
            if (kind[j] == 2 && !earlierPlain) {
                image = arrowE;
                colour = kCoveredColor;
            }
            const int wi = image ? image->Width() : 0;
            const int qi = image ? image->Height() / 4 : 0;
            const int y = Y + kRowPitch * j + kRowInputOffset;
            context->SetPenColor(colour);
            Line(context, x, kSourceLineY, x, y);
            if (!flags.inputDrawn[j]) {
                // A covered row's input stays grey, and is drawn again for
                // every source that feeds it.
                if (kind[j] == 2)
                    context->SetPenColor(kCoveredColor);
                Line(context, x, y, X + W - kInputEnd, y);
                context->SetPenColor(colour);
                DrawCell(context, image, X + W - kInputEnd - wi + 1, y - qi + 1, kArrowHeadRow);
                if (kind[j] == 1)
                    flags.inputDrawn[j] = true;
            }
            DrawCell(context, image, x + 1 - wi / 2, y - qi / 2 + 1, kJunctionRow);
            if (kind[j] == 1)
                style.fed[j] = true;
        }
    };

    // A kit-routed source (drum track, step sequencer, combination source):
    // bus 2-6 is IFX1-IFX5; bus 0 takes the effects the kit routing names.
    auto kitTargets = [](int(&t)[kEffects], int bus, const FxRoutingSlot& kit) {
        for (int& e : t)
            e = -1;
        t[0] = bus - 2;
        if (bus == 0)
            for (int m = 0; m < kEffects; ++m)
                if (kit.kitIfx[m] != -1)
                    t[m] = kit.kitIfx[m] - 1;
    };

    const SourceStyle timbre{arrowB, kTimbreColor, flags.fedByTimbre};
    if (programLayout) {
        int t[kEffects] = {-1, -1, -1, -1, -1};
        if (slots[0].sourceKind == 0) {
            t[0] = slots[0].busSelect - 1;
        } else {
            // A drum program: its kit feeds the effects that slot 0 names.
            m_slots[0].programMarker = 2;
            for (int m = 0; m < kEffects; ++m)
                if (slots[0].kitIfx[m] != -1)
                    t[m] = m;
        }
        drawSource(X + kColumnOffset, t, timbre);
        kitTargets(t, slots[0].drumTrackBus, slots[1]);
        drawSource(X + kDrumTrackColumn, t,
                   SourceStyle{arrowDrum, kDrumTrackColor, flags.fedByDrumTrack});
        kitTargets(t, slots[0].stepSeqBus, slots[2]);
        drawSource(X + kStepSeqColumn, t,
                   SourceStyle{arrowStep, kStepSeqColor, flags.fedByStepSeq});
    } else {
        for (int g = 0; g < kSlotCount; ++g) {
            int t[kEffects];
            kitTargets(t, slots[g].busSelect, slots[g]);
            drawSource(X + kColumnPitch * g + kColumnOffset, t, timbre);
        }
    }

    // grid[target row][starting row]: which chains reached which effect.
    bool grid[kEffects][kEffects] = {};
    const int hB = busStrip ? busStrip->Height() / kBusCells : 0;
    auto chainPass = [&](const bool(&fed)[kEffects], CHfcBmp* image, std::uint32_t colour) {
        for (int start = 0; start < kEffects; ++start) {
            if (!fed[start])
                continue;
            context->SetPenColor(colour);
            int L = start;
            // A chain only leads to a later effect, so a walk has at most
            // five steps; the bound keeps it finite whatever the slots say.
            for (int step = 0; step < kEffects; ++step) {
                const int y = Y + kRowPitch * L + kRowOutputOffset;
                const int P = m_slots[L].chainTo;
                // A chain to IFX1, to itself or backwards counts as no chain:
                // the effect sends its signal out itself.
                const bool forward = P - 1 > L && P <= kEffects + 1;
                if (m_slots[L].chainOn != 0 && forward && !isDoubleSize(P - 2)) {
                    const int xc = X + W - kChainColumn - kChainColumnStep * L;
                    const int y2 = Y + kRowPitch * P - 14;
                    context->MoveTo(X + W - kOutputStart, y);
                    context->LineTo(xc, y);
                    context->LineTo(xc, y2);
                    context->LineTo(X + W - kOutputStart, y2);
                    if (image)
                        context->DrawBmp(X + W - kOutputStart, y2 - qB + 1, wB, qB, image, 0,
                                         kChainHeadRow);
                    if (P - 1 >= kEffects)
                        break;
                    grid[P - 1][L] = true;
                    L = P - 1;
                    continue;
                }
                Line(context, X + W - kOutputStart, y, X + W - kOutputEnd, y);
                if (image)
                    context->DrawBmp(X + W - kOutputEnd - wB + 1, y - qB + 1, wB, qB, image, 0,
                                     kArrowHeadRow);
                if (busStrip)
                    context->DrawBmp(X + W - kBusCellX, y - hB / 2 - 1, busStrip->Width(), hB,
                                     busStrip, 0, hB * m_slots[L].outputBus);
                break;
            }
        }
    };
    chainPass(flags.fedByStepSeq, arrowStep, kStepSeqColor);
    chainPass(flags.fedByDrumTrack, arrowDrum, kDrumTrackColor);
    chainPass(flags.fedByTimbre, arrowB, kTimbreColor);

    // Where several chains meet one effect, every one after the first gets a
    // junction mark on its turning column.
    for (int r = 1; r < kEffects; ++r) {
        bool first = true;
        for (int i = 0; i < kEffects; ++i) {
            if (!grid[r][i])
                continue;
            if (!first)
                context->DrawBmp(X + W - kChainColumn - kChainColumnStep * i - wB / 2,
                                 Y + kRowPitch * r + 4 - qB / 2, wB, qB, arrowB, 0, kJunctionRow);
            first = false;
        }
    }
}
