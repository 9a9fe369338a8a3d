/*
 * Keeps registry keys as folders on disk, with the values of a key in one text file. Opening or
 * creating a key turns its name into a folder path and hands out a handle that maps to the value
 * file; queries and changes look the file up by that handle and read it afresh each time.
 * gRegistryMutex guards the handle table and the root setting inside the process, while a lock
 * file beside each value file orders readers and writers, other processes included. A change reads
 * all values, edits them in memory and replaces the whole file.
 */
#include "Win32Registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct OpenKey {
    std::string file;  // the key's value file
};

std::mutex gRegistryMutex;
std::string gRoot;  // empty: the default location

// Call with gRegistryMutex held, as it reads gRoot. An empty environment variable counts as unset;
// with only HOME=/home/u the base is /home/u/.config.
std::string RootFolder() {
    if (!gRoot.empty()) return gRoot;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return base + "/druve-registry";
}

bool MakeFolders(const std::string& path) {
    // Starts at 1 to step over the leading slash: "/a/b" makes "/a" in the loop and "/a/b" at the
    // end. Levels that already exist are fine.
    std::size_t pos = 1;
    while ((pos = path.find('/', pos)) != std::string::npos) {
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        ++pos;
    }
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// One path component of a key name. Characters that would change which file
// is meant ('/', a leading '.', '%') and control bytes are escaped, so a key
// name can never reach outside the registry folder.
std::string EscapeComponent(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Unsigned, because a byte above 0x7F could be negative as a plain char and pass for a
        // control byte.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Escaping '%' itself keeps different names apart: "/" becomes "%2F", while a key really
        // named "%2F" becomes "%252F".
        if (c < 0x20 || c == '/' || c == '%' || c == 0x7F || (i == 0 && c == '.')) {
            // Room for '%', two hex digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Folder of a key: each backslash-separated component is one folder level; the
// values of the key live in the file "values" inside it.
bool KeyFolder(const std::string& parent, const char* subKey, std::string& folder) {
    folder = parent;
    std::string s = subKey ? subKey : "";
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find('\\', start);
        if (end == std::string::npos) end = s.size();
        const std::string part = s.substr(start, end - start);
        // Empty components are dropped, so "A\\B\" and "A\B" name the same folder, and a null
        // subKey names the parent itself.
        if (!part.empty()) folder += "/" + EscapeComponent(part);
        start = end + 1;
    }
    return true;
}

std::map<HKEY, OpenKey>& Keys() {
    static std::map<HKEY, OpenKey> keys;
    return keys;
}
std::uintptr_t gNextKey = 0x1000;

// Call with gRegistryMutex held. An open key's folder is its value file's path cut at the last
// slash.
bool ParentFolder(HKEY parent, std::string& folder) {
    if (parent == HKEY_CURRENT_USER) {
        folder = RootFolder();
        return true;
    }
    auto it = Keys().find(parent);
    if (it == Keys().end()) return false;
    folder = it->second.file.substr(0, it->second.file.rfind('/'));
    return true;
}

// Call with gRegistryMutex held. Handles run 0x1000, 0x1004 and so on and are not reused after
// closing; opening one key twice gives two handles for the same file.
HKEY NewKey(const std::string& folder) {
    HKEY h = reinterpret_cast<HKEY>(gNextKey);
    gNextKey += 4;
    Keys()[h] = OpenKey{folder + "/values"};
    return h;
}

struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
using ValueMap = std::map<std::string, Value>;

// File format: one value per line, "<type> <name in hex> <data in hex>". Hex
// keeps every name and byte exactly, whatever it contains.
std::string Hex(const BYTE* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

// Takes lowercase digits only, as Hex writes them. On failure out may hold the bytes decoded so
// far, so callers must drop it.
bool Unhex(const std::string& s, std::vector<BYTE>& out) {
    if (s.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < s.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    return true;
}

// A damaged line is skipped; the rest of the key stays readable.
ValueMap ReadValues(int fd) {
    ValueMap values;
    std::string text;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t a = line.find(' ');
        // An empty name still parses: in "1  6869" the two spaces touch, the name decodes to
        // nothing and the data to the bytes 68 69.
        const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) continue;
        Value v;
        v.type = static_cast<DWORD>(std::strtoul(line.substr(0, a).c_str(), nullptr, 10));
        std::vector<BYTE> name;
        if (!Unhex(line.substr(a + 1, b - a - 1), name) || !Unhex(line.substr(b + 1), v.data))
            continue;
        // If a name occurs twice, the later line wins.
        values[std::string(name.begin(), name.end())] = std::move(v);
    }
    return values;
}

bool WriteValues(const std::string& file, const ValueMap& values) {
    std::string text;
    for (const auto& [name, v] : values) {
        text += std::to_string(v.type) + " " +
                Hex(reinterpret_cast<const BYTE*>(name.data()), name.size()) + " " +
                Hex(v.data.data(), v.data.size()) + "\n";
    }
    // Write to a temporary file and rename it over the old one, so a reader finds either the old
    // or the new values, never half a file. Callers hold the exclusive lock, which keeps two
    // threads of one process off the same temporary name.
    const std::string temp = file + ".tmp" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename makes it the current file.
    ok = ok && fsync(fd) == 0;
    // close comes first in the expression so that it runs even after a failed write.
    ok = (close(fd) == 0) && ok;
    if (ok && rename(temp.c_str(), file.c_str()) == 0) return true;
    unlink(temp.c_str());
    return false;
}

// Opens the key's lock file (beside its values) and takes the lock.
int LockKey(const std::string& file, int how) {
    // The lock sits on its own file because WriteValues replaces the value file: a lock on that
    // would stay with the old, renamed-over file. Closing the returned descriptor releases it.
    const std::string lockFile = file + ".lock";
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, how) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

LONG OpenOrCreate(HKEY parent, const char* subKey, bool create, HKEY* result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    std::string parentFolder, folder;
    if (!ParentFolder(parent, parentFolder)) return ERROR_INVALID_HANDLE;
    KeyFolder(parentFolder, subKey, folder);
    const std::string file = folder + "/values";
    struct stat st{};
    // A key exists when its value file does; a folder alone is not enough.
    const bool exists = stat(file.c_str(), &st) == 0;
    if (!exists) {
        if (!create) return ERROR_FILE_NOT_FOUND;
        if (!MakeFolders(folder)) return ERROR_ACCESS_DENIED;
        int lockFd = LockKey(file, LOCK_EX);
        if (lockFd < 0) return ERROR_ACCESS_DENIED;
        // Look again under the lock: another process may have created the key and stored values
        // since the first stat, and writing an empty set would wipe them.
        bool ok = stat(file.c_str(), &st) == 0 || WriteValues(file, {});
        close(lockFd);
        if (!ok) return ERROR_ACCESS_DENIED;
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewKey(folder);
    return ERROR_SUCCESS;
}

}  // namespace

// Affects later opens from HKEY_CURRENT_USER only; open handles keep the path they were given.
void Win32SetRegistryRoot(const char* folder) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    gRoot = folder ? folder : "";
}

LONG RegOpenKeyExA(HKEY parent, const char* subKey, DWORD, DWORD, HKEY* result) {
    return OpenOrCreate(parent, subKey, false, result, nullptr);
}

LONG RegCreateKeyExA(HKEY parent, const char* subKey, DWORD, char*, DWORD, DWORD, void*, HKEY* result,
                     DWORD* disposition) {
    return OpenOrCreate(parent, subKey, true, result, disposition);
}

LONG RegCloseKey(HKEY key) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    return Keys().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    std::string file;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        auto it = Keys().find(key);
        if (it == Keys().end()) return ERROR_INVALID_HANDLE;
        // Copy the path so that the file work below runs without the process-wide mutex.
        file = it->second.file;
    }
    int lockFd = LockKey(file, LOCK_SH);
    if (lockFd < 0) return ERROR_ACCESS_DENIED;
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ValueMap values;
    if (fd >= 0) {
        values = ReadValues(fd);
        close(fd);
    }
    close(lockFd);
    auto v = values.find(name ? name : "");
    if (v == values.end()) return ERROR_FILE_NOT_FOUND;
    // The type is filled in even when the buffer turns out too small.
    if (type) *type = v->second.type;
    const DWORD needed = static_cast<DWORD>(v->second.data.size());
    if (data) {
        // For a 4-byte value and a 2-byte buffer, size becomes 4, nothing is copied and the answer
        // is ERROR_MORE_DATA. Without a buffer the call just reports type and size.
        if (!size || *size < needed) {
            if (size) *size = needed;
            return ERROR_MORE_DATA;
        }
        if (needed) std::memcpy(data, v->second.data.data(), needed);
    }
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

namespace {
// Holds the exclusive lock from reading to writing; otherwise two writers could start from the
// same values and one change would be lost. If change reports an error, the file is not rewritten.
template <typename Change>
LONG ModifyValues(HKEY key, Change change) {
    std::string file;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        auto it = Keys().find(key);
        if (it == Keys().end()) return ERROR_INVALID_HANDLE;
        file = it->second.file;
    }
    int lockFd = LockKey(file, LOCK_EX);
    if (lockFd < 0) return ERROR_ACCESS_DENIED;
    ValueMap values;
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        values = ReadValues(fd);
        close(fd);
    }
    LONG result = change(values);
    if (result == ERROR_SUCCESS && !WriteValues(file, values)) result = ERROR_WRITE_FAULT;
    close(lockFd);
    return result;
}
}  // namespace

LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (size && !data) return ERROR_INVALID_PARAMETER;
    return ModifyValues(key, [&](ValueMap& values) {
        // Creates the value or replaces it, type and data together.
        Value& v = values[name ? name : ""];
        v.type = type;
        v.data.assign(data, data + size);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, const char* name) {
    return ModifyValues(key, [&](ValueMap& values) {
        return values.erase(name ? name : "") ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}
