// One effect slot: the 64-byte parameter block of an insert or master effect
// inside a program, combination or multi record. The slot's parameter table
// (which is also the layout of the effect's edit page) and its default block
// follow the slot's effect type, 0 ("No Effect") to 134. The owning sound
// section decides the type and tells the slot; the slot never writes it.
//
// On top of the framework the slot relabels the graphic EQ's bands by EQ type,
// narrows Auto Reverse's time range in multi recording mode, and keeps the
// read-only "Time Over?" indicators of the tempo-synchronised delays up to date.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "model/CSectionImplBaseT.h"

// Band labels of the graphic EQ: [EQ type 0..11][band 0..6].
extern const char* const GraphicEQBandLabels[12][7];

// Divisor of a whole note for the base-note list positions 0..9
// (1/32, 1/24, 1/16, 1/12, 1/8, 1/6, 1/4, 1/3, 1/2, 1/1).
extern const std::int8_t TempoNoteDivisors[10];

// 1 for a single-size effect (0..120), 2 for a double-size effect that takes
// the next insert slot too (121..134), 0 for a number that is no effect type.
int GetEffectSizeClass(std::int32_t type);

class CFXSectionImpl : public CSectionImplBaseT<CFXSectionImpl, W35807::ISection> {
public:
    static constexpr std::int32_t kMaxEffectType = 134;
    static constexpr std::uint32_t kBlockSize = 64;

    // Binds the slot to its block inside the owner's record; the block stays the
    // same for the life of the slot. Parameter n of the effect becomes id
    // idBase + n and is transmitted with the owner's mode code.
    void Init(IHostProxy* host, std::int32_t effectType, std::int32_t modeCode, std::int32_t idBase,
              std::uint8_t* block);

    // Rebinds table and default block to another type (above 134, negative
    // numbers too, counts as 134). The block is untouched and nothing is posted:
    // this is what a whole record that arrived with its own bytes needs.
    void SetEffectType(std::int32_t type);

    // The type the slot is bound to.
    std::int32_t GetEffectType() const { return Bound().kind; }

    // A type change made on screen or received from the instrument: the block
    // takes the type's default bytes, the slot rebinds, and notification 1 tells
    // every page to read the rows again. Nothing of the block is transmitted: the
    // instrument resets the effect's parameters itself when it gets the type.
    void ChangeEffectType(std::int32_t type);
    // The same with the type read by readType (the owner's type byte), read
    // and applied as one step under the slot's own lock: of two changes at
    // once (one made on screen, one reported by the instrument) the one that
    // runs last binds the type the byte holds then, so binding and byte never
    // disagree. The notification follows outside the lock.
    void ChangeEffectTypeFrom(const std::function<std::int32_t()>& readType);

    // Notification 1; the delays whose indicators depend on the whole block
    // (types 99 and 100) recompute them. The mode change is not used.
    void Refresh(const ModeChange* change) override;

    // Notification 3 for the id, then what depends on it in the current type.
    void OnValueChanged(std::int32_t id, std::int32_t origin) override;

    // The framework's row, then the type's changes: band labels, the Reverse
    // Time range, read-only indicators. False only for an index out of range.
    virtual bool AdjustParamInfo(std::int32_t index, ParamInfo& out);

    // Recomputes the "Time Over?" indicators of types 99 to 104 from tempo, base
    // note and times; written past the read-only check, notified, never sent.
    // Runs on the thread of the write that triggered it.
    virtual void CheckDelayTimeLimits();

    // Notification 2 for the id.
    virtual void NotifyParam(std::int32_t id);

    bool FillParamInfo(std::int32_t index, ParamInfo& out) override {
        return AdjustParamInfo(index, out);
    }

private:
    static std::int32_t ClampType(std::int32_t type);
    void BindType(std::int32_t type);
    // The type's default bytes into the block, then the binding.
    void ApplyType(std::int32_t type);

    // Taken before the memory image lock and the binding lock, never while a
    // notification is posted.
    std::mutex m_typeChangeLock;
};
