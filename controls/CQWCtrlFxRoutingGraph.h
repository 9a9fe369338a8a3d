// The insert-effect routing diagram of the "IFX Routing" panes: which of the
// five insert effects each sound source feeds, which effects a double-size
// effect in the slot before them covers, how each effect chains on to a later
// one, and on which bus the signal leaves the last effect of a chain.
//
// Two layouts share the control: the program layout (the program, the drum
// track and the step sequencer as sources) and the combination layout (the
// sixteen timbres or tracks). The page's binder keeps the sixteen routing
// slots in step with the instrument; the graph only draws them and never
// answers the mouse or the keyboard.
#pragma once

#include <cstdint>

#include "hfc/CHfcControl.h"

class CHfcBmp;

struct QWCtrlFxRoutingGraphParam {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 250;
    std::int32_t height = 100;
    // The page background repainted under the graph (may be null).
    CHfcBmp* background = nullptr;
    // The source labels: "FxSrc_Prog" in the program layout, "FxSrc" in the
    // combination layout.
    CHfcBmp* sourceStrip = nullptr;
    // Where the graph's top-left corner lies in the background.
    std::int32_t bgX = 0;
    std::int32_t bgY = 0;
    // The strip's offset from the graph's left edge.
    std::int32_t sourceOffsetX = 0;
};

// One routing slot. Slot k holds source k's routing and, for k = 0 to 4, the
// data of insert effect IFX(k + 1); slot 0 alone holds the last three fields,
// which describe the whole layout.
struct FxRoutingSlot {
    std::int32_t index = 0;
    std::int32_t extra1 = 0;
    // Slots 0-4: the effect type; a double-size type also takes the next place.
    std::int32_t effectType = 0;
    // Slots 0-4: non-zero when the effect chains on to effect chainTo (1-based).
    std::int32_t chainOn = 0;
    std::int32_t chainTo = 0;
    // Slots 0-4: the bus cell shown when the effect ends a chain.
    std::int32_t outputBus = 0;
    std::int32_t extra2 = 0;
    std::int32_t extra3 = 0;
    // Slot 0, program layout: 0 = the program feeds busSelect, else the
    // effects that kitIfx names.
    std::int32_t sourceKind = 0;
    // Combination layout: 0 = kit routing, 2-6 = IFX1-IFX5, others none.
    // Program layout: 1-5 = IFX1-IFX5, others none.
    std::int32_t busSelect = 0;
    // Kit routing: effect numbers (1-5) or -1. In slot 0 of the program
    // layout, entry m other than -1 means IFX(m + 1).
    std::int32_t kitIfx[5] = {-1, -1, -1, -1, -1};
    // Slot 0: -1 = combination layout, anything else = program layout.
    std::int32_t programMarker = -1;
    // Slot 0, program layout: the drum track's and the step sequencer's bus,
    // coded as a combination source's busSelect (0 = kit routing from slot 1
    // and slot 2 respectively).
    std::int32_t drumTrackBus = -1;
    std::int32_t stepSeqBus = -1;
};

class CQWCtrlFxRoutingGraph : public CHfcControl {
public:
    static constexpr int kSlotCount = 16;
    static constexpr int kEffectCount = 5;
    static constexpr std::uint32_t kVeilColor = 0x80FFFFFFu;
    static constexpr std::uint32_t kTimbreColor = 0xFF000386u;
    static constexpr std::uint32_t kDrumTrackColor = 0xFF9CE583u;
    static constexpr std::uint32_t kStepSeqColor = 0xFFBB03B0u;
    static constexpr std::uint32_t kCoveredColor = 0xFFAAAAAAu;
    // The fixed layer rows of the source strip and of the source lines' start.
    static constexpr int kSourceStripY = 115;
    static constexpr int kSourceLineY = 114;

    CQWCtrlFxRoutingGraph();
    ~CQWCtrlFxRoutingGraph() override;

    // False for a null record or a non-positive size. Creates the sixteen
    // slots in their initial state (every source unrouted, combination layout).
    bool Setup(const QWCtrlFxRoutingGraphParam* param, int id, int tag);
    // Stores a slot's fields at index (0-15) and the layout-wide fields into
    // slot 0; ignored without slots or for another index.
    void SetSlot(int index, const FxRoutingSlot& slot, bool redraw);
    // The slot at index with slot 0's layout-wide fields; false without slots
    // or for another index.
    bool GetSlot(FxRoutingSlot* out, int index) const;
    // SetSlot with the record's own index; `slot` is an FxRoutingSlot.
    void SetData(void* slot, bool redraw) override;

    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    void DrawHidden(CHfcDrawContext* context) override;
    void DrawRouting(CHfcDrawContext* context);

private:
    void FreeSlots();

    QWCtrlFxRoutingGraphParam m_param;
    FxRoutingSlot* m_slots = nullptr;
    // The width of the rectangle as Setup made it.
    std::int32_t m_width = 0;
    std::uint32_t m_veilColor = kVeilColor;
};
