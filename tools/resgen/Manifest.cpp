/*
 * Turns the text manifest into entries that the drawing styles query by option name. ReadManifest
 * splits each line into five fixed fields and key=value options, all kept as strings. The option
 * getters convert a value only when a style asks for it, so a bad number surfaces while drawing,
 * not while reading.
 */
#include "Manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace resgen {

std::string ManifestEntry::Option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

// The fallback covers only an absent key; a present value that doesn't start with a number makes
// std::stoi throw.
int ManifestEntry::IntOption(const std::string& key, int fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : std::stoi(it->second);
}

std::vector<std::string> ManifestEntry::ListOption(const std::string& key) const {
    std::vector<std::string> items;
    std::string value = Option(key);
    if (value.empty())
        return items;
    std::string item;
    // The added comma flushes the last item. Empty items keep their place: "A_B,,C" gives "A B",
    // "" and "C".
    for (char c : value + ",") {
        if (c == ',') {
            items.push_back(item);
            item.clear();
        } else {
            item += c == '_' ? ' ' : c;
        }
    }
    return items;
}

bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "resgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        size_t bar = line.find('|');
        if (bar == std::string::npos) {
            std::fprintf(stderr, "resgen: %s:%d: no reason given\n", path.c_str(), number);
            return false;
        }
        // Text after the bar is required but dropped. Options split at whitespace, so values
        // cannot contain spaces.
        std::istringstream fields(line.substr(0, bar));
        ManifestEntry e;
        if (!(fields >> e.name >> e.width >> e.height >> e.frames >> e.style) || e.width <= 0 ||
            e.height <= 0 || e.frames <= 0) {
            std::fprintf(stderr, "resgen: %s:%d: malformed entry\n", path.c_str(), number);
            return false;
        }
        std::string option;
        while (fields >> option) {
            size_t eq = option.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "resgen: %s:%d: bad option %s\n", path.c_str(), number,
                             option.c_str());
                return false;
            }
            // Splits at the first '='; a repeated key keeps its last value.
            e.options[option.substr(0, eq)] = option.substr(eq + 1);
        }
        // Entries are appended, so those read before a failing line stay in out.
        out.push_back(e);
    }
    return true;
}

} // namespace resgen
