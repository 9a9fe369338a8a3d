/*
 * Edits drum kit records held as flat bytes, where a key's record is found by multiplying its
 * number by a fixed record size. The edits check every key number and the span size before the
 * first write, so a refused call leaves the kit as it was. The outcome tells the caller whether
 * there is anything to send.
 */
#include "remote/DrumKitEdits.h"

#include <algorithm>
#include <cstring>

#include "remote/PatternKitLayout.h"

using namespace DrumKitLayout;

namespace {

std::uint32_t KeyAt(std::int32_t key) {
    return kKeysOffset + kKeySize * static_cast<std::uint32_t>(key);
}

bool ValidKey(std::int32_t key) {
    return key >= 0 && key < kKeyCount;
}

} // namespace

std::int32_t GetDrumKeyBus(const std::uint8_t* kit, std::size_t kitSize, std::int32_t key) {
    // The key is tested before KeyAt runs, since its cast would turn a negative key into a huge
    // offset.
    if (!kit || !ValidKey(key) || kitSize <= KeyAt(key) + kKeyBusByte)
        return 0;
    return kit[KeyAt(key) + kKeyBusByte] & 0x0F;
}

namespace RemoteEdit {

bool KitDumpAddress(std::int32_t kit, std::int32_t* bank, std::int32_t* index) {
    if (kit < 0 || kit >= kUserKitCount)
        return false;
    const bool second = kit >= kBank1FirstKit;
    if (bank)
        *bank = second ? 1 : 0;
    if (index)
        *index = second ? kit - kBank1FirstKit : kit;
    return true;
}

bool IsKitCopySource(std::int32_t kit) {
    return kit >= 0 && kit <= kLastSourceKit;
}

EditOutcome CopyDrumKit(ByteSpan target, ConstByteSpan source) {
    if (!Holds(target, kKitSize) || !Holds(source, kKitSize))
        return EditOutcome::Refused;
    // memmove allows source and target to be the same kit or to overlap.
    std::memmove(target.data, source.data, kKitSize);
    return EditOutcome::Changed;
}

EditOutcome CopyDrumKeys(ByteSpan kit, std::int32_t first, std::int32_t last, std::int32_t target) {
    if (!ValidKey(first) || !ValidKey(last) || !ValidKey(target) || !Holds(kit, kKitSize))
        return EditOutcome::Refused;
    if (target == first || last < first)
        return EditOutcome::Unchanged;
    // The two ranges may overlap, so the direction keeps a record from being overwritten before it
    // is read. Keys 10 to 12 onto 11 copy 12 to 13, then 11 to 12, then 10 to 11.
    if (target < first) {
        for (std::int32_t i = 0; i <= last - first; ++i)
            std::memcpy(kit.data + KeyAt(target + i), kit.data + KeyAt(first + i), kKeySize);
    } else {
        for (std::int32_t k = last; k >= first; --k) {
            const std::int32_t to = target + (k - first);
            // With first 120, last 127 and target 125, keys 123 to 127 would land on 128 to 132
            // and are skipped, while 120 to 122 are copied.
            if (to < kKeyCount)
                std::memcpy(kit.data + KeyAt(to), kit.data + KeyAt(k), kKeySize);
        }
    }
    return EditOutcome::Changed;
}

EditOutcome SwapDrumKeys(ByteSpan kit, std::int32_t a, std::int32_t b) {
    if (!ValidKey(a) || !ValidKey(b) || !Holds(kit, kKitSize))
        return EditOutcome::Refused;
    if (a == b)
        return EditOutcome::Unchanged;
    std::uint8_t* keyA = kit.data + KeyAt(a);
    // swap_ranges needs separate ranges, which the a == b test above ensures.
    std::swap_ranges(keyA, keyA + kKeySize, kit.data + KeyAt(b));
    return EditOutcome::Changed;
}

} // namespace RemoteEdit
