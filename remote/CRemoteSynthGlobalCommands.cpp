// The commands of the global and favorite pages: scale copies and the
// controller reset on the global block, drum kit and arpeggio pattern
// transfers and edits, and favorite transfers. Edits change the model first
// and then send the kit or pattern; a failed send leaves the model changed
// and skips the section's notification.
#include <cstring>

#include "midi/TransferScope.h"
#include "model/GMDrumKits.h"
#include "remote/ArpPatternEdits.h"
#include "remote/CommandExecutor.h"
#include "remote/DrumKitEdits.h"
#include "remote/GlobalEditTables.h"
#include "remote/PatternKitLayout.h"
#include "remote/ScaleEdits.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

// What the instrument answers for its own preset patterns ("Preset data.").
constexpr RemoteResult kPresetData = 0xC0000041u;
// The arpeggio pattern section's parameter of the length in steps.
constexpr std::int32_t kPatternLengthId = 3;

// The index is not checked here. A negative one would wrap to a huge unsigned offset, so callers
// handle "all kits" and the upper limit before they ask.
std::uint32_t KitOffset(std::int32_t kit) {
    return kDrumKitsOffset + static_cast<std::uint32_t>(kit) * kDrumKitSize;
}

// A user pattern (5 to 1032) in the image; the presets are not there.
std::uint32_t PatternOffset(std::int32_t pattern) {
    // User patterns are stored from the first user number on: pattern 5 lies at offset 0 of the
    // area, pattern 7 two records in. A preset number would wrap below the area, so callers test
    // IsUserArpPattern first.
    return kArpPatternsOffset +
           static_cast<std::uint32_t>(pattern - ArpPatternLayout::kFirstUserPattern) *
               kArpPatternSize;
}

} // namespace

// ---- commands 32 and 33: global block ---------------------------------------------------------

bool CommandExecutor::CopyScale(std::int32_t type, std::int32_t key, std::int32_t target) {
    // The edit runs on a copy of the global block, so a refused copy leaves the image as it was.
    Bytes global = Read(kGlobalOffset, kGlobalSize);
    if (RemoteEdit::CopyScale(RemoteEdit::ByteSpan{global.data(), global.size()}, type, key,
                              target) == RemoteEdit::EditOutcome::Refused)
        return false;
    // Only the scales changed; the block reaches the instrument with the
    // global transmit.
    Write(kGlobalOffset + GlobalEditLayout::kUserScalesOffset,
          global.data() + GlobalEditLayout::kUserScalesOffset,
          GlobalEditLayout::kScalesEnd - GlobalEditLayout::kUserScalesOffset);
    // The bytes were written past the section, so it has to read them again.
    s.m_global.Refresh(nullptr);
    return true;
}

// Unlike CopyScale this goes through the section, one SetValue per table entry. p1 is handed to
// ControllerAssignResetValue, which works out the value for entry n.
bool CommandExecutor::ResetControllerAssignments(std::int32_t p1) {
    for (std::int32_t n = 0; n < RemoteEdit::kControllerAssignCount; ++n)
        s.m_global.SetValue(static_cast<std::int32_t>(RemoteEdit::kControllerAssignResets[n].id),
                            RemoteEdit::ControllerAssignResetValue(n, p1));
    s.m_global.Refresh(nullptr);
    return true;
}

// ---- commands 34 to 39: drum kits ---------------------------------------------------------------

bool CommandExecutor::TransmitDrumKits(std::int32_t kit, bool write, bool separateWriteRequest,
                                       RemoteResult* out) {
    // A kit number past the end fails before anything is sent and leaves out untouched. A negative
    // number means all kits.
    if (kit >= static_cast<std::int32_t>(kDrumKitCount))
        return false;
    RemoteResult r;
    if (kit < 0) {
        const Bytes kits = Read(kDrumKitsOffset, kDrumKitsSize);
        r = link.SendDrumKitDump(-1, -1, kits.data(), kDrumKitsSize, write);
    } else {
        const Bytes one = Read(KitOffset(kit), kDrumKitSize);
        r = link.SendDrumKitDump(-1, kit, one.data(), kDrumKitSize, write);
    }
    // The write request follows only a dump that succeeded. Its result then replaces the dump's,
    // so out and the return value report the last step taken.
    if (separateWriteRequest && Ok(r))
        r = link.WriteRequest04();
    if (out)
        *out = r;
    return Ok(r);
}

bool CommandExecutor::ReceiveDrumKits(std::int32_t kit, RemoteResult* out) {
    if (kit >= static_cast<std::int32_t>(kDrumKitCount))
        return false;
    RemoteResult r;
    if (kit < 0) {
        // The scope lasts to the end of this branch and so covers both the caption and the
        // request. A single kit is requested without one.
        TransferScope scope(&link, link.BeginTransfer());
        Caption("All Drumkit Receiving...", "DRUMKIT");
        r = link.RequestDrumKitDump(-1, -1);
    } else {
        r = link.RequestDrumKitDump(-1, kit);
    }
    if (out)
        *out = r;
    return Ok(r);
}

// Command 37 copies a whole kit onto the current one, 38 copies keys within it, and any other
// number swaps keys. All three change a local copy, which then goes to the image and the link.
bool CommandExecutor::EditDrumKit(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                  std::int32_t p3) {
    using namespace RemoteEdit;
    const std::int32_t current = s.m_drumKits.GetCurrentIndex();
    std::int32_t bank = 0, index = 0;
    // This has to pass before KitOffset is used, because that does not check the index. The bank
    // and index it fills in address the dump sent at the end.
    if (!KitDumpAddress(current, &bank, &index))
        return false;
    Bytes kit = Read(KitOffset(current), kDrumKitSize);
    // The span covers the local bytes, so the edit functions work in place without touching the
    // image.
    const ByteSpan target{kit.data(), kit.size()};
    EditOutcome outcome = EditOutcome::Refused;
    if (command == 37) {
        if (!IsKitCopySource(p1))
            return false;
        Bytes source;
        if (p1 < static_cast<std::int32_t>(kDrumKitCount)) {
            source = Read(KitOffset(p1), kDrumKitSize);
        } else {
            // Source numbers run on from the stored kits into the GM kits: p1 = kDrumKitCount + 2
            // is the third GM kit, two kit sizes into the table.
            const std::uint8_t* gm =
                GetGMDrumKits() + static_cast<std::uint32_t>(p1 - kDrumKitCount) * kGMDrumKitSize;
            source.assign(gm, gm + kGMDrumKitSize);
        }
        outcome = CopyDrumKit(target, ConstByteSpan(source.data(), source.size()));
    } else if (command == 38) {
        outcome = CopyDrumKeys(target, p1, p2, p3);
    } else {
        outcome = SwapDrumKeys(target, p1, p2);
    }
    if (outcome == EditOutcome::Refused)
        return false;
    // An edit that changes nothing counts as success, but skips the write, the dump and the
    // notification.
    if (outcome == EditOutcome::Unchanged)
        return true;
    Write(KitOffset(current), kit.data(), kDrumKitSize);
    // The last argument is the write flag that TransmitDrumKits takes from its caller; an edit
    // sends false.
    if (!Ok(link.SendDrumKitDump(bank, index, kit.data(), kDrumKitSize, false)))
        return false;
    s.m_drumKits.NotifyChanged();
    return true;
}

// ---- commands 40 to 48: arpeggio patterns -------------------------------------------------------

bool CommandExecutor::TransmitArpPatterns(std::int32_t pattern, bool reportAll, RemoteResult* out) {
    using namespace RemoteEdit;
    // With out given, -1 sends all patterns, 3 is a preset and stores kPresetData, and 1033 fails
    // here with out untouched.
    if (pattern > ArpPatternLayout::kLastUserPattern)
        return false;
    if (pattern >= 0 && !IsUserArpPattern(pattern)) {
        if (out)
            *out = kPresetData;
        return false;
    }
    RemoteResult r;
    if (pattern < 0) {
        const Bytes all = Read(kArpPatternsOffset, kArpPatternsSize);
        r = link.SendDump(-1, all.data(), kArpPatternsSize, true);
        // Without reportAll the result of the full dump reaches the caller only as the return
        // value; out is not written.
        if (!reportAll)
            return Ok(r);
    } else {
        const Bytes one = Read(PatternOffset(pattern), kArpPatternSize);
        // The link counts user patterns from 0, so pattern 5 is sent as 0 and pattern 1032 as
        // 1027.
        r = link.SendDump(pattern - ArpPatternLayout::kFirstUserPattern, one.data(),
                          kArpPatternSize, true);
    }
    if (out)
        *out = r;
    return Ok(r);
}

bool CommandExecutor::ReceiveArpPatterns(std::int32_t pattern, RemoteResult* out) {
    using namespace RemoteEdit;
    if (pattern > ArpPatternLayout::kLastUserPattern)
        return false;
    RemoteResult r;
    if (pattern < 0) {
        TransferScope scope(&link, link.BeginTransfer());
        Caption("All Arpeggio Pattern Receiving...", "ARP Pattern");
        r = link.RequestArpPatternDump(-1);
    } else if (IsUserArpPattern(pattern)) {
        r = link.RequestArpPatternDump(pattern - ArpPatternLayout::kFirstUserPattern);
    } else {
        // A preset is not requested from the link; the fixed code stands in as the result and is
        // reported through out like any other.
        r = kPresetData;
    }
    if (out)
        *out = r;
    return Ok(r);
}

bool CommandExecutor::EditArpPattern(std::int32_t command, std::int32_t p1, std::int32_t p2,
                                     std::int32_t p3) {
    using namespace RemoteEdit;
    // Delete and insert name their pattern; the other edits work on the
    // current one.
    const bool named = command == 46 || command == 47;
    // From here on pattern is the one that gets changed, written and sent, whether p1 named it or
    // the section did.
    const std::int32_t pattern = named ? p1 : s.m_arpPatterns.GetCurrentIndex();
    if (!IsUserArpPattern(pattern))
        return false;
    // The source of a copy is read from the image as well, so a preset cannot serve as one.
    if (command == 43 && !IsUserArpPattern(p1))
        return false;
    // A rotation turns the pattern's first length steps.
    const std::int32_t length = command == 48 ? s.m_arpPatterns.GetValue(kPatternLengthId) : 0;
    Bytes data = Read(PatternOffset(pattern), kArpPatternSize);
    const ByteSpan target{data.data(), data.size()};
    EditOutcome outcome = EditOutcome::Refused;
    switch (command) {
    // Source and target are separate copies, so copying a pattern onto itself does not make the
    // two spans overlap.
    case 43: {
        const Bytes source = Read(PatternOffset(p1), kArpPatternSize);
        outcome = CopyArpPattern(target, ConstByteSpan(source.data(), source.size()), p1, pattern);
        break;
    }
    case 44:
        outcome = InitArpSteps(target, p1 != 0);
        break;
    case 45:
        outcome = CopyArpSteps(target, p1, p2, p3);
        break;
    case 46:
        // p1 chose the pattern only; the step is the section's current step.
        outcome = DeleteArpStep(target, s.m_arpPatterns.GetCurrentStep());
        break;
    case 47:
        outcome = InsertArpStep(target, s.m_arpPatterns.GetCurrentStep());
        break;
    // Every number not listed above ends here as a rotation. Only 48 has its length read; another
    // number would pass 0.
    default:
        outcome = RotateArpSteps(target, p1 != 0, length);
        break;
    }
    // Only a refusal stops here. Unlike in EditDrumKit, an unchanged pattern is still written and
    // sent.
    if (outcome == EditOutcome::Refused)
        return false;
    Write(PatternOffset(pattern), data.data(), kArpPatternSize);
    if (!Ok(link.SendDump(pattern - ArpPatternLayout::kFirstUserPattern, data.data(),
                          kArpPatternSize, false)))
        return false;
    s.m_arpPatterns.SyncCurrentPattern();
    return true;
}

// ---- commands 49 and 50: favorites --------------------------------------------------------------

bool CommandExecutor::TransmitFavorites(std::int32_t favorite, bool write, RemoteResult* out) {
    // The same rules as for kits: too high a number fails with out untouched, and a negative one
    // means all favorites.
    if (favorite >= static_cast<std::int32_t>(kFavoriteCount))
        return false;
    RemoteResult r;
    if (favorite < 0) {
        const Bytes all = Read(kFavoritesOffset, kFavoritesSize);
        r = link.SendFavoritesDump(-1, all.data(), kFavoritesSize, write);
    } else {
        // Favorites lie back to back, so favorite 3 starts three record sizes into the area.
        const Bytes one = Read(
            kFavoritesOffset + static_cast<std::uint32_t>(favorite) * kFavoriteSize, kFavoriteSize);
        r = link.SendFavoritesDump(favorite, one.data(), kFavoriteSize, write);
    }
    if (out)
        *out = r;
    return Ok(r);
}

bool CommandExecutor::ReceiveFavorites(std::int32_t favorite, RemoteResult* out) {
    if (favorite >= static_cast<std::int32_t>(kFavoriteCount))
        return false;
    RemoteResult r;
    if (favorite < 0) {
        // As with the kits, only the request for all favorites runs inside a transfer scope with a
        // caption.
        TransferScope scope(&link, link.BeginTransfer());
        Caption("All Favorites Receiving...", "FAVORITES");
        r = link.RequestFavoritesDump(-1);
    } else {
        r = link.RequestFavoritesDump(favorite);
    }
    if (out)
        *out = r;
    return Ok(r);
}

} // namespace W35807
