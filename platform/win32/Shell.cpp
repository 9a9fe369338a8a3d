// The shell stand-in: item id lists over the real file system, the desktop
// folder and its sub-folders, paths from lists, and single-entry file finds.
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "ShellInternal.h"
#include "UserInternal.h"

namespace win32user {

// Layout: a 16-bit cb that counts itself and the name, the name without a closing zero, then a
// zero cb ending the list. "usr" has cb 5 and takes 7 bytes in all.
std::vector<BYTE> ChildIdOf(const std::string& name) {
    std::vector<BYTE> out(2 + name.size() + 2, 0);
    const WORD cb = static_cast<WORD>(2 + name.size());
    std::memcpy(out.data(), &cb, 2);
    std::memcpy(out.data() + 2, name.data(), name.size());
    return out;
}

std::vector<BYTE> IdListOf(const std::string& absolutePath) {
    std::vector<BYTE> out;
    std::size_t at = 0;
    while (at < absolutePath.size()) {
        const std::size_t end = std::min(absolutePath.find('/', at), absolutePath.size());
        if (end > at) {
            std::vector<BYTE> one = ChildIdOf(absolutePath.substr(at, end - at));
            // Leave out each child's own closing cb, since a zero there would end the list after
            // the first component. "/usr/lib" becomes two 5-byte ids and one closing cb, 12 bytes.
            out.insert(out.end(), one.begin(), one.end() - 2);
        }
        // Repeated or trailing slashes give end == at on the next round and add no id.
        at = end + 1;
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Appends to components without clearing it, and on a malformed list leaves the ones already read.
// The walk is bounded by the zero cb alone, so the list must have one.
bool ComponentsOf(LPCITEMIDLIST pidl, std::vector<std::string>* components) {
    if (!pidl)
        return false;
    const BYTE* p = reinterpret_cast<const BYTE*>(pidl);
    for (;;) {
        WORD cb;
        // Copied out because ids of odd length leave the next cb unaligned.
        std::memcpy(&cb, p, 2);
        if (cb == 0)
            return true;
        // A cb of 2 would be an empty name, and 1 would make the length cb - 2 wrap around.
        if (cb < 3)
            return false;
        components->emplace_back(reinterpret_cast<const char*>(p + 2), cb - 2u);
        p += cb;
    }
}

std::string JoinPath(const std::vector<std::string>& components) {
    std::string path;
    for (const std::string& c : components)
        path += "/" + c;
    return path.empty() ? "/" : path;
}

namespace {

// A folder of the file system, by its absolute path.
class ShellFolder final : public IShellFolder {
public:
    explicit ShellFolder(std::string path) : path_(std::move(path)) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_INVALIDARG;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellFolder)) {
            AddRef();
            *out = static_cast<IShellFolder*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT BindToObject(LPCITEMIDLIST pidl, IBindCtx*, REFIID iid, void** out) override {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        std::vector<std::string> parts;
        if (!ComponentsOf(pidl, &parts) || parts.empty())
            return E_INVALIDARG;
        // The root is treated as empty so that its children become "/usr", not "//usr".
        std::string path = path_ == "/" ? "" : path_;
        for (const std::string& p : parts)
            path += "/" + p;
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return E_FAIL;
        // The new folder starts with one reference and QueryInterface adds the caller's. Release
        // then drops the first, which also deletes the folder if the interface was refused.
        auto* folder = new ShellFolder(path);
        const HRESULT hr = folder->QueryInterface(iid, out);
        folder->Release();
        return hr;
    }

    HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* pidls, SFGAOF* attributes) override {
        if (!attributes || (count && !pidls))
            return E_INVALIDARG;
        // The caller passes in the attributes it asks about and gets back those shared by all the
        // items. A folder and a regular file together leave at most SFGAO_FILESYSTEM; an item that
        // cannot be found leaves none. With a count of 0 the request comes back unchanged.
        SFGAOF all = *attributes;
        for (UINT i = 0; i < count; ++i) {
            std::vector<std::string> parts;
            // Items must be direct children, one id each. A bad one returns before attributes is
            // written.
            if (!ComponentsOf(pidls[i], &parts) || parts.size() != 1)
                return E_INVALIDARG;
            const std::string path = (path_ == "/" ? "" : path_) + "/" + parts[0];
            SFGAOF has = 0;
            struct stat st;
            if (stat(path.c_str(), &st) == 0) {
                if (S_ISDIR(st.st_mode))
                    has = SFGAO_FOLDER | SFGAO_FILESYSTEM;
                else if (S_ISREG(st.st_mode))
                    has = SFGAO_FILESYSTEM | SFGAO_STREAM;
            }
            all &= has;
        }
        *attributes = all;
        return S_OK;
    }

private:
    // Private, so that a folder can only live on the heap and end through Release.
    ~ShellFolder() = default;
    std::string path_;
    // Starts at 1: the reference belongs to whoever created the object.
    std::atomic<ULONG> refs_{1};
};

std::mutex gFinds;
// Only the keys matter: they are the find handles still open.
std::map<std::uintptr_t, int> gFindTable;
std::uintptr_t gNextFind = 0x70000000;

} // namespace

} // namespace win32user

using namespace win32user;

const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The desktop is the file system root. The caller owns the one reference and must release it.
HRESULT SHGetDesktopFolder(IShellFolder** out) {
    if (!out)
        return E_INVALIDARG;
    *out = new ShellFolder("/");
    return S_OK;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, char* path) {
    if (!path)
        return FALSE;
    // Cleared first, so a failure leaves an empty string. The buffer must hold MAX_PATH
    // characters, closing zero included.
    path[0] = '\0';
    std::vector<std::string> parts;
    if (!ComponentsOf(pidl, &parts))
        return FALSE;
    const std::string joined = JoinPath(parts);
    if (joined.size() >= MAX_PATH)
        return FALSE;
    std::memcpy(path, joined.c_str(), joined.size() + 1);
    return TRUE;
}

// Looks up exactly the path given, without expanding wildcards, so the result is that one entry.
HANDLE FindFirstFileA(const char* path, WIN32_FIND_DATAA* data) {
    struct stat st;
    if (!path || !data || !*path || stat(path, &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string name = path;
    // Trailing slashes go first, so "/usr/lib/" gives the name "lib"; a plain "/" is kept as it
    // is.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos && name.size() > 1)
        name.erase(0, slash + 1);
    *data = WIN32_FIND_DATAA{};
    data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // The 64-bit size is split in two: 5 GiB, 0x140000000, gives high 1 and low 0x40000000.
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(data->cFileName, name.data(), n);
    data->cFileName[n] = '\0';
    std::lock_guard<std::mutex> lock(gFinds);
    // Stepped before use, so the first handle is 0x70000004.
    const std::uintptr_t h = gNextFind += 4;
    gFindTable[h] = 0;
    return reinterpret_cast<HANDLE>(h);
}

BOOL FindClose(HANDLE find) {
    std::lock_guard<std::mutex> lock(gFinds);
    return gFindTable.erase(reinterpret_cast<std::uintptr_t>(find)) ? TRUE : FALSE;
}
