// Port names that mark the instrument's own ports, for every back end.
#include <algorithm>
#include <cctype>
#include <string>

#include "WinMMPorts.h"

namespace winmm_detail {

bool IsInstrumentPortName(const std::string& name) {
    static const std::string maker = "pelk";
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The maker's name as a word of its own: not inside a longer word.
    for (std::size_t at = lower.find(maker); at != std::string::npos;
         at = lower.find(maker, at + 1)) {
        const std::size_t after = at + maker.size();
        const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1]));
        const bool endsWord =
            after == lower.size() || !std::isalnum(static_cast<unsigned char>(lower[after]));
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace winmm_detail
