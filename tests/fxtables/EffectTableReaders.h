// What the effect table tests read tables with, written once: row kinds, the
// fields of a default block as the storage kinds read and write them, list and
// number specs, and row lookups by effect type.
#pragma once

#include "fxtables/EffectParamTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fx_test {

// A documented default: the effect type, the parameter number and the value.
struct DocumentedDefault {
    int type;
    int id;
    int value;
};

// Bytes a storage kind spans in the block; 0 for a kind the tables never use.
inline int BytesOfKind(int kind) {
    switch (kind) {
    case 2:
    case 7:
        return 1;
    case 25:
    case 26:
        return 2;
    case 27:
    case 28:
        return 3;
    default:
        return 0;
    }
}

inline bool IsSignedKind(int kind) {
    return kind == 7 || kind == 26 || kind == 28;
}

inline bool IsListType(int type) {
    return type == kParamSelector || type == kParamPopup || type == kParamSwitch;
}

inline bool IsParamType(int type) {
    return type == kParamNumber || IsListType(type) || type == kParamPiecewise;
}

inline bool IsSpacer(const ParamInfo& r) {
    return r.type == kParamNone && r.label[0] == '\0';
}

inline bool IsColumnBreak(const ParamInfo& r) {
    return r.type == kParamNone && std::strcmp(r.label, "\n") == 0;
}

// The little-endian bytes of a row's field.
inline std::uint32_t ReadWord(const std::uint8_t* block, const ParamInfo& row) {
    std::uint32_t word = 0;
    for (int i = 0; i < BytesOfKind(row.kind); ++i)
        word |= std::uint32_t(block[row.offset + i]) << (8 * i);
    return word;
}

// The field of a row as its storage kind reads it from a block.
inline int ReadField(const std::uint8_t* block, const ParamInfo& row) {
    const int width = row.msb - row.lsb + 1;
    const std::uint32_t bits = (ReadWord(block, row) >> row.lsb) & ((1u << width) - 1);
    if (IsSignedKind(row.kind) && (bits >> (width - 1)))
        return int(bits) - (1 << width);
    return int(bits);
}

// Writes a field's bits only, as a storage kind does.
inline void WriteField(std::uint8_t* block, const ParamInfo& row, int value) {
    const int width = row.msb - row.lsb + 1;
    const std::uint32_t mask = ((1u << width) - 1) << row.lsb;
    std::uint32_t word = ReadWord(block, row);
    word = (word & ~mask) | ((std::uint32_t(value) << row.lsb) & mask);
    for (int i = 0; i < BytesOfKind(row.kind); ++i)
        block[row.offset + i] = std::uint8_t(word >> (8 * i));
}

// The lowest and highest value a row's field can hold.
inline void FieldBounds(const ParamInfo& row, int& lo, int& hi) {
    const int width = row.msb - row.lsb + 1;
    lo = IsSignedKind(row.kind) ? -(1 << (width - 1)) : 0;
    hi = IsSignedKind(row.kind) ? (1 << (width - 1)) - 1 : (1 << width) - 1;
}

struct ListEntry {
    int value;
    std::string text;
};

// A list spec: lines split at line feeds (a final one adds no entry);
// "value<tab>text" or just text with the running value; the long part of a text
// ends at '|'.
inline std::vector<ListEntry> ParseList(const char* spec) {
    std::vector<ListEntry> out;
    const std::string s = spec;
    int running = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string::npos)
            end = s.size();
        const std::string line = s.substr(pos, end - pos);
        pos = end + 1;
        ListEntry e{running, line};
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            e.value = int(std::strtol(line.substr(0, tab).c_str(), nullptr, 0));
            e.text = line.substr(tab + 1);
        }
        e.text = e.text.substr(0, e.text.find('|'));
        running = e.value + 1;
        out.push_back(e);
    }
    return out;
}

// The position of a value in a list; -1 when the list does not hold it.
inline int ListPosition(const std::vector<ListEntry>& list, int value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].value == value)
            return int(i);
    return -1;
}

// The raw bounds named by the segments of a number spec ("lo~hi\t..." or
// "v\t..."), widening lo and hi.
inline void SpecBounds(const char* spec, int& lo, int& hi) {
    const std::string s = spec;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t end = s.find('\n', pos);
        if (end == std::string::npos)
            end = s.size();
        const std::string line = s.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string range = line.substr(0, tab);
        const std::size_t tilde = range.find('~', 1);
        const int a = std::atoi(range.substr(0, tilde).c_str());
        const int b = tilde == std::string::npos ? a : std::atoi(range.substr(tilde + 1).c_str());
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
}

// The parameter row with this number in a type's table; null when there is none.
inline const ParamInfo* FindRow(int type, int id) {
    const ParamTableDesc& t = EffectParamTables[type];
    for (std::uint64_t i = 0; i < t.count; ++i)
        if (IsParamType(t.rows[i].type) && t.rows[i].id == id)
            return &t.rows[i];
    return nullptr;
}

// A type's parameter rows in table order.
inline std::vector<const ParamInfo*> ParamRows(int type) {
    std::vector<const ParamInfo*> out;
    const ParamTableDesc& t = EffectParamTables[type];
    for (std::uint64_t i = 0; i < t.count; ++i)
        if (IsParamType(t.rows[i].type))
            out.push_back(&t.rows[i]);
    return out;
}

inline std::string Trace(int type, int id) {
    return std::to_string(type) + "/" + std::to_string(id);
}

} // namespace fx_test
