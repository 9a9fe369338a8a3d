// The adaptor's configuration: everything that makes one adaptor build differ
// from another, parsed once at library load from entry 1 of the library's
// string table. Five fields separated by tabs: the plug-in names (long and
// short, separated by a newline), the module's path relative to the common
// program files folder, the four-character id, the category keyword and the
// auxiliary outputs switch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class VstAdaptorConfig {
public:
    // Finds the module from the relative path of field 1; answers the full
    // path, or an empty text when no file is there.
    using ModuleFinder = std::function<std::string(const std::string& relativePath)>;

    // From the library's own string table and the common program files folder.
    VstAdaptorConfig();
    // From the given text (at most 127 characters count) and module finder.
    VstAdaptorConfig(const std::string& configuration, const ModuleFinder& findModule);
    ~VstAdaptorConfig();

    std::string manufacturerNames;
    std::uint32_t manufacturerID = 0;
    std::string plugInNames;
    std::int32_t plugInVersion = 0;
    std::string modulePath; // empty when no module file exists
    std::string typeNames;
    std::uint32_t typeID = 0;
    std::uint32_t productID = 0;
    std::int32_t category = 0; // 2048 for the keyword "synth"
    std::string displayName;   // field 0 up to its first newline
    bool auxiliaryOutputs = false;
    bool modulePresent = false;

    // Category value of the keyword "synth".
    static constexpr std::int32_t kSynthCategory = 2048;
    // The configuration string is read into a buffer of this many characters.
    static constexpr int kConfigurationBufferSize = 128;

private:
    void Fill(const std::string& configuration, const ModuleFinder& findModule);
};

// The one record of the library, built at load (InitAdaptorConfig) and freed
// at unload (DestroyAdaptorConfig). Read only after it is built.
const VstAdaptorConfig& AdaptorConfig();
void InitAdaptorConfig();
void DestroyAdaptorConfig();

// Entry 1 of the string table of the library that holds this code; empty when missing.
std::string LoadConfigurationString();
// Field index (from 0) of text split at separator; empty when missing.
std::string SplitField(const char* text, int index, char separator);
// Packs the characters into a code, first character highest; of a longer text
// only the last four count; an empty text gives 0.
std::uint32_t MakeFourCharCode(const std::string& text);
// The common program files folder with the relative path appended; empty when
// the folder is unknown, the path too long or no file exists there.
std::string FindVstModulePath(const std::string& relativePath);
// The same under a given folder.
std::string FindVstModulePathUnder(const std::string& folder, const std::string& relativePath);
