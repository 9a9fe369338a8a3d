#pragma once
// One line of the image manifest: the image's name, the size of one frame, the
// number of frames stacked vertically, the drawing style and its options.
#include <map>
#include <string>
#include <vector>

namespace resgen {

struct ManifestEntry {
    std::string name;
    int width = 0;  // of one frame
    int height = 0; // of one frame
    int frames = 1;
    std::string style;
    std::map<std::string, std::string> options;

    std::string Option(const std::string& key, const std::string& fallback = "") const;
    int IntOption(const std::string& key, int fallback) const;
    // A comma-separated option; '_' in an item stands for a space.
    std::vector<std::string> ListOption(const std::string& key) const;
};

// Reads the manifest; false with a message on stderr for a malformed line.
bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& out);

} // namespace resgen
