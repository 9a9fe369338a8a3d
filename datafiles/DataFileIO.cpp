#include "datafiles/DataFileIO.h"
#include "datafiles/DataFileLoad.h"

#include "win32/Win32Kernel.h"

#include "datafiles/FileIoError.h"
#include "datafiles/ImageStage.h"
#include "datafiles/NativeFile.h"
#include "datafiles/PcgHooks.h"
#include "model/MemoryImage.h"
#include "model/MemoryImageLock.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::ios_base::iostate kReadFailures =
    std::ios_base::failbit | std::ios_base::badbit | std::ios_base::eofbit;
constexpr std::ios_base::iostate kWriteFailures = std::ios_base::failbit | std::ios_base::badbit;

// Gives the stream back with the exception mask it came with.
class ExceptionMaskGuard {
public:
    explicit ExceptionMaskGuard(std::ios& s) : s_(s), saved_(s.exceptions()) {
        s_.exceptions(std::ios_base::goodbit);
    }
    ~ExceptionMaskGuard() {
        try {
            s_.exceptions(saved_);
        } catch (...) {
            // The caller's mask throws on the state a failure left; the
            // failure is reported by the result instead.
        }
    }
    ExceptionMaskGuard(const ExceptionMaskGuard&) = delete;
    ExceptionMaskGuard& operator=(const ExceptionMaskGuard&) = delete;

private:
    std::ios& s_;
    std::ios_base::iostate saved_;
};

void Rewind(std::istream& in, std::istream::pos_type start) {
    in.clear();
    in.seekg(start);
}

void ThrowOnFailures(std::istream& in) {
    in.clear();
    in.exceptions(kReadFailures);
}

// A native body: in place, or its regions through the stage.
bool ReadNativeBody(std::istream& in, std::int32_t version, DataFileTarget& target,
                    ModifiedFlags& flags, ImageStage* stage) {
    if (stage == nullptr)
        return NativeFile::ReadBody(in, version, target, flags);
    if (NativeFile::ReadsInPlace(target.type)) {
        target.image = stage->WholeCopy();
        return NativeFile::ReadBody(in, version, target, flags);
    }
    return NativeFile::ReadBody(in, version, target, flags, stage->Regions());
}

} // namespace

void DataFileLoad::LoadInto(std::istream& in, DataFileTarget& target, ModifiedFlags& flags,
                            ImageStage* stage) {
    in.clear();
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1))
        throw W35807::fileioerror("unknown format");
    bool loaded = false;
    std::int32_t type = 0, productId = 0, version = 0;
    std::uint8_t letter = 0;

    // Native data file. A bank file loads into bank U whatever its letter,
    // into banks A to D (combinations: A, B) only with that bank's letter.
    if (NativeFile::ReadHeader(in, &type, &productId, &version, &letter)) {
        if ((type == kDataFileProgramBank && target.index != 4) ||
            (type == kDataFileCombiBank && target.index != 2)) {
            if (target.index < 0 || letter != 'A' + target.index)
                throw W35807::fileioerror("Cannot load this Bank");
        }
        ThrowOnFailures(in);
        target.type = type;
        if (!ReadNativeBody(in, version, target, flags, stage))
            throw W35807::fileioerror("load native failed");
        loaded = true;
    }
    Rewind(in, start);

    // Native data file inside a VST chunk; no bank letter check.
    if (!loaded && NativeFile::SkipVstChunkHeader(in)) {
        ThrowOnFailures(in);
        if (!NativeFile::ReadHeader(in, &type, &productId, &version, nullptr))
            throw W35807::fileioerror("load VST failed");
        target.type = type;
        if (!ReadNativeBody(in, version, target, flags, stage))
            throw W35807::fileioerror("load VST failed");
        loaded = true;
    }
    Rewind(in, start);

    // PCG file.
    if (!loaded) {
        target.type = kDataFileNone;
        const PcgHooks* pcg = GetPcgHooks();
        int code = 0;
        if (pcg && pcg->sniff && pcg->sniff(in, code)) {
            if (code == 4)
                target.type = kDataFilePcg;
            else if (code == 2)
                target.type = kDataFilePcgRelated;
        }
        if (target.type != kDataFileNone) {
            Rewind(in, start);
            ThrowOnFailures(in);
            if (stage)
                target.image = stage->WholeCopy();
            if (!pcg->import || !pcg->import(in, target.image, flags))
                throw W35807::fileioerror("load PCG failed");
            loaded = true;
        }
    }
    Rewind(in, start);

    if (!loaded)
        throw W35807::fileioerror("unknown format");
}

namespace {

// The saver proper: writes the whole file into `out` or throws.
bool SaveInto(std::iostream& out, const DataFileTarget& source) {
    const std::int32_t type = source.type;
    if (type >= 1 && type <= 16) {
        SizeFieldPatch patch(out);
        if (!NativeFile::WriteHeader(out, source) || !NativeFile::WriteBody(out, source))
            throw std::runtime_error("save native failed");
        patch.Run();
        return true;
    }
    if ((type >= kDataFileVstBank && type <= kDataFileVstSeq) || type == kDataFileVstFavorite) {
        SizeFieldPatch wrapper(out);
        if (!NativeFile::WriteVstChunkHeader(out, type))
            throw std::runtime_error("save VST failed");
        SizeFieldPatch native(out);
        if (!NativeFile::WriteHeader(out, source) || !NativeFile::WriteBody(out, source))
            throw std::runtime_error("save VST failed");
        native.Run();
        wrapper.Run();
        return true;
    }
    if (type == kDataFilePcg) {
        const PcgHooks* pcg = GetPcgHooks();
        return pcg && pcg->exportPcg && pcg->exportPcg(out, source.image, type);
    }
    throw W35807::fileioerror("invalid argument");
}

} // namespace

bool LoadDataFile(std::istream& in, std::uint8_t /*variant*/, DataFileTarget& target,
                  ModifiedFlags& flags) {
    if (target.image == nullptr)
        return false;
    try {
        ExceptionMaskGuard guard(in);
        // The caller's image is left alone until the whole file has been
        // read: the stage holds what was read and is committed only then.
        ImageStage stage(target.image);
        DataFileTarget work = target;
        work.image = nullptr;
        ModifiedFlags workFlags = flags;
        DataFileLoad::LoadInto(in, work, workFlags, &stage);

        stage.Commit(workFlags);
        work.image = target.image;
        target = work;
        flags = std::move(workFlags);
        return true;
    } catch (...) {
        return false;
    }
}

bool LoadDataFileIntoWorkingCopy(std::istream& in, std::uint8_t /*variant*/, DataFileTarget& target,
                                 ModifiedFlags& flags) {
    if (target.image == nullptr)
        return false;
    try {
        ExceptionMaskGuard guard(in);
        DataFileTarget work = target;
        ModifiedFlags workFlags = flags;
        DataFileLoad::LoadInto(in, work, workFlags);
        target = work;
        flags = std::move(workFlags);
        return true;
    } catch (...) {
        return false;
    }
}

bool SaveDataFile(std::ostream& out, std::uint8_t /*variant*/, const DataFileTarget& source) {
    if (source.image == nullptr)
        return false;
    try {
        std::unique_ptr<std::uint8_t[]> snapshot(new std::uint8_t[MemoryImageLayout::kSize]);
        {
            MemoryImageGuard lock(MemoryImageLock());
            // Saving all songs stores the current multi into its song entry
            // of the caller's image first, as the file will hold it.
            if (source.type == kDataFileAllSeq && !NativeFile::StoreCurrentMulti(source.image))
                return false;
            std::memcpy(snapshot.get(), source.image, MemoryImageLayout::kSize);
        }
        DataFileTarget work = source;
        work.image = snapshot.get();

        std::stringstream buffer(std::ios_base::in | std::ios_base::out | std::ios_base::binary);
        buffer.exceptions(kWriteFailures);
        if (!SaveInto(buffer, work))
            return false;
        const std::string bytes = buffer.str();
        ExceptionMaskGuard guard(out);
        out.clear();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    } catch (...) {
        return false;
    }
}

std::string ResolveFileLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    std::error_code ec;
    // A chain of links ends at the file; a loop is given up where the system
    // gives up too.
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

bool IsFileReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool SaveDataFileAtomically(const std::string& path, std::uint8_t variant,
                            const DataFileTarget& source) {
    std::string temp;
    try {
        // A link is followed: the file it names is written, beside itself,
        // and the link stays.
        const std::string target = ResolveFileLinks(path);
        // A read-only file is the user's word that it stays as it is.
        if (IsFileReadOnly(target))
            return false;
        // The whole file is built first; only a complete one is written.
        std::ostringstream data(std::ios_base::binary);
        if (!SaveDataFile(data, variant, source))
            return false;
        const std::string bytes = data.str();
        std::random_device rd;
        std::ostringstream name;
        name << target << ".~" << std::hex << rd() << rd() << ".tmp";
        temp = name.str();
        HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        // The data is on disk before the new name replaces the old file, so a
        // crash leaves either the old file or the whole new one.
        bool ok =
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(file);
        ok = CloseHandle(file) && ok;
        // The new file takes the old one's permissions.
        std::error_code ec;
        const std::filesystem::file_status old = std::filesystem::status(target, ec);
        if (ok && !ec && std::filesystem::is_regular_file(old))
            std::filesystem::permissions(temp, old.permissions(),
                                         std::filesystem::perm_options::replace, ec);
        ok = ok && MoveFileExA(temp.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!ok)
            DeleteFileA(temp.c_str());
        return ok;
    } catch (...) {
        if (!temp.empty())
            DeleteFileA(temp.c_str());
        return false;
    }
}

bool SniffDataStream(std::istream& in, std::int32_t* type, std::int32_t* productId) {
    if (type)
        *type = 0;
    if (productId)
        *productId = 0;
    try {
        ExceptionMaskGuard guard(in);
        in.clear();
        const std::istream::pos_type start = in.tellg();
        std::int32_t t = 0, p = 0, v = 0;
        if (NativeFile::ReadHeader(in, &t, &p, &v)) {
            if (type)
                *type = t;
            if (productId)
                *productId = kProductIdThis;
            return true;
        }
        if (start == std::istream::pos_type(-1))
            return false;
        Rewind(in, start);
        if (NativeFile::SkipVstChunkHeader(in) && NativeFile::ReadHeader(in, &t, &p, &v)) {
            if (type)
                *type = t;
            if (productId)
                *productId = kProductIdThis;
            return true;
        }
        Rewind(in, start);
        const PcgHooks* pcg = GetPcgHooks();
        int code = 0;
        if (pcg && pcg->sniff && pcg->sniff(in, code) && (code == 4 || code == 2)) {
            if (type)
                *type = code == 4 ? kDataFilePcg : kDataFilePcgRelated;
            if (productId)
                *productId = code == 4 ? kProductIdThis : kProductIdRelated;
            return true;
        }
        Rewind(in, start);
        return false;
    } catch (...) {
        if (type)
            *type = 0;
        if (productId)
            *productId = 0;
        return false;
    }
}

bool SniffDataFile(const std::string& path, std::int32_t* type, std::int32_t* productId) {
    if (type)
        *type = 0;
    if (productId)
        *productId = 0;
    std::ifstream file;
    if (!OpenDataFileForReading(path, file))
        return false;
    return SniffDataStream(file, type, productId);
}

bool OpenDataFileForReading(const std::string& path, std::ifstream& file) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return false;
    file.open(path, std::ios_base::in | std::ios_base::binary);
    return static_cast<bool>(file);
}
