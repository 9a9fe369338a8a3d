/*
 * Holds one process-wide pointer to the hook table, stored with release and loaded with acquire.
 */
#include "datafiles/PcgHooks.h"

#include <atomic>

namespace {

std::atomic<const PcgHooks*> g_hooks{nullptr};

} // namespace

void SetPcgHooks(const PcgHooks* hooks) {
    g_hooks.store(hooks, std::memory_order_release);
}

const PcgHooks* GetPcgHooks() {
    return g_hooks.load(std::memory_order_acquire);
}
