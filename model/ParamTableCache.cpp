#include "model/ParamTableCache.h"

ParamTableCache::ParamTableCache() = default;

ParamTableCache::~ParamTableCache() {
    for (auto& entry : m_tables)
        delete entry.second;
    m_tables.clear();
}

ParamTableCache& ParamTableCache::Instance() {
    static ParamTableCache cache;
    return cache;
}

ParamTable* ParamTableCache::Get(const ParamTableDesc* descriptor, std::uint8_t variant) {
    return Instance().Find(descriptor, variant);
}

ParamTable* ParamTableCache::Find(const ParamTableDesc* descriptor, std::uint8_t variant) {
    const Key key(reinterpret_cast<std::uintptr_t>(descriptor), variant);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_tables.find(key);
        if (it != m_tables.end())
            return it->second;
    }
    // Built without the lock, so that binding a large table does not hold up
    // lookups of others; should another thread have won the race meanwhile,
    // its table is kept and this one dropped.
    ParamTable* made = new ParamTable(*descriptor, variant);
    std::lock_guard<std::mutex> hold(m_lock);
    auto result = m_tables.emplace(key, made);
    if (!result.second)
        delete made;
    return result.first->second;
}

std::size_t ParamTableCache::Size() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_tables.size();
}
