// The process-wide cache of numeric accessors and the factory that fills it.
#pragma once

#include "model/IAccessor.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

// What makes two rows share an accessor: the field description and, for list
// rows, the list's value column. Keys compare field by field, then value by
// value (a key that is a prefix of another comes first).
struct AccessorKey {
    std::uint8_t variant;
    std::int32_t type;
    std::int32_t kind;
    std::uint16_t lsb;
    std::uint16_t msb;
    std::vector<std::int32_t> values; // list rows only

    bool operator<(const AccessorKey& other) const;
};

// Owns every numeric accessor made through it; entries are never removed, and
// the destructor deletes them all. Safe to use from several threads at once.
class AccessorCache {
public:
    AccessorCache();
    ~AccessorCache();
    AccessorCache(const AccessorCache&) = delete;
    AccessorCache& operator=(const AccessorCache&) = delete;

    // The process-wide cache, made on first use and destroyed at process exit.
    static AccessorCache& Instance();

    // The accessor under the key, or null.
    IAccessor* Find(const AccessorKey& key) const;
    // Inserts the accessor under the key unless the key is already there; then
    // deletes the newcomer. Answers the accessor that the cache holds.
    IAccessor* Insert(const AccessorKey& key, IAccessor* accessor);
    std::size_t Size() const;

    // A list row's accessor by its field description and spec text, so that
    // the many rows that share one spec (a drum kit's 128 keys) parse it once.
    // Null when the text has not been seen.
    IAccessor* FindBySpec(const AccessorKey& field, const std::string& spec) const;
    void RememberSpec(const AccessorKey& field, const std::string& spec, IAccessor* accessor);

private:
    using SpecKey = std::tuple<std::uint8_t, std::int32_t, std::int32_t, std::uint16_t,
                               std::uint16_t, std::string>;
    static SpecKey MakeSpecKey(const AccessorKey& field, const std::string& spec);

    mutable std::mutex m_lock;
    std::map<AccessorKey, IAccessor*> m_accessors;
    std::map<SpecKey, IAccessor*> m_bySpec; // entries of m_accessors, not owned twice
};

// The accessor of a row, or null. Text rows (type 4) get the text accessor of
// their kind (1, 31, 32, 33); numbers (types 5, 9, 10) the class of kinds 2 to
// 28; lists (types 6, 7, 8) a CAccessorMapped over it with the value column
// of its spec text (not for kinds 20 and 24). spec is the row's spec text,
// already reduced to the variant's part. Use the result as IAccessorS for type 4, IAccessorI else.
IAccessor* CreateAccessor(AccessorCache& cache, std::uint8_t variant, std::int32_t type,
                          std::int32_t kind, std::uint16_t lsb, std::uint16_t msb,
                          const char* spec);
