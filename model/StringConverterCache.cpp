/*
 * Hands out shared converters so that rows with equal keys use one object. CreateStringConverter
 * turns the row into a text key, asks the cache, and on a miss builds the converter and inserts
 * it. The cache owns the result, so callers must not delete it.
 */
#include "model/StringConverterCache.h"

#include "model/CStringConverterCont.h"
#include "model/CStringConverterEnum.h"
#include "model/CStringConverterStr.h"
#include "model/ParamInfo.h"

#include <cstdio>

// The spec comes last and the four numbers hold no commas, so a comma inside the spec cannot make
// two different records share a key. Variant 0, type 5, range 0 to 127 and spec "x" give
// "0,5,0,127,x". The longest head has 22 characters, well within the buffer.
std::string MakeConverterKey(const ConverterKeyRecord& record) {
    char head[64];
    std::snprintf(head, sizeof head, "%u,%u,%d,%d,", static_cast<unsigned>(record.variant),
                  static_cast<unsigned>(record.type), static_cast<int>(record.minimum),
                  static_cast<int>(record.maximum));
    std::string key(head);
    if (record.spec != nullptr)
        key += record.spec;
    return key;
}

StringConverterCache::StringConverterCache() = default;

StringConverterCache::~StringConverterCache() {
    for (auto& entry : m_converters)
        delete entry.second;
    m_converters.clear();
}

StringConverterCache& StringConverterCache::Instance() {
    static StringConverterCache cache;
    return cache;
}

IStringConverter* StringConverterCache::Find(const std::string& key) const {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_converters.find(key);
    return it == m_converters.end() ? nullptr : it->second;
}

IStringConverter* StringConverterCache::Insert(const std::string& key,
                                               IStringConverter* converter) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto result = m_converters.emplace(key, converter);
    // The earlier entry stays in place, so the caller must go on with the returned pointer, not
    // its own.
    if (!result.second)
        delete converter;
    return result.first->second;
}

std::size_t StringConverterCache::Size() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_converters.size();
}

IStringConverter* CreateStringConverter(StringConverterCache& cache, std::uint8_t variant,
                                        std::uint8_t type, int minimum, int maximum,
                                        const char* spec) {
    if (spec == nullptr)
        spec = "";
    const std::string key =
        MakeConverterKey({variant, type, static_cast<std::int16_t>(minimum),
                          static_cast<std::int16_t>(maximum), spec});
    if (IStringConverter* found = cache.Find(key))
        return found;
    // No lock is held while the converter is built, so two threads may both build one for the same
    // key; Insert keeps the first.
    IStringConverter* made = nullptr;
    switch (type) {
    case kParamText:
        made = new CStringConverterStr();
        break;
    case kParamSelector:
    case kParamPopup:
    case kParamSwitch:
        made = new CStringConverterEnum(spec);
        break;
    case kParamNumber:
    case kParamPiecewise:
    case kParamNumber2:
        made = new CStringConverterCont(minimum, maximum, spec);
        break;
    default:
        return nullptr;
    }
    return cache.Insert(key, made);
}
