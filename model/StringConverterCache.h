// The process-wide cache of spec-built converters and the factory that fills it.
#pragma once

#include "model/IStringConverter.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// The key fields of a converter.
struct ConverterKeyRecord {
    std::uint8_t variant;
    std::uint8_t type;
    std::int16_t minimum;
    std::int16_t maximum;
    const char* spec;
};

// "variant,type,minimum,maximum," followed by the row's spec text; minimum and maximum
// count only their low 16 bits, as signed numbers.
std::string MakeConverterKey(const ConverterKeyRecord& record);

// Owns every converter made through it; entries are never removed, and the
// destructor deletes them all. Safe to use from several threads at once.
class StringConverterCache {
public:
    StringConverterCache();
    ~StringConverterCache();
    StringConverterCache(const StringConverterCache&) = delete;
    StringConverterCache& operator=(const StringConverterCache&) = delete;

    // The process-wide cache, made on first use and destroyed at process exit.
    static StringConverterCache& Instance();

    IStringConverter* Find(const std::string& key) const;
    // Inserts the converter unless the key is already there; then deletes the
    // newcomer. Answers the converter that the cache holds.
    IStringConverter* Insert(const std::string& key, IStringConverter* converter);
    std::size_t Size() const;

private:
    mutable std::mutex m_lock;
    std::map<std::string, IStringConverter*> m_converters;
};

// The shared converter of a row: type 4 a CStringConverterStr, 6 to 8 a
// CStringConverterEnum, 5, 9 and 10 a CStringConverterCont; null for other
// types. spec is the row's spec already reduced to the variant's part.
IStringConverter* CreateStringConverter(StringConverterCache& cache, std::uint8_t variant,
                                        std::uint8_t type, int minimum, int maximum,
                                        const char* spec);
