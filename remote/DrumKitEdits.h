// The drum kit commands' byte work: the kit copy (37), the key record copy
// (38) and swap (39), where a kit's dump goes, and the effect bus of a key.
#pragma once

#include <cstdint>

#include "remote/EditTypes.h"

// The effect bus (byte 61, bits 0-3) of key 0 to 127 of a kit record; 0 for
// any other key, a null record or one shorter than the key's record.
std::int32_t GetDrumKeyBus(const std::uint8_t* kit, std::size_t kitSize, std::int32_t key);

namespace RemoteEdit {

// A user kit's address in the instrument's kit banks: kits 0 to 31 are bank
// 0, kits 32 to 47 bank 1 from index 0. False for any other kit.
bool KitDumpAddress(std::int32_t kit, std::int32_t* bank, std::int32_t* index);

// The kits command 37 copies from: the user kits 0 to 47 of the image and the
// built-in GM kits 48 to 56 (GM kit kit - 48).
bool IsKitCopySource(std::int32_t kit);

// Command 37: the source kit's 8728 bytes over the target kit.
EditOutcome CopyDrumKit(ByteSpan target, ConstByteSpan source);

// Command 38: key records first to last over the records from target on.
// Keys 0 to 127, else refused; Unchanged when target is first or last is
// below first. A target below first copies upward; otherwise the keys copy
// from the last down and those whose destination would pass key 127 are
// skipped.
EditOutcome CopyDrumKeys(ByteSpan kit, std::int32_t first, std::int32_t last, std::int32_t target);

// Command 39: key records a and b change places; Unchanged for a = b.
EditOutcome SwapDrumKeys(ByteSpan kit, std::int32_t a, std::int32_t b);

} // namespace RemoteEdit
