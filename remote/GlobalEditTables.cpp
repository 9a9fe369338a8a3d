/*
 * Looks up the value a controller reset writes, with off standing in for entries outside the
 * table.
 */
#include "remote/GlobalEditTables.h"

namespace RemoteEdit {

// Global bytes 8, 10, 11 and 12.
const ControllerAssignReset kControllerAssignResets[kControllerAssignCount] = {
    {0x8000051D, 14},
    {0x8000051F, 22},
    {0x80000520, 23},
    {0x80000521, 24},
};

std::int32_t ControllerAssignResetValue(std::int32_t n, std::int32_t p1) {
    // The range test comes first so that a bad n never indexes the table.
    if (n < 0 || n >= kControllerAssignCount)
        return kControllerAssignOff;
    // With p1 = 5, entry 1 gives 22.
    return p1 == 0 ? kControllerAssignOff : kControllerAssignResets[n].defaultValue;
}

} // namespace RemoteEdit
