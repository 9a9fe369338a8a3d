/*
 * Formats channel texts against one process-wide global channel, so a change shows in the next
 * text built by every converter of this class.
 */
#include "model/CStringConverterEnumCombiMIDICh.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<int> g_globalChannel{0};
constexpr int kGlobalChannelPosition = 16;
} // namespace

void CStringConverterEnumCombiMIDICh::SetGlobalChannel(int channel) {
    g_globalChannel.store(channel & 0x0F);
}

int CStringConverterEnumCombiMIDICh::GetGlobalChannel() {
    return g_globalChannel.load();
}

std::string CStringConverterEnumCombiMIDICh::ItemText(int position) const {
    if (position == kGlobalChannelPosition)
        return MakeDisplayString("Global Channel", m_source);
    char text[16];
    // Positions count from 0, shown channels from 1: global channel 2 makes position 2 read "3G".
    std::snprintf(text, sizeof text, position == GetGlobalChannel() ? "%dG" : "%d", position + 1);
    return MakeDisplayString(text, nullptr);
}
