/*
 * Converts knob values to angles and builds the arcs and pies that show them. KnobMeterAngle does
 * the mapping, the arc functions pick two angles from it, and KnobWidenArc enforces the least
 * width. On a false return the output arcs are left untouched.
 */
#include "controls/EditorKnobArc.h"

#include <algorithm>

float KnobMeterAngle(const KnobMeterGeometry& g, std::int64_t value) {
    // Widened before subtracting, so extreme int limits cannot overflow. Values are not clamped:
    // maximum + 1 lands one step past the end.
    const std::int64_t range = static_cast<std::int64_t>(g.maximum) - g.minimum;
    if (range == 0)
        return g.start;
    const auto offset = static_cast<float>(value - g.minimum);
    return offset * (g.end - g.start) / static_cast<float>(range) + g.start;
}

KnobArc KnobWidenArc(KnobArc arc, float halfWidth) {
    // With a half-width of 0.1, an arc from 1.0 to 0.9 becomes 1.05 to 0.85. A reversed arc has a
    // negative width and is put in order here too.
    if (arc.from - arc.to < 2.0f * halfWidth) {
        const float middle = (arc.from + arc.to) / 2.0f;
        arc.from = middle + halfWidth;
        arc.to = middle - halfWidth;
    }
    return arc;
}

bool PageKnobLitArc(const KnobMeterGeometry& g, int origin, int value, KnobArc* arc) {
    if (g.maximum == g.minimum)
        return false;
    KnobArc lit;
    // A value equal to the origin takes the other branch and lights its own step.
    if (value < origin) {
        lit.from = KnobMeterAngle(g, value);
        lit.to = KnobMeterAngle(g, origin);
    } else {
        lit.from = KnobMeterAngle(g, origin);
        lit.to = KnobMeterAngle(g, std::int64_t{value} + 1);
    }
    *arc = KnobWidenArc(lit, g.markerHalfWidth);
    return true;
}

bool EditorKnobValueArc(const KnobMeterGeometry& g, int origin, int value, KnobArc* arc) {
    if (g.maximum == g.minimum)
        return false;
    KnobArc lit;
    // Angles fall as values rise, so the smaller value gives the from end.
    lit.from = KnobMeterAngle(g, std::min(value, origin));
    lit.to = KnobMeterAngle(g, std::max(value, origin));
    *arc = KnobWidenArc(lit, g.markerHalfWidth);
    return true;
}

void KnobMaskPies(const KnobMeterGeometry& g, const KnobArc& arc, KnobPie pies[2]) {
    pies[0].start = g.start;
    pies[0].sweep = g.start - arc.from;
    pies[1].start = arc.to;
    pies[1].sweep = arc.to - g.end;
}

bool EditorKnobReferenceArc(const KnobMeterGeometry& g, int origin, int reference, int value,
                            KnobPie* arc, KnobPie* mark) {
    if (value == reference || static_cast<std::int64_t>(g.maximum) - g.minimum <= 0)
        return false;
    const float hw = g.markerHalfWidth;
    const float ref = KnobMeterAngle(g, reference);
    const float refNext = KnobMeterAngle(g, std::int64_t{reference} + 1);
    KnobArc pq;
    if (reference < value) {
        pq.from = ref + hw;
        pq.to = origin < value ? KnobMeterAngle(g, std::int64_t{value} + 1) - hw
                               : KnobMeterAngle(g, value) + hw;
    } else {
        pq.from = origin < value ? KnobMeterAngle(g, value) - hw : KnobMeterAngle(g, value) + hw;
        pq.to = refNext - hw;
    }
    pq = KnobWidenArc(pq, hw);
    arc->start = pq.from;
    arc->sweep = pq.from - pq.to;
    mark->start = ref + hw;
    // One value step plus two half-widths: a step of 0.05 and a half-width of 0.1 give 0.25.
    mark->sweep = (ref + hw) - (refNext - hw);
    return true;
}
