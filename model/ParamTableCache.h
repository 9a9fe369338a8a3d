// The process-wide cache of bound parameter tables: one per constant table and
// variant byte, so every section bound to the same table shares one object.
#pragma once

#include "model/ParamTable.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

class ParamTableCache {
public:
    ParamTableCache();
    // Deletes every table (accessors and converters belong to their caches).
    ~ParamTableCache();
    ParamTableCache(const ParamTableCache&) = delete;
    ParamTableCache& operator=(const ParamTableCache&) = delete;

    // The bound table for the descriptor and variant of the process-wide
    // cache, built on first use; never null. Safe from several threads at
    // once: every caller gets the same table.
    static ParamTable* Get(const ParamTableDesc* descriptor, std::uint8_t variant);

    // The same on this cache object.
    ParamTable* Find(const ParamTableDesc* descriptor, std::uint8_t variant);
    std::size_t Size() const;

    static ParamTableCache& Instance();

private:
    // Ordered by descriptor address, then variant byte.
    using Key = std::pair<std::uintptr_t, std::uint8_t>;
    mutable std::mutex m_lock;
    std::map<Key, ParamTable*> m_tables;
};
