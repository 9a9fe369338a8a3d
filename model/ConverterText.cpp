/*
 * Cuts display specs into pieces and puts long and short texts together for display. SplitString
 * does the cutting for the field, list and variant readers, so its handling of empty pieces and
 * null text holds for each of them. All results are copies, so none depends on the caller's text
 * afterwards.
 */
#include "model/ConverterText.h"

#include "model/NumberText.h"

#include <cstdlib>
#include <cstring>

std::vector<std::string> SplitString(const char* text, char separator) {
    std::vector<std::string> pieces;
    if (text == nullptr)
        return pieces;
    const char* start = text;
    const char* p = text;
    for (; *p != '\0'; ++p) {
        if (*p == separator) {
            pieces.emplace_back(start, p);
            start = p + 1;
        }
    }
    // At the end p stands on the NUL. With "a|" start has caught up with p and one piece results;
    // "|a" gives an empty piece and "a".
    if (p != start)
        pieces.emplace_back(start, p);
    return pieces;
}

std::string GetSeparatedField(const char* text, int index, char separator) {
    if (text == nullptr || index < 0)
        return std::string();
    std::vector<std::string> pieces = SplitString(text, separator);
    if (static_cast<std::size_t>(index) >= pieces.size())
        return std::string();
    return pieces[static_cast<std::size_t>(index)];
}

void ParseEnumSpec(const char* spec, std::vector<std::int32_t>* values,
                   std::vector<std::string>* longTexts, std::vector<std::string>* shortTexts) {
    if (values != nullptr)
        values->clear();
    if (longTexts != nullptr)
        longTexts->clear();
    if (shortTexts != nullptr)
        shortTexts->clear();
    std::int32_t running = 0;
    // A null spec gives no lines, so the vectors stay cleared. An empty line between others still
    // adds an entry and uses up a number.
    for (const std::string& line : SplitString(spec, '\n')) {
        std::int32_t value = running;
        std::string text = line;
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            // The number before the tab also restarts the count: "5<TAB>A", then "B", gives A 5
            // and B 6.
            value = ReadInt32Base0(line.substr(0, tab).c_str());
            text = line.substr(tab + 1);
        }
        if (values != nullptr)
            values->push_back(value);
        std::vector<std::string> parts = SplitString(text.c_str(), '|');
        std::string longText = parts.size() > 0 ? parts[0] : std::string();
        std::string shortText = parts.size() > 1 ? parts[1] : std::string();
        if (shortText.empty())
            shortText = longText;
        if (longTexts != nullptr)
            longTexts->push_back(longText);
        if (shortTexts != nullptr)
            shortTexts->push_back(shortText);
        // Added as unsigned because signed overflow after the largest value would be undefined.
        running = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
    }
}

std::string MakeDisplayString(const char* longText, const char* shortText) {
    if (longText == nullptr)
        longText = "";
    if (shortText == nullptr || *shortText == '\0')
        shortText = longText;
    std::string display(longText);
    // Appended as a single character, since a C string operand would end before its NUL and add
    // nothing.
    display += '\0';
    display += shortText;
    display += '\0';
    return display;
}

std::string SelectVariantSpec(const char* spec, std::uint8_t variant) {
    if (spec == nullptr)
        return std::string();
    std::vector<std::string> pieces = SplitString(spec, '\f');
    if (pieces.size() <= 1)
        return std::string(spec);
    // Numbers sit at even places and specs after them: "0\fA\f1\fB" with variant 1 matches at i =
    // 2 and returns "B".
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const unsigned long number = std::strtoul(pieces[i].c_str(), nullptr, 0);
        if (static_cast<std::uint8_t>(number) == variant)
            return i + 1 < pieces.size() ? pieces[i + 1] : std::string();
    }
    return std::string();
}
