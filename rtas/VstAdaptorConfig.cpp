/*
 * Builds the library's single configuration record and hands it out. Loading the library runs
 * InitAdaptorConfig, which reads the string resource, splits it into fields and looks for the
 * module on disk. Readers then go through AdaptorConfig, which falls back to an empty record
 * whenever the real one does not exist. The helpers for splitting, packing and path lookup keep no
 * state of their own.
 */
#include "VstAdaptorConfig.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "rtas/RtasOs.h"
#include "win32/Win32Kernel.h"

namespace {
std::unique_ptr<VstAdaptorConfig> gConfig;

// Built while the library loads.
const bool gConfigBuilt = (InitAdaptorConfig(), true);
} // namespace

VstAdaptorConfig::VstAdaptorConfig() {
    Fill(LoadConfigurationString(), &FindVstModulePath);
}

VstAdaptorConfig::VstAdaptorConfig(const std::string& configuration,
                                   const ModuleFinder& findModule) {
    // Cuts the text to what the load buffer holds beside its terminator, so a given text is
    // limited like one from the string table.
    Fill(configuration.substr(0, kConfigurationBufferSize - 1), findModule);
}

VstAdaptorConfig::~VstAdaptorConfig() = default;

// An empty text leaves the members at their defaults and never calls the finder. Missing fields
// come out empty, so a short text still fills the record.
void VstAdaptorConfig::Fill(const std::string& configuration, const ModuleFinder& findModule) {
    if (configuration.empty())
        return;
    const char* text = configuration.c_str();
    const std::string names = SplitField(text, 0, '\t');
    const std::string relativePath = SplitField(text, 1, '\t');
    const std::string id = SplitField(text, 2, '\t');
    const std::string keyword = SplitField(text, 3, '\t');
    const std::string aux = SplitField(text, 4, '\t');

    manufacturerNames = "PELK Inc.\nPelk";
    manufacturerID = MakeFourCharCode("Pelk");
    plugInNames = names;
    plugInVersion = 1;
    modulePath = findModule ? findModule(relativePath) : std::string();
    typeNames = names;
    typeID = MakeFourCharCode(id);
    productID = typeID;
    // The match is exact: "Synth" or a missing keyword gives 0.
    category = keyword == "synth" ? kSynthCategory : 0;
    displayName = SplitField(names.c_str(), 0, '\n');
    // Text that does not start with a number counts as 0, so an empty field means no auxiliary
    // outputs.
    auxiliaryOutputs = std::strtol(aux.c_str(), nullptr, 10) != 0;
    modulePresent = !modulePath.empty();
}

// The reference points into the record itself and must not be kept past DestroyAdaptorConfig.
const VstAdaptorConfig& AdaptorConfig() {
    static const VstAdaptorConfig kEmpty("", nullptr);
    return gConfig ? *gConfig : kEmpty;
}

void InitAdaptorConfig() {
    if (gConfig)
        return;
    gConfig = std::make_unique<VstAdaptorConfig>();
    std::atexit(&DestroyAdaptorConfig);
}

void DestroyAdaptorConfig() {
    gConfig.reset();
}

// Looks the module up by this function's own address, which finds the library rather than the host
// program. The reference count stays unchanged, so there is no handle to release.
std::string LoadConfigurationString() {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const char*>(&LoadConfigurationString), &module))
        return {};
    char buffer[VstAdaptorConfig::kConfigurationBufferSize] = {};
    if (RtasOs::LoadStringA(module, 1, buffer, sizeof buffer) <= 0)
        return {};
    return buffer;
}

// Walks past index separators, then copies up to the next one or the end. For "a,,b" split at
// commas, field 1 is empty, field 2 is "b" and field 3 is missing, which also gives an empty text.
std::string SplitField(const char* text, int index, char separator) {
    if (!text || index < 0)
        return {};
    const char* start = text;
    for (int field = 0; field < index; ++field) {
        start = std::strchr(start, separator);
        if (!start)
            return {};
        ++start;
    }
    const char* end = std::strchr(start, separator);
    return end ? std::string(start, end) : std::string(start);
}

// "Pelk" becomes 0x50656C6B; a fifth character would shift the first one out.
std::uint32_t MakeFourCharCode(const std::string& text) {
    std::uint32_t code = 0;
    for (char c : text) {
        // Characters count as signed: one above 0x7F sets all the higher bits.
        code = (code << 8) |
               static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    return code;
}

std::string FindVstModulePath(const std::string& relativePath) {
    char folder[MAX_PATH] = {};
    if (RtasOs::SHGetFolderPathA(nullptr, RtasOs::CSIDL_PROGRAM_FILES_COMMON, nullptr,
                                 RtasOs::SHGFP_TYPE_CURRENT, folder) != RtasOs::S_OK)
        return {};
    return FindVstModulePathUnder(folder, relativePath);
}

std::string FindVstModulePathUnder(const std::string& folder, const std::string& relativePath) {
    // The length check leaves room for the terminator, which the copy below includes.
    if (folder.empty() || folder.size() >= MAX_PATH)
        return {};
    char path[MAX_PATH] = {};
    std::memcpy(path, folder.c_str(), folder.size() + 1);
    if (!RtasOs::PathAppendA(path, relativePath.c_str()))
        return {};
    // A folder is no module: an empty relative path must not name the common folder itself.
    const DWORD attributes = RtasOs::GetFileAttributesA(path);
    if (attributes == RtasOs::INVALID_FILE_ATTRIBUTES ||
        (attributes & RtasOs::FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return path;
}
