/*
 * Keeps the knob mode in one atomic integer; relaxed order suffices because it guards no other
 * data.
 */
#include "hfc/HfcKnobMode.h"

#include <atomic>

namespace {
std::atomic<int> gKnobMode{kHfcKnobLinear};
} // namespace

int HfcGetKnobMode() {
    return gKnobMode.load(std::memory_order_relaxed);
}

void HfcSetKnobMode(int mode) {
    gKnobMode.store(mode, std::memory_order_relaxed);
}
