// The text accessors of text rows (type 4). There is one process-wide object of
// each; CreateAccessor hands them out.
#pragma once

#include "model/IAccessor.h"

#include <cstddef>

// Kinds 1 and 31: a blank-padded text of N bytes (16 or 24). Get reads up to
// the first byte outside 32..127 and pads with blanks to N; Set stores the
// first N characters and blanks the rest. Both answer a display text.
template <std::size_t N> class CAccessorStr : public IAccessorS {
public:
    ~CAccessorStr() override = default;
    std::string Get(const std::uint8_t* buffer, std::uint32_t offset) const override;
    std::string Set(std::uint8_t* buffer, std::uint32_t offset, const char* text) const override;
};

// Kind 32: a NUL-padded text of N (32) bytes. Get answers the bytes less their
// trailing blanks and NULs, as a bare text; Set of a non-empty text zeroes the
// field and stores its first N characters; the empty text writes nothing.
template <std::size_t N> class CAccessorStrVZ : public IAccessorS {
public:
    ~CAccessorStrVZ() override = default;
    std::string Get(const std::uint8_t* buffer, std::uint32_t offset) const override;
    std::string Set(std::uint8_t* buffer, std::uint32_t offset, const char* text) const override;
};

// Kind 33: a blank-padded text of N (256) bytes. Get answers the bytes less
// their trailing blanks as a display text (NULs are not trimmed); Set of a
// non-empty text blanks the field and stores its first N characters; the empty
// text writes nothing.
template <std::size_t N> class CAccessorStrV : public IAccessorS {
public:
    ~CAccessorStrV() override = default;
    std::string Get(const std::uint8_t* buffer, std::uint32_t offset) const override;
    std::string Set(std::uint8_t* buffer, std::uint32_t offset, const char* text) const override;
};

// The process-wide objects, made on first use and kept until the process ends.
IAccessorS* GetTextAccessor16();
IAccessorS* GetTextAccessor24();
IAccessorS* GetTextAccessorVZ32();
IAccessorS* GetTextAccessorV256();
