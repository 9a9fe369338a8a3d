#include "datafiles/PcgFiles.h"

#include "datafiles/ExportPcg.h"
#include "datafiles/ImportPcg.h"
#include "datafiles/PcgHooks.h"

namespace {

bool Sniff(std::istream& in, int& code) {
    return SniffPcg(in, code);
}

// The loader hands in a working copy of the image and of the flags and keeps
// them only when this returns true, so a damaged file changes nothing.
bool Import(std::istream& in, std::uint8_t* image, ModifiedFlags& flags) {
    try {
        ImportPcg reader(image, flags);
        return reader.Read(in);
    } catch (...) {
        return false;
    }
}

bool Export(std::ostream& out, std::uint8_t* image, std::int32_t type) {
    try {
        ExportPcg writer(image, out);
        return writer.Write(type);
    } catch (...) {
        return false;
    }
}

const PcgHooks kPcgHooks = {Sniff, Import, Export};

} // namespace

void InstallPcgFiles() {
    SetPcgHooks(&kPcgHooks);
}
