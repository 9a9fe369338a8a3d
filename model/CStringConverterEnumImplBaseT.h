// The common part of the list converters whose items are names of stored or
// built-in things (or MIDI channels) rather than texts of a spec. The class T
// supplies ItemCount() and ItemText(position), the position's display text
// (long text, NUL, short text, NUL); this template turns them into the
// converter operations. Converters of this family are owned by the object
// that creates them and cache nothing: every text is built from the current
// data.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>

#include "model/ConverterText.h"
#include "model/IStringConverter.h"

namespace named_list_detail {

// How well a typed text matches an item's long text: 5 equal, 4 equal
// ignoring case, 3 agreeing over the shorter length, 2 the same ignoring case
// over the shorter length, 0 otherwise (the scoring of the lists built from spec text).
inline int ScoreText(const std::string& item, const std::string& text) {
    auto same = [&](std::size_t n, bool ignoreCase) {
        for (std::size_t i = 0; i < n; ++i) {
            char a = item[i], b = text[i];
            if (ignoreCase) {
                a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
                b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }
            if (a != b)
                return false;
        }
        return true;
    };
    if (item.size() == text.size())
        return same(item.size(), false) ? 5 : same(item.size(), true) ? 4 : 0;
    const std::size_t n = item.size() < text.size() ? item.size() : text.size();
    return same(n, false) ? 3 : same(n, true) ? 2 : 0;
}

// The long text of a display text: everything before the first NUL.
inline std::string LongText(const std::string& display) {
    return std::string(display.c_str());
}

// A name field of a record: at most 24 characters, ending early at the first
// character below 32. Trailing blanks stay.
inline std::string ItemNameToString(const char* name, std::size_t length = 24) {
    if (name == nullptr)
        return std::string();
    std::size_t n = 0;
    while (n < length && static_cast<unsigned char>(name[n]) >= 32)
        ++n;
    return std::string(name, n);
}

} // namespace named_list_detail

template <typename T> class CStringConverterEnumImplBaseT : public IStringConverter {
public:
    ~CStringConverterEnumImplBaseT() override = default;

    // The item text of a position inside the list; the empty display text
    // for any other position.
    std::string ToString(int position) const override {
        if (position < 0 || position >= Self().ItemCount())
            return MakeDisplayString("", nullptr);
        return Self().ItemText(position);
    }

    // The first position whose long item text matches the typed text best;
    // 0 when none matches at all.
    int FromString(const char* text) const override {
        const std::string typed = text != nullptr ? text : "";
        int best = 0;
        int bestScore = 0;
        const int count = Self().ItemCount();
        for (int p = 0; p < count; ++p) {
            const int score = named_list_detail::ScoreText(
                named_list_detail::LongText(Self().ItemText(p)), typed);
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
        return best;
    }

    ConverterRange GetRange() const override { return {0, Self().ItemCount() - 1}; }

    // Where the items come from, for the classes that take a source.
    template <typename S> void SetSource(S* source) { static_cast<T*>(this)->AssignSource(source); }

private:
    const T& Self() const { return static_cast<const T&>(*this); }
};
