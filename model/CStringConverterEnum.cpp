/*
 * Converts between the position of an item in a list and its text. The constructor parses the spec
 * into long and short texts, ToString looks a position up, and FromString picks the item with the
 * best Score.
 */
#include "model/CStringConverterEnum.h"

#include "model/ConverterText.h"

#include <algorithm>

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameChars(const char* a, const char* b, std::size_t n, bool ignoreCase) {
    for (std::size_t i = 0; i < n; ++i) {
        const char x = ignoreCase ? LowerAscii(a[i]) : a[i];
        const char y = ignoreCase ? LowerAscii(b[i]) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Same length scores 5, or 4 if only the case differs; a match over the shorter length scores 3 or
// 2.
int Score(const std::string& item, const std::string& text) {
    if (item.size() == text.size()) {
        if (SameChars(item.data(), text.data(), item.size(), false))
            return 5;
        if (SameChars(item.data(), text.data(), item.size(), true))
            return 4;
        return 0;
    }
    const std::size_t n = std::min(item.size(), text.size());
    if (SameChars(item.data(), text.data(), n, false))
        return 3;
    if (SameChars(item.data(), text.data(), n, true))
        return 2;
    return 0;
}

} // namespace

CStringConverterEnum::CStringConverterEnum(const char* spec) {
    ParseEnumSpec(spec, nullptr, &m_longTexts, &m_shortTexts);
}

CStringConverterEnum::~CStringConverterEnum() = default;

std::string CStringConverterEnum::ToString(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_longTexts.size())
        return MakeDisplayString("", nullptr);
    const std::size_t p = static_cast<std::size_t>(position);
    // Relies on both lists having the same length.
    return MakeDisplayString(m_longTexts[p].c_str(), m_shortTexts[p].c_str());
}

int CStringConverterEnum::FromString(const char* text) const {
    const std::string typed = text != nullptr ? text : "";
    int best = 0;
    int bestScore = 0;
    for (std::size_t p = 0; p < m_longTexts.size(); ++p) {
        const int score = Score(m_longTexts[p], typed);
        // Strictly greater, so the earliest item wins a tie. With Off and On, "on" scores 0 and 4
        // and gives 1; "o" scores 2 twice and gives 0, as does a text without a match.
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(p);
        }
    }
    return best;
}

ConverterRange CStringConverterEnum::GetRange() const {
    // An empty list gives 0 to -1.
    return {0, static_cast<int>(m_longTexts.size()) - 1};
}
