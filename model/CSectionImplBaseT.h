// The whole section interface, implemented once. Every section class derives
// from CSectionImplBaseT<itself, the interface it offers> and changes behaviour
// through four hooks (row fill, SendParam, OnValueChanged, Refresh) and its own
// Init.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/CHfcCriticalSection.h"
#include "base/IAsyncDispatch.h"
#include "midi/IRemoteMIDI.h"
#include "model/IAccessor.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/MemoryImageLock.h"
#include "model/ParamTableCache.h"
#include "model/remoteapi/IHostProxy.h"

// What a section is bound to. Published as one immutable record, so that a
// reader on any thread takes one record per call and never pairs a table with
// another table's default block while a rebinding (an effect type change on
// the notify thread) runs.
//
// The table is looked up in the process-wide cache only when a row is first
// asked for: a section of a large table that nobody reads (the drum kits while
// a host only scans the plug-in) costs no binding of its rows.
class LazyParamTable {
public:
    LazyParamTable() = default;
    LazyParamTable(const ParamTableDesc* desc, std::uint8_t variant)
        : m_desc(desc), m_variant(variant) {}
    // A descriptor whose rows are themselves built on first use: it is asked
    // for only when the table is.
    using DescriptorOf = const ParamTableDesc& (*)();
    LazyParamTable(DescriptorOf descOf, std::uint8_t variant)
        : m_descOf(descOf), m_variant(variant) {}
    LazyParamTable(const LazyParamTable& o)
        : m_desc(o.m_desc), m_descOf(o.m_descOf), m_variant(o.m_variant),
          m_table(o.m_table.load(std::memory_order_acquire)) {}
    LazyParamTable& operator=(const LazyParamTable& o) {
        m_desc = o.m_desc;
        m_descOf = o.m_descOf;
        m_variant = o.m_variant;
        m_table.store(o.m_table.load(std::memory_order_acquire), std::memory_order_release);
        return *this;
    }

    // The bound table; null without a descriptor. Any thread: the cache hands
    // every caller the same table.
    const ParamTable* get() const {
        const ParamTable* table = m_table.load(std::memory_order_acquire);
        if (!table && (m_desc || m_descOf)) {
            table = ParamTableCache::Get(m_desc ? m_desc : &m_descOf(), m_variant);
            m_table.store(table, std::memory_order_release);
        }
        return table;
    }
    operator const ParamTable*() const { return get(); }
    const ParamTable* operator->() const { return get(); }

    // One descriptor and variant byte make one table.
    bool operator==(const LazyParamTable& o) const {
        return m_desc == o.m_desc && m_descOf == o.m_descOf && m_variant == o.m_variant;
    }

private:
    const ParamTableDesc* m_desc = nullptr;
    DescriptorOf m_descOf = nullptr;
    std::uint8_t m_variant = 0;
    mutable std::atomic<const ParamTable*> m_table{nullptr};
};

struct SectionBinding {
    LazyParamTable table;
    std::int32_t idBase = 0;
    std::int32_t modeCode = 0; // the mode byte of transmitted changes; 255: never sent
    std::uint8_t* buffer = nullptr;
    std::uint32_t size = 0;
    const std::uint8_t* defaultBlock = nullptr; // current defaults, or null
    std::int32_t kind = 0; // what the class binds the table by (an effect slot's type)

    bool operator==(const SectionBinding& o) const {
        return table == o.table && idBase == o.idBase && modeCode == o.modeCode &&
               buffer == o.buffer && size == o.size && defaultBlock == o.defaultBlock &&
               kind == o.kind;
    }
};

template <typename T, typename I>
class CSectionImplBaseT : public I, public IAsyncDispatchHandler {
public:
    CSectionImplBaseT() = default;
    // Notifications still queued for the section are dropped, so none runs
    // after it is gone. A host that deletes its dispatcher before its sections
    // answers null from GetAsyncDispatch from then on.
    ~CSectionImplBaseT() override {
        if (!m_host)
            return;
        if (IAsyncDispatch* dispatch = m_host->GetAsyncDispatch())
            dispatch->DropHandler(this);
    }
    CSectionImplBaseT(const CSectionImplBaseT&) = delete;
    CSectionImplBaseT& operator=(const CSectionImplBaseT&) = delete;

    // ---- sinks ---------------------------------------------------------------
    // The sink lock guards the list and is held while the sinks are called, so
    // once RemoveSink returns on any thread the sink is not called again. A
    // sink may add or remove sinks of the section from inside a notification
    // (the lock is recursive): a sink removed then is skipped from that moment,
    // one added is first called for the next notification.
    // Lock order: the sink lock comes before every lock a sink takes. Another
    // thread that holds such a lock must not add or remove sinks, as it would
    // wait for a delivery that waits for its lock; the memory image lock is
    // never held across any of these calls.
    bool AddSink(W35807::ISectionSink* sink) override {
        if (!sink) return false;
        CHfcScopedLock lock(&m_sinkLock);
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end()) return false;
        m_sinks.push_back(sink);
        return true;
    }

    bool RemoveSink(W35807::ISectionSink* sink) override {
        if (!sink) return false;
        CHfcScopedLock lock(&m_sinkLock);
        auto it = std::find(m_sinks.begin(), m_sinks.end(), sink);
        if (it == m_sinks.end()) return false;
        // While a notification walks the list its entries keep their places:
        // the sink is blanked and the blanks go when the walk ends.
        if (m_delivering > 0)
            *it = nullptr;
        else
            m_sinks.erase(it);
        return true;
    }

    // ---- rows -------------------------------------------------------------------
    std::int32_t GetParamCount() override {
        const ParamTable* table = Bound().table;
        return table ? static_cast<std::int32_t>(table->rows.size()) : 0;
    }

    std::int32_t GetParamId(std::int32_t index) override {
        const SectionBinding& b = Bound();
        if (!b.table || index < 0 || static_cast<std::size_t>(index) >= b.table->rows.size())
            return -1;
        const std::int32_t id = b.table->rows[static_cast<std::size_t>(index)].id;
        return id == -1 ? -1 : id + b.idBase;
    }

    std::int32_t GetParamIndex(std::int32_t id) override {
        const SectionBinding& b = Bound();
        if (!b.table)
            return -1;
        return b.table->FindIndex(id == -1 ? -1 : id - b.idBase);
    }

    bool GetParamInfoByIndex(std::int32_t index, ParamInfo& out) override {
        return FillParamInfo(index, out);
    }

    bool GetParamInfo(std::int32_t id, ParamInfo& out) override {
        // The index is found in one binding and the row filled from the one
        // current then; a rebinding between the two is met by looking again.
        for (int attempt = 0;; ++attempt) {
            const SectionBinding* b = &Bound();
            const std::int32_t index =
                b->table ? b->table->FindIndex(id == -1 ? -1 : id - b->idBase) : -1;
            const bool found = this->GetParamInfoByIndex(index, out);
            if (&Bound() == b || attempt == 2)
                return found;
        }
    }

    // ---- values -------------------------------------------------------------------
    std::int32_t GetValue(std::int32_t id) override {
        ParamInfo row{};
        if (!this->GetParamInfo(id, row) || row.type == kParamNone) return 0;
        if (row.type == kParamText) return TextValue(row);
        const std::int32_t v = ReadIndex(row);
        return std::clamp(v, std::min(row.minimum, row.maximum), std::max(row.minimum, row.maximum));
    }

    std::int32_t GetValueUnclamped(std::int32_t id) override {
        const SectionBinding& b = Bound();
        if (!b.table)
            return 0;
        const std::int32_t index = b.table->FindIndex(id == -1 ? -1 : id - b.idBase);
        if (index < 0) return 0;
        ParamInfo row = b.table->rows[static_cast<std::size_t>(index)];
        row.buffer = b.buffer;
        if (row.type == kParamNone) return 0;
        if (row.type == kParamText) return TextValue(row);
        return ReadIndex(row);
    }

    std::int32_t SetValue(std::int32_t id, std::int32_t value) override {
        return this->SetValueEx(id, value, kWriteAll, kOriginLocal);
    }

    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t flags,
                            std::int32_t origin) override {
        ParamInfo row{};
        if (!this->GetParamInfo(id, row)) return 0;
        if (IsReadOnly(row) && !(flags & kWriteReadOnly)) return 0;
        std::int32_t result = 0;
        if (row.type == kParamText) {
            auto* text = dynamic_cast<IAccessorS*>(row.accessor);
            if (text && row.converter) {
                std::string stored;
                {
                    MemoryImageGuard lock(MemoryImageLock());
                    stored = text->Set(row.buffer, row.offset, row.converter->ToString(value).c_str());
                }
                result = row.converter->FromString(stored.c_str());
            }
        } else if (row.type != kParamNone) {
            result = WriteIndex(row, Clamp(row, value));
            if (flags & kWriteTransmit) SendParam(row);
        }
        if (flags & kWriteNotify) OnValueChanged(id, origin);
        return result;
    }

    std::string GetValueText(std::int32_t id) override {
        ParamInfo row{};
        if (!this->GetParamInfo(id, row) || row.type == kParamNone) return std::string();
        if (row.type == kParamText) return ReadText(row);
        if (!row.converter) return std::string();
        return row.converter->ToString(ReadIndex(row));
    }

    std::string SetValueText(std::int32_t id, const char* text) override {
        return this->SetValueTextEx(id, text, kWriteAll, kOriginLocal);
    }

    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t flags,
                               std::int32_t origin) override {
        ParamInfo row{};
        if (!this->GetParamInfo(id, row)) return std::string();
        if (IsReadOnly(row) && !(flags & kWriteReadOnly)) return std::string();
        std::string result;
        if (row.type == kParamText) {
            if (auto* accessor = dynamic_cast<IAccessorS*>(row.accessor)) {
                MemoryImageGuard lock(MemoryImageLock());
                result = accessor->Set(row.buffer, row.offset, text ? text : "");
            }
        } else if (row.type != kParamNone && row.converter) {
            const std::int32_t stored = WriteIndex(row, Clamp(row, row.converter->FromString(text ? text : "")));
            result = row.converter->ToString(stored);
            if (flags & kWriteTransmit) SendParam(row);
        }
        if (flags & kWriteNotify) OnValueChanged(id, origin);
        return result;
    }

    // ---- raw bytes ------------------------------------------------------------------
    std::uint32_t GetSize() override { return Bound().size; }

    std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t length) override {
        const SectionBinding& b = Bound();
        if (offset >= b.size || !b.buffer)
            return 0;
        const std::uint32_t n = std::min(b.size - offset, length);
        MemoryImageGuard lock(MemoryImageLock());
        std::memcpy(destination, b.buffer + offset, n);
        return n;
    }

    std::uint32_t Write(const void* source, std::uint32_t offset, std::uint32_t length) override {
        const SectionBinding& b = Bound();
        if (offset >= b.size || !b.buffer)
            return 0;
        const std::uint32_t n = std::min(b.size - offset, length);
        {
            MemoryImageGuard lock(MemoryImageLock());
            std::memcpy(b.buffer + offset, source, n);
        }
        Refresh(nullptr);
        return n;
    }

    // ---- notifications ------------------------------------------------------------
    void OnTimer(DWORD) override {}

    void OnAsyncDispatch(DWORD code, DWORD argument) override {
        CHfcScopedLock lock(&m_sinkLock);
        // Walked by position, as sinks may change the list from inside a call
        // (a notification can also nest: a sink's write on this thread
        // delivers at once).
        ++m_delivering;
        const std::size_t count = m_sinks.size();
        for (std::size_t i = 0; i < count; ++i) {
            W35807::ISectionSink* sink = m_sinks[i];
            if (!sink)
                continue;
            switch (code) {
            case kSectionChanged: sink->OnSectionChanged(this); break;
            case kParamInfoChanged: sink->OnParamInfoChanged(this, static_cast<std::int32_t>(argument)); break;
            case kParamValueChanged: sink->OnParamValueChanged(this, static_cast<std::int32_t>(argument)); break;
            default: break;
            }
        }
        if (--m_delivering == 0)
            m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), nullptr), m_sinks.end());
    }

    // ---- hooks ------------------------------------------------------------------
    // Row fill: a copy of the bound row with the id base added, the section's
    // buffer, and the current default from the default block.
    virtual bool FillParamInfo(std::int32_t index, ParamInfo& out) {
        return FillParamInfoFrom(Bound(), index, out);
    }

    // The default row fill from one binding, for the classes that adjust the
    // row by what they bound it with.
    static bool FillParamInfoFrom(const SectionBinding& b, std::int32_t index, ParamInfo& out) {
        if (!b.table || index < 0 || static_cast<std::size_t>(index) >= b.table->rows.size())
            return false;
        out = b.table->rows[static_cast<std::size_t>(index)];
        if (out.id != -1)
            out.id += b.idBase;
        out.buffer = b.buffer;
        if (out.type >= kParamNumber && out.type <= kParamNumber2 && (out.flags & 0xFF) < 16 &&
            b.defaultBlock) {
            if (auto* accessor = dynamic_cast<IAccessorI*>(out.accessor))
                out.currentDefault = accessor->GetIndex(b.defaultBlock, out.offset);
        } else if (out.type >= kParamNumber && out.type <= kParamNumber2) {
            out.currentDefault = out.defaultValue;
        }
        return true;
    }

    // Sends a numeric row's field value as a parameter change, unless the
    // section never transmits (mode code 255), has no host, the id has bit 31
    // set or the row is a text or layout row. The result is not examined.
    virtual void SendParam(const ParamInfo& row) {
        std::int32_t value = 0;
        if (W35807::IRemoteMIDI* link = ReadForSend(row, value))
            link->SendParameterChange(static_cast<std::uint8_t>(ModeCode() & 0xFF), row.id, value);
    }

    // What SendParam checks and reads, for the sections that re-code a value
    // before they send it: the link, with the row's field value in value;
    // null (value untouched) in the cases that SendParam sends nothing.
    W35807::IRemoteMIDI* ReadForSend(const ParamInfo& row, std::int32_t& value) {
        if (ModeCode() == 255 || !m_host || (static_cast<std::uint32_t>(row.id) & 0x80000000u) ||
            row.type == kParamNone || row.type == kParamText)
            return nullptr;
        auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
        W35807::IRemoteMIDI* link = m_host->GetRemoteMIDI();
        if (!accessor || !link) return nullptr;
        MemoryImageGuard lock(MemoryImageLock());
        value = accessor->Get(row.buffer, row.offset);
        return link;
    }

    // Stores a value in a numeric row's field as it is, without a range or
    // read-only check (values received from the instrument); false when the
    // row has no numeric accessor.
    static bool StoreRaw(const ParamInfo& row, std::int32_t value) {
        auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
        if (!accessor) return false;
        MemoryImageGuard lock(MemoryImageLock());
        accessor->Set(row.buffer, row.offset, value);
        return true;
    }

    virtual void OnValueChanged(std::int32_t id, std::int32_t /*origin*/) {
        Post(kParamValueChanged, static_cast<std::uint32_t>(id));
    }

    virtual void Refresh(const ModeChange* /*change*/) { Post(kSectionChanged, 0); }

    // ---- for the section classes ------------------------------------------------
    // Posts a notification to this section's sinks through the host's
    // dispatcher: at once on the UI thread, else from its message loop.
    void Post(std::uint32_t code, std::uint32_t argument) {
        if (!m_host) return;
        if (IAsyncDispatch* dispatch = m_host->GetAsyncDispatch())
            dispatch->Dispatch(this, code, argument, false);
    }

    // Binds the section from its Init, before other threads use it: host,
    // table for the host's variant byte, layout.
    void BindSection(IHostProxy* host, const ParamTableDesc* desc, std::int32_t idBase,
                     std::int32_t modeCode, std::uint8_t* buffer, std::uint32_t size,
                     const std::uint8_t* defaultBlock, std::int32_t kind = 0) {
        m_host = host;
        PublishBinding(TableFor(desc), idBase, modeCode, buffer, size, defaultBlock, kind);
    }

    // BindSection for a table whose descriptor is itself built on first use (a
    // large generated one): descOf is called only when the table is first needed.
    void BindSectionLazily(IHostProxy* host, LazyParamTable::DescriptorOf descOf,
                           std::int32_t idBase, std::int32_t modeCode, std::uint8_t* buffer,
                           std::uint32_t size, const std::uint8_t* defaultBlock,
                           std::int32_t kind = 0) {
        m_host = host;
        PublishBinding(LazyParamTable(descOf, m_host ? m_host->GetVariant() : 0), idBase, modeCode,
                       buffer, size, defaultBlock, kind);
    }

    void PublishBinding(const LazyParamTable& table, std::int32_t idBase, std::int32_t modeCode,
                        std::uint8_t* buffer, std::uint32_t size, const std::uint8_t* defaultBlock,
                        std::int32_t kind) {
        SectionBinding b;
        b.table = table;
        b.idBase = idBase;
        b.modeCode = modeCode;
        b.buffer = buffer;
        b.size = size;
        b.defaultBlock = defaultBlock;
        b.kind = kind;
        Publish(b);
    }

    // The table of a descriptor for the host's variant byte, bound on first use.
    LazyParamTable TableFor(const ParamTableDesc* desc) const {
        return desc ? LazyParamTable(desc, m_host ? m_host->GetVariant() : 0) : LazyParamTable();
    }

    // Makes a binding current; any thread. Every binding the section ever had
    // stays alive with the section (a reader may still hold one), and an equal
    // one is reused, so a section keeps at most one record per distinct binding.
    void Publish(const SectionBinding& binding) {
        std::lock_guard<std::mutex> lock(m_bindLock);
        for (const auto& kept : m_bindings) {
            if (*kept == binding) {
                m_binding.store(kept.get(), std::memory_order_release);
                return;
            }
        }
        m_bindings.push_back(std::make_unique<const SectionBinding>(binding));
        m_binding.store(m_bindings.back().get(), std::memory_order_release);
    }

    // The current binding. Take it once per call where several of its fields
    // are used together.
    const SectionBinding& Bound() const { return *m_binding.load(std::memory_order_acquire); }
    const ParamTable* BoundTable() const { return Bound().table; }
    std::int32_t IdBase() const { return Bound().idBase; }
    std::int32_t ModeCode() const { return Bound().modeCode; }
    std::uint8_t* Buffer() const { return Bound().buffer; }
    std::uint32_t Size() const { return Bound().size; }
    const std::uint8_t* DefaultBlock() const { return Bound().defaultBlock; }

    static bool IsReadOnly(const ParamInfo& row) { return (row.flags & (kParamReadOnly | kParamReadOnly2)) != 0; }

    static std::int32_t Clamp(const ParamInfo& row, std::int32_t value) {
        if (value >= row.maximum) value = row.maximum;
        if (value <= row.minimum) value = row.minimum;
        return value;
    }

    static std::int32_t ReadIndex(const ParamInfo& row) {
        auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
        if (!accessor) return 0;
        MemoryImageGuard lock(MemoryImageLock());
        return accessor->GetIndex(row.buffer, row.offset);
    }

    static std::int32_t WriteIndex(const ParamInfo& row, std::int32_t index) {
        auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
        if (!accessor) return 0;
        MemoryImageGuard lock(MemoryImageLock());
        return accessor->SetIndex(row.buffer, row.offset, index);
    }

    static std::string ReadText(const ParamInfo& row) {
        auto* accessor = dynamic_cast<IAccessorS*>(row.accessor);
        if (!accessor) return std::string();
        MemoryImageGuard lock(MemoryImageLock());
        return accessor->Get(row.buffer, row.offset);
    }

    static std::int32_t TextValue(const ParamInfo& row) {
        const std::string text = ReadText(row);
        return row.converter ? row.converter->FromString(text.c_str()) : 0;
    }

protected:
    IHostProxy* m_host = nullptr;
    std::vector<W35807::ISectionSink*> m_sinks; // under m_sinkLock; null: removed during a walk
    CHfcCriticalSection m_sinkLock;
    int m_delivering = 0; // under m_sinkLock: notifications walking m_sinks now

private:
    const SectionBinding m_unbound{};
    std::atomic<const SectionBinding*> m_binding{&m_unbound};
    std::mutex m_bindLock; // guards m_bindings
    std::vector<std::unique_ptr<const SectionBinding>> m_bindings;
};
