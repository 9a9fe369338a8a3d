// The text pool of the table packers (fxgen, layoutgen): every text once,
// each followed by a NUL, found again by its offset; written as C++ string
// literals for a generated source file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

namespace packgen {

// The offset that stands for a null text.
constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

class TextPool {
public:
    std::uint32_t Add(const char* text) {
        if (!text)
            return kNoText;
        const auto found = m_offsets.find(text);
        if (found != m_offsets.end())
            return found->second;
        const auto offset = static_cast<std::uint32_t>(m_bytes.size());
        m_bytes += text;
        m_bytes += '\0';
        m_offsets.emplace(text, offset);
        return offset;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::map<std::string, std::uint32_t> m_offsets;
};

// `constexpr char name[] = ...;` as string literals of about 100 characters
// each; every byte that is not plain printable ASCII is a three-digit octal
// escape, so that no escape runs into the character after it.
inline void WriteTextPool(std::ostream& out, const char* name, const std::string& bytes) {
    out << "constexpr char " << name << "[] =\n";
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            line += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            line += escape;
        }
        if (line.size() >= 100 || i + 1 == bytes.size()) {
            out << "    \"" << line << "\"\n";
            line.clear();
        }
    }
    if (bytes.empty())
        out << "    \"\"\n";
    out << ";\n\n";
}

} // namespace packgen
