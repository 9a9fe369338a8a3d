// What the combination and the multi share: the same 1980-byte record layout
// with seven effect slots and 16 parts, and the same rules for effect routing
// and chains, master effects, audio inputs, drum track, arpeggiators and the
// two assignable switches. The rules are written with combination ids; C()
// turns such an id into the id this section uses (the multi shifts them).
#pragma once

#include <array>
#include <cstring>

#include "model/CFXSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/CSectionImplBaseT.h"
#include "model/CSectionListImplBaseT.h"
#include "model/CStringConverterEnumArppat.h"
#include "model/CStringConverterEnumPresetDrumPattern.h"
#include "model/CTimbreStdSectionImpl.h"
#include "model/DrumInstrumentGroups.h"
#include "model/MemoryImage.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"

// Works out how the rows of a combination or multi depend on one another and carries changes to
// and from the instrument. A request for a row's description runs from FillParamInfo through
// AdjustParamInfo to AdjustCommonRow, which tightens limits and flags from the current values. A
// changed value goes through OnValueChanged to OnCommonValueChanged, which notifies the rows whose
// description it affects; a new dependency therefore belongs in both. SendParam and
// ApplyRemoteParamChange are mirror images in how they code chain and bus values. BindCommon
// attaches the slots and the record, while the derived class binds the parts.
template <typename T, typename PartT, bool Multi>
class CCombiMultiSectionT : public CSectionImplBaseT<T, W35807::ISoundSection> {
    using Base = CSectionImplBaseT<T, W35807::ISoundSection>;

public:
    static constexpr std::uint32_t kRecordSize = 1980;
    // The parts fill the tail of the record exactly: 1276 + 16 * 44 = 1980.
    static constexpr std::uint32_t kPartsOffset = 1276;
    static constexpr std::uint32_t kPartSize = 44;
    // Part n owns the ids from here plus 0x100 * n, so part 15 starts at 0x1800 in a combination
    // and at 0x1700 in a multi.
    static constexpr std::int32_t kPartBase = Multi ? 0x800 : 0x900;
    // Slots 0 to 4 are the insert effects, 5 and 6 the master effects. TypeId, SlotOf and
    // BindCommon rely on this order.
    static constexpr std::int32_t kSlotCount = 7;

    // A combination id as this section numbers it.
    static constexpr std::int32_t C(std::int32_t x) {
        // Zero and ids with the top bit set are the same in both sections and pass unchanged.
        if (!Multi || x == 0 || static_cast<std::uint32_t>(x) >= 0x80000000u)
            return x;
        // For the multi 0x1900 becomes 0x1800. Converting twice would give 0x1700, an id of part
        // 15, so an id must go through here just once.
        if (x >= 0x0200)
            return x - 0x100;
        // This block moves to the start of the id range: 0x0103 becomes 0 and 0x010C becomes 9.
        if (x >= 0x0103 && x <= 0x010E)
            return x - 0x103;
        return x;
    }

    CCombiMultiSectionT() = default;
    ~CCombiMultiSectionT() override = default;

    // ---- ISoundSection -------------------------------------------------------------
    std::int32_t GetProgramKind() override { return -1; }

    // The section is returned and also stored through out, which may be null. The result is null
    // when the id belongs to the realtime control and none is bound.
    W35807::ISection* FindSubSection(std::int32_t id, W35807::ISection** out) override {
        W35807::ISection* section = OwnerOf(id);
        if (out)
            *out = section;
        return section;
    }

    W35807::ISection* GetIFX1() override { return &m_slots[0]; }
    W35807::ISection* GetIFX2() override { return &m_slots[1]; }
    W35807::ISection* GetIFX3() override { return &m_slots[2]; }
    W35807::ISection* GetIFX4() override { return &m_slots[3]; }
    W35807::ISection* GetIFX5() override { return &m_slots[4]; }
    W35807::ISection* GetMFX1() override { return &m_slots[5]; }
    W35807::ISection* GetMFX2() override { return &m_slots[6]; }
    W35807::ISection* GetOscillatorSection() override { return nullptr; }
    W35807::ISectionList* GetTimbreList() override { return &m_parts; }

    CSectionListImplBaseT<PartT>& Parts() { return m_parts; }
    // The index is not checked; k must lie in 0 to 6.
    CFXSectionImpl& Slot(std::int32_t k) { return m_slots[static_cast<std::size_t>(k)]; }

    // Binds every slot to the type its type row holds; the blocks keep their
    // bytes. Run after a whole record arrived.
    void InitEffects() {
        // The type rows belong to this section and not to the slots, so each slot has to be told
        // its type from here.
        for (std::int32_t k = 0; k < kSlotCount; ++k)
            m_slots[static_cast<std::size_t>(k)].SetEffectType(this->GetValue(TypeId(k)));
    }

    // Notification 2 for one of this section's ids.
    void NotifyParam(std::int32_t id) {
        // The id must already be in this section's numbering; it is not passed through C() here.
        this->Post(kParamInfoChanged, static_cast<std::uint32_t>(id));
    }

    // A parameter change received from the instrument: stored as the
    // instrument codes it, hooks run, nothing sent back.
    void ApplyRemoteParamChange(std::int32_t id, std::int32_t value, std::int32_t origin) {
        // Looks for the owner in turn: an effect slot, a part, then this section's own rows. The
        // first match handles the change completely.
        const std::int32_t slot = SlotOf(id);
        if (slot >= 0) {
            CFXSectionImpl& fx = m_slots[static_cast<std::size_t>(slot)];
            // The row is fetched anew because its flags depend on current values. Either of the
            // two read-only bits is enough to refuse the change.
            ParamInfo row{};
            if (!fx.GetParamInfo(id, row) || (row.flags & kDisabled) || row.type == kParamNone ||
                row.type == kParamText)
                return;
            if (!Base::StoreRaw(row, value))
                return;
            fx.OnValueChanged(id, origin);
            return;
        }
        if (PartT* part = PartOf(id)) {
            part->ApplyRemoteParamChange(id, value, origin);
            return;
        }
        ParamInfo row{};
        if (!this->GetParamInfo(id, row) || row.type == kParamNone || row.type == kParamText)
            return;
        // AdjustCommonRow marks these rows with kHidden, which sets kParamReadOnly2 but not
        // kParamReadOnly. The narrower test below is what lets them through; testing kDisabled
        // would drop the change.
        const bool slotSwitch = (id >= C(0x1906) && id <= C(0x1909)) || id == C(0x1F03);
        if (slotSwitch) {
            // These switches stay writable from the instrument while a
            // double-size effect hides them.
            if (row.flags & kParamReadOnly)
                return;
        } else {
            if (row.flags & kDisabled)
                return;
            // Undoes the offset SendParam adds: 0 received for the first chain destination is
            // stored as 0 - (-2) = 2. A row that is not a chain destination is decoded as a bus
            // instead.
            const std::int32_t chain = ChainOffset(id);
            if (chain != 0)
                value -= chain;
            else
                value = DecodeBus(row.flags, value);
        }
        if (!Base::StoreRaw(row, value))
            return;
        this->OnValueChanged(id, origin);
    }

    // Whether a chained slot's output rows are disabled: the chain goes on into
    // a slot that a double-size effect of the slot before it does not take.
    void IsChainOutputDisabled(std::int32_t destinationId, ParamInfo& out) {
        // Despite its name this returns nothing: it adds kDisabled to the row when the chain
        // continues. The destination id is expected in this section's numbering, already
        // converted.
        const std::int32_t v = this->GetValueUnclamped(destinationId);
        if (v < 2 || v > 5)
            return;
        // Destination v counts slots from 1, so v - 2 picks the type row of the slot before it:
        // destination 3 looks at the type of the second slot.
        const std::int32_t type = this->GetValueUnclamped(C(0x1900) + v - 2);
        // The multi also lets size class 0 count as normal, while the combination accepts class 1
        // alone.
        const bool normal = Multi ? GetEffectSizeClass(type) < 2 : GetEffectSizeClass(type) == 1;
        if (normal)
            out.flags |= kDisabled;
    }

    void OnInsertEffectTypeChanged(std::int32_t id) {
        // n is the changed slot counted from 1, which is also the index from 0 of the slot after
        // it. For the second slot n is 2, and the rows notified include 0x1902, 0x1907, 0x192A and
        // 0x192E.
        const std::int32_t n = id - C(0x1900) + 1;
        NotifyParam(C(0x1900) + n);
        NotifyParam(C(0x1905) + n);
        // There are three chain destination rows and, below, four chain switches; the limits stop
        // n from running past the end of each block.
        if (n < 3)
            NotifyParam(C(0x192C) + n);
        if (n < 4)
            NotifyParam(C(0x1928) + n);
        for (std::int32_t first : {0x190A, 0x190F, 0x1914, 0x1919, 0x191E, 0x192F})
            NotifyParam(C(first) + n);
    }

    // ---- hooks --------------------------------------------------------------------------
    bool FillParamInfo(std::int32_t index, ParamInfo& out) override {
        // Passed on to a virtual method, so a derived class can add its own row rules after the
        // common ones.
        return AdjustParamInfo(index, out);
    }

    void SendParam(const ParamInfo& row) override {
        std::int32_t value = 0;
        // A null link means there is nowhere to send to, and the change ends here.
        W35807::IRemoteMIDI* link = this->ReadForSend(row, value);
        if (!link)
            return;
        // The chain destinations are stored as slot numbers (2..5, 3..5,
        // 4..5) and sent counted from the first slot they may name.
        const std::int32_t chain = ChainOffset(row.id);
        // Destination 3 in the first chain row goes out as 3 - 2 = 1. Any other row has its bus
        // coding applied according to its flags.
        value = chain != 0 ? value + chain : EncodeBus(row.flags, value);
        link->SendParameterChange(static_cast<std::uint8_t>(this->ModeCode() & 0xFF), row.id,
                                  value);
    }

    void OnValueChanged(std::int32_t id, std::int32_t origin) override {
        // The changed value is announced before the rows that depend on it.
        this->Post(kParamValueChanged, static_cast<std::uint32_t>(id));
        OnCommonValueChanged(id, origin);
    }

    void Refresh(const ModeChange* change) override {
        // Types are set before the slots refresh, so that each slot refreshes with the effect its
        // type row names.
        for (std::int32_t k = 0; k < kSlotCount; ++k)
            m_slots[static_cast<std::size_t>(k)].SetEffectType(this->GetValue(TypeId(k)));
        for (CFXSectionImpl& slot : m_slots)
            slot.Refresh(change);
        for (std::uint32_t n = 0; n < m_parts.GetCount(); ++n)
            m_parts.At(n).RefreshPart();
        this->Post(kSectionChanged, 0);
        // Called before the null test below, so the realtime control is also told of a refresh
        // without a mode change.
        if (m_realtimeControl)
            m_realtimeControl->OnModeChanged(change);
        if (!change)
            return;
        // The multi is entered by a change to mode 4 from any other mode. The combination is
        // entered by a change to mode 0, but coming from mode 1 does not count.
        const bool entered =
            Multi ? (change->newMode == 4 && change->oldMode != 4)
                  : (change->newMode == 0 && change->oldMode != 0 && change->oldMode != 1);
        if (entered && this->GetValueUnclamped(C(0x0502)) == 0)
            this->SetValueEx(C(0x050A), 0, kWriteNotify, kOriginLocal);
    }

    virtual bool AdjustParamInfo(std::int32_t index, ParamInfo& out) {
        // The base version is named explicitly; a virtual call would come back here through
        // FillParamInfo and not end.
        if (!Base::FillParamInfo(index, out))
            return false;
        if (out.id != -1)
            AdjustCommonRow(out);
        return true;
    }

protected:
    // Used both to set the two bits together and as a mask where either bit blocks a write.
    static constexpr std::uint32_t kDisabled = kParamReadOnly | kParamReadOnly2;
    // Leaves kParamReadOnly clear on purpose: ApplyRemoteParamChange checks that bit alone for the
    // slot switches and still accepts them while hidden.
    static constexpr std::uint32_t kHidden = kParamReadOnly2 | kParamHidden;
    static constexpr std::uint32_t kDisabledHidden = kDisabled | kParamHidden;

    // Binds the slots and the framework; the parts are bound by the class.
    void BindCommon(IHostProxy* host, CRTCSectionImpl* realtimeControl, std::uint8_t* image,
                    const ParamTableDesc* table, std::int32_t modeCode, std::uint32_t recordOffset,
                    const std::uint8_t* defaultRecord) {
        m_realtimeControl = realtimeControl;
        m_presetDrumPatterns.SetList();
        // Without an image the record and each buffer derived from it are null, and the arpeggio
        // pattern list is set with a count of 0.
        std::uint8_t* record = image ? image + recordOffset : nullptr;
        m_arpPatterns.SetList(image ? image + MemoryImageLayout::kArpPatternsOffset : nullptr,
                              image ? static_cast<int>(MemoryImageLayout::kArpPatternCount) : 0);
        // The insert blocks start at byte 24 and are 76 bytes apart: 24, 100, 176, 252 and 328.
        // The fifth ends at 404, where the first master block begins.
        for (std::int32_t k = 0; k < 5; ++k)
            m_slots[static_cast<std::size_t>(k)].Init(host, 0, modeCode, C(0x1A00) + 0x100 * k,
                                                      record ? record + 24 + 76 * k : nullptr);
        m_slots[5].Init(host, 0, modeCode, C(0x2000), record ? record + 404 : nullptr);
        m_slots[6].Init(host, 0, modeCode, C(0x2100), record ? record + 472 : nullptr);
        this->BindSection(host, table, 0, modeCode, record, kRecordSize, defaultRecord);
    }

    std::uint8_t* PartBuffer(std::uint8_t* record, std::int32_t n) {
        // Part 15 starts at 1276 + 44 * 15 = 1936 and ends with the record at 1980. n is not
        // checked.
        return record ? record + kPartsOffset + kPartSize * static_cast<std::uint32_t>(n) : nullptr;
    }

    // The type row of slot k (IFX1..IFX5, MFX1, MFX2).
    static constexpr std::int32_t TypeId(std::int32_t k) {
        // The two master types sit next to each other, so k = 6 gives C(0x1F00) + 1.
        return k < 5 ? C(0x1900) + k : C(0x1F00) + (k - 5);
    }

    // Slot index of an id of a slot, -1 otherwise.
    static std::int32_t SlotOf(std::int32_t id) {
        const std::int32_t base = id & 0xFF00;
        // The mask above drops the upper half of the id, so without this test an id such as
        // 0xFFFF2000 could be mistaken for one of a slot.
        if (static_cast<std::uint32_t>(id) >= 0x80000000u)
            return -1;
        for (std::int32_t k = 0; k < 5; ++k)
            if (base == C(0x1A00) + 0x100 * k)
                return k;
        if (base == C(0x2000))
            return 5;
        if (base == C(0x2100))
            return 6;
        return -1;
    }

    PartT* PartOf(std::int32_t id) {
        if (static_cast<std::uint32_t>(id) >= 0x80000000u)
            return nullptr;
        // Id 0x0A05 gives 0x0A00 - 0x0900 = 0x100 in a combination, which is part 1. In a multi
        // the same id gives 0x200, part 2.
        const std::int32_t rel = (id & 0xFF00) - kPartBase;
        if (rel < 0 || rel > 0xF00)
            return nullptr;
        return &m_parts.At(static_cast<std::uint32_t>(rel / 0x100));
    }

    W35807::ISection* OwnerOf(std::int32_t id) {
        const std::uint32_t u = static_cast<std::uint32_t>(id);
        // Ids with the top bit set go to the global section, except those whose upper 16 bits are
        // all ones. Small negative ids such as -1 fall through to this section.
        if ((u & 0x80000000u) && (u & 0xFFFF0000u) != 0xFFFF0000u)
            return m_realtimeControl ? m_realtimeControl->GetGlobalSection() : nullptr;
        if (id >= 0x8000 && id <= 0x8020)
            return m_realtimeControl;
        const std::int32_t slot = SlotOf(id);
        if (slot >= 0)
            return &m_slots[static_cast<std::size_t>(slot)];
        if (PartT* part = PartOf(id))
            return part;
        // Whatever no other owner claims belongs to this section, including ids that no row has.
        return this;
    }

    // -2, -3 or -4 for the three chain destination rows, else 0.
    static std::int32_t ChainOffset(std::int32_t id) {
        if (id == C(0x192C))
            return -2;
        if (id == C(0x192D))
            return -3;
        if (id == C(0x192E))
            return -4;
        return 0;
    }

    // Raw and Val take combination ids and convert them. An id taken from a row is already
    // converted and has to be read with GetValue or GetValueUnclamped directly.
    std::int32_t Raw(std::int32_t combiId) { return this->GetValueUnclamped(C(combiId)); }
    std::int32_t Val(std::int32_t combiId) { return this->GetValue(C(combiId)); }

    // The synthesizer this section belongs to; null without one.
    W35807::IRemoteSynth* Synth() { return dynamic_cast<W35807::IRemoteSynth*>(this->m_host); }

    // The kit the drum track plays, null while it is off or without one.
    const std::uint8_t* DrumTrackKit() { return GetToneRowKit(Synth(), Multi ? 4 : 0); }

    void ChangeSlotType(std::int32_t k) {
        // The type is passed as a function and not as a value, so the slot reads the type row at
        // the moment it calls it.
        m_slots[static_cast<std::size_t>(k)].ChangeEffectTypeFrom(
            [this, k] { return this->GetValue(TypeId(k)); });
    }

    // Each branch names rows whose rule in AdjustCommonRow reads the changed value. Calls to
    // notify take combination ids, while NotifyParam(id + n) works on an id that is already
    // converted.
    void OnCommonValueChanged(std::int32_t id, std::int32_t /*origin*/) {
        auto notify = [this](std::initializer_list<std::int32_t> ids) {
            for (std::int32_t x : ids)
                NotifyParam(C(x));
        };
        auto is = [id](std::int32_t combiId) { return id == C(combiId); };
        if (is(0x0106) || is(0x010A)) {
            // The row is reset with kWriteReadOnly because AdjustCommonRow disables it while
            // 0x010A is 1. The next branch does the same for 0x0109 and 0x010B.
            this->SetValueEx(C(0x0108), 0, kWriteReadOnly, kOriginLocal);
            notify({0x0108});
        } else if (is(0x0107) || is(0x010B)) {
            this->SetValueEx(C(0x0109), 0, kWriteReadOnly, kOriginLocal);
            notify({0x0109});
        } else if (is(0x010C)) {
            notify({0x010D, 0x2200, 0x2203, 0x2204, 0x2205, 0x2201, 0x2202, 0x2300, 0x2306, 0x2303,
                    0x2304, 0x2305, 0x2301, 0x2302});
        } else if (is(0x010E)) {
            // 0 means the drum track has been switched on. Part 15 is the one given a drum
            // program, and kPartBase + 0xF00 is where its ids begin.
            if (this->GetValue(id) == 0 && m_parts.Get(15))
                EnsureDrumProgram(Synth(), m_parts.Get(15), kPartBase + 0xF00);
        } else if (is(0x0300) || is(0x0400)) {
            // The maxima of these two rows depend on the pattern number that has just changed.
            NotifyParam(id + 3);
            NotifyParam(id + 4);
        } else if (is(0x030B) || is(0x030D) || is(0x040B) || is(0x040D)) {
            // The row changed here is the upper end of a range and the next id is its lower end;
            // each limits the other, so the partner is notified.
            NotifyParam(id + 1);
        } else if (is(0x030C) || is(0x030E) || is(0x040C) || is(0x040E)) {
            NotifyParam(id - 1);
        } else if (is(0x0502)) {
            notify({0x0503, 0x0505, 0x0506, 0x0507, 0x0508});
        } else if (is(0x0505)) {
            notify({0x0506});
        } else if (is(0x0506)) {
            notify({0x0505});
        } else if (is(0x0507)) {
            notify({0x0508});
        } else if (is(0x0508)) {
            notify({0x0507});
        } else if (id >= C(0x0803) && id <= C(0x0819) && ((id - C(0x0803)) % 2) == 0) {
            // The row before a changed instrument row holds its note, whose range
            // AdjustDrumNoteRow takes from this value.
            NotifyParam(id - 1);
        } else if (id >= C(0x1900) && id <= C(0x1904)) {
            ChangeSlotType(id - C(0x1900));
            OnInsertEffectTypeChanged(id);
        } else if (is(0x1928) || is(0x192C)) {
            // The switch and the destination of the first chain both decide whether the output
            // rows of that slot are usable.
            notify({0x190A, 0x190F, 0x1914, 0x1919});
        } else if (is(0x1929) || is(0x192D)) {
            notify({0x190B, 0x1910, 0x1915, 0x191A});
        } else if (is(0x192A) || is(0x192E)) {
            notify({0x190C, 0x1911, 0x1916, 0x191B});
        } else if (is(0x192B)) {
            // The fourth slot can chain to the fifth alone, so this switch has no destination row
            // beside it.
            notify({0x190D, 0x1912, 0x1917, 0x191C});
        } else if (is(0x1F00)) {
            notify({0x1F01, 0x1F03, 0x1F05, 0x1F0A, 0x1F06, 0x1F08});
            ChangeSlotType(5);
        } else if (is(0x1F01)) {
            ChangeSlotType(6);
        } else if (is(0x2203)) {
            notify({0x2201, 0x2202});
        } else if (is(0x2303)) {
            notify({0x2301, 0x2302});
        }
    }

    // Runs on each request for a row and changes just the copy in out, so nothing has to be
    // restored when the controlling value changes back.
    void AdjustCommonRow(ParamInfo& out) {
        const std::int32_t id = out.id;
        auto is = [id](std::int32_t combiId) { return id == C(combiId); };
        auto among = [id](std::initializer_list<std::int32_t> ids) {
            for (std::int32_t x : ids)
                if (id == C(x))
                    return true;
            return false;
        };
        // Tests the number alone. The doubleSize test below asks for the size class in a multi and
        // agrees with this one in a combination.
        auto typeAbove120 = [this](std::int32_t combiTypeId) { return Raw(combiTypeId) > 120; };
        auto doubleSize = [this](std::int32_t combiTypeId) {
            const std::int32_t t = Raw(combiTypeId);
            return Multi ? GetEffectSizeClass(t) == 2 : t >= 121;
        };
        const bool drumTrackOff = Raw(0x010E) != 0;

        if (is(0x0108)) {
            if (Val(0x010A) == 1)
                out.flags |= kDisabled;
        } else if (is(0x0109)) {
            if (Val(0x010B) == 1)
                out.flags |= kDisabled;
        } else if (is(0x010D)) {
            if (Val(0x010C) != 0)
                out.flags |= kDisabled;
        } else if (is(0x0300) || is(0x0400)) {
            // The table's type and limits are replaced, since the choices come from the pattern
            // list bound in BindCommon.
            out.type = kParamSelector;
            out.converter = &m_arpPatterns;
            const ConverterRange range = m_arpPatterns.GetRange();
            out.minimum = range.minimum;
            out.maximum = range.maximum;
        } else if (is(0x0303) || is(0x0403)) {
            // Pattern numbers from 5 upwards allow one step more here and in the next branch: 101
            // instead of 100, and 129 instead of 128.
            out.maximum = Raw(is(0x0303) ? 0x0300 : 0x0400) >= 5 ? 101 : 100;
        } else if (is(0x0304) || is(0x0404)) {
            out.maximum = Raw(is(0x0304) ? 0x0300 : 0x0400) >= 5 ? 129 : 128;
        } else if (is(0x030B) || is(0x030D) || is(0x040B) || is(0x040D)) {
            // The upper end may not go below the lower end stored in the next row; the branch
            // after this one holds the lower end down in the same way.
            out.minimum = this->GetValueUnclamped(id + 1);
        } else if (is(0x030C) || is(0x030E) || is(0x040C) || is(0x040E)) {
            out.maximum = this->GetValueUnclamped(id - 1);
        } else if (is(0x0501)) {
            out.type = kParamSelector;
            out.converter = &m_presetDrumPatterns;
            out.minimum = m_presetDrumPatterns.GetRange().minimum;
            // The upper limit is fixed here, while the lower one comes from the converter.
            out.maximum = 700;
        } else if (among({0x0503, 0x0505, 0x0506, 0x0507, 0x0508})) {
            if (Raw(0x0502) == 0)
                out.flags |= kDisabled;
            // The four rows form two pairs, 0x0505 up to 0x0506 and 0x0507 up to 0x0508, and
            // neither end can pass the other.
            if (is(0x0505))
                out.maximum = Raw(0x0506);
            if (is(0x0506))
                out.minimum = Raw(0x0505);
            if (is(0x0507))
                out.maximum = Raw(0x0508);
            if (is(0x0508))
                out.minimum = Raw(0x0507);
        } else if (is(0x050B)) {
            // Nothing in this class sets the pointer, so the table's converter stays in place
            // unless a derived class supplies one.
            if (m_drumChannelConverter)
                out.converter = m_drumChannelConverter;
        } else if (among({0x0601, 0x0602, 0x0603, 0x0700, 0x0800, 0x0801}) ||
                   (id >= C(0x0803) && id <= C(0x0819) && (id - C(0x0803)) % 2 == 0)) {
            if (drumTrackOff)
                out.flags |= kDisabled;
        } else if (id >= C(0x0802) && id <= C(0x0818) && (id - C(0x0802)) % 2 == 0) {
            // Notes and instrument settings alternate, so the distance is halved: 0x0806 is
            // instrument 2.
            AdjustDrumNoteRow(out, (id - C(0x0802)) / 2, drumTrackOff);
        } else if (is(0x1900)) {
            // A double-size effect also takes the following slot. While that slot holds one
            // itself, this slot is held to the types up to 120.
            if (doubleSize(0x1901))
                out.maximum = 120;
        } else if (is(0x1901) || is(0x1902) || is(0x1903)) {
            // Turned back into a combination id because doubleSize converts its argument: 0x1801
            // in a multi becomes 0x1901.
            const std::int32_t combiId = id - C(0x1900) + 0x1900;
            if (doubleSize(combiId - 1))
                out.flags |= kHidden;
            else if (doubleSize(combiId + 1))
                out.maximum = 120;
        } else if (is(0x1904)) {
            // The last insert slot has none after it to take, so its types stop at 120 whatever
            // its neighbour holds.
            if (typeAbove120(0x1903))
                out.flags |= kHidden;
            out.maximum = 120;
        } else if (id >= C(0x1906) && id <= C(0x1909)) {
            // Each switch is tied to the type of the slot before its own: 0x1907 is hidden by a
            // large effect in 0x1901.
            if (typeAbove120(id - C(0x1906) + 0x1900))
                out.flags |= kHidden;
        } else if (among({0x190A, 0x190F, 0x1914, 0x1919})) {
            // The output rows matter again once the chain is off, so the destination is looked at
            // just while the switch is 1.
            if (Val(0x1928) == 1)
                IsChainOutputDisabled(C(0x192C), out);
        } else if (among({0x190B, 0x1910, 0x1915, 0x191A})) {
            // A slot taken by the effect before it loses its outputs altogether, which comes
            // before any question of chaining.
            if (typeAbove120(0x1900))
                out.flags |= kDisabledHidden;
            else if (Val(0x1929) == 1)
                IsChainOutputDisabled(C(0x192D), out);
        } else if (among({0x190C, 0x1911, 0x1916, 0x191B})) {
            if (typeAbove120(0x1901))
                out.flags |= kDisabledHidden;
            else if (Val(0x192A) == 1)
                IsChainOutputDisabled(C(0x192E), out);
        } else if (among({0x190D, 0x1912, 0x1917, 0x191C})) {
            // With no destination row to consult, the chain counts as going on unless this slot's
            // own effect is above 120 and takes the fifth slot.
            if (typeAbove120(0x1902))
                out.flags |= kDisabledHidden;
            else if (Val(0x192B) == 1 && Raw(0x1903) <= 120)
                out.flags |= kDisabled;
        } else if (among({0x190E, 0x1913, 0x1918, 0x191D, 0x1922, 0x1933})) {
            if (typeAbove120(0x1903))
                out.flags |= kDisabledHidden;
        } else if (among({0x191F, 0x1929, 0x192D, 0x1930})) {
            if (typeAbove120(0x1900))
                out.flags |= kDisabledHidden;
        } else if (among({0x1920, 0x192A, 0x192E, 0x1931})) {
            if (typeAbove120(0x1901))
                out.flags |= kDisabledHidden;
        } else if (among({0x1921, 0x192B, 0x1932})) {
            if (typeAbove120(0x1902))
                out.flags |= kDisabledHidden;
        } else if (is(0x1F01)) {
            if (typeAbove120(0x1F00))
                out.flags |= kHidden;
            out.maximum = 120;
        } else if (is(0x1F03)) {
            if (typeAbove120(0x1F00))
                out.flags |= kHidden;
        } else if (is(0x1F05)) {
            if (typeAbove120(0x1F00))
                out.flags |= kDisabledHidden;
        } else if (among({0x1F06, 0x1F08, 0x1F0A})) {
            if (Raw(0x1F00) >= 121)
                out.flags |= kDisabled;
        } else if (among(
                       {0x2200, 0x2203, 0x2204, 0x2205, 0x2300, 0x2303, 0x2304, 0x2305, 0x2306})) {
            if (Val(0x010C) != 0)
                out.flags |= kDisabled;
        } else if (among({0x2201, 0x2202})) {
            const std::int32_t bus = Val(0x2203);
            // Buses 1 to 5 disable these two rows, and so does any nonzero 0x010C, whatever the
            // bus is. The next branch applies the same rule to the second input.
            if ((bus >= 1 && bus <= 5) || Val(0x010C) != 0)
                out.flags |= kDisabled;
        } else if (among({0x2301, 0x2302})) {
            const std::int32_t bus = Val(0x2303);
            if ((bus >= 1 && bus <= 5) || Val(0x010C) != 0)
                out.flags |= kDisabled;
        }
    }

    void AdjustDrumNoteRow(ParamInfo& out, std::int32_t instrument, bool drumTrackOff) {
        if (drumTrackOff) {
            out.flags |= kDisabled;
            return;
        }
        // The row after the note holds the instrument's setting; 0 leaves the whole key range 0 to
        // 127 open.
        if (this->GetValueUnclamped(out.id + 1) == 0) {
            out.minimum = 0;
            out.maximum = 127;
            return;
        }
        const std::uint8_t* kit = DrumTrackKit();
        const DrumKeyRange r = FindDrumGroupKeys(kit, GetDrumInstrumentGroup(instrument), -1);
        // Without a kit, or without keys for the instrument's group, there is no note to choose.
        // 0xFF as the first or last key means that no key was found.
        if (!kit || r.group < 0 || r.first == 0xFF || r.last == 0xFF) {
            out.flags |= kDisabled;
            return;
        }
        // A group lying on keys 36 to 40 of the kit limits the note to exactly that range.
        out.minimum = r.first;
        out.maximum = r.last;
    }

    CStringConverterEnumPresetDrumPattern m_presetDrumPatterns;
    CStringConverterEnumArppat m_arpPatterns;
    IStringConverter* m_drumChannelConverter = nullptr;
    // Not owned, and null when none was bound, so test it before calling through it.
    CRTCSectionImpl* m_realtimeControl = nullptr;
    std::array<CFXSectionImpl, kSlotCount> m_slots;
    CSectionListImplBaseT<PartT> m_parts;
};
