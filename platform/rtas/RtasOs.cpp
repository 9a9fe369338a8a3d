/*
 * Provides a handful of Windows-style calls on top of the dynamic loader, stat and the C library.
 * A module handle is the pointer dlopen returned, while the instance given to LoadStringA is
 * compared as a load address, so the two are not interchangeable. Questions about mapped objects
 * go through dl_iterate_phdr: a query struct travels in as the data pointer, a callback fills it,
 * and a non-zero return ends the walk. Nothing is kept between calls.
 */
#include "RtasOs.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "RtasStringTable.h"

#ifndef DRUVE_RTAS_COMMON_FILES_DIR
#error "DRUVE_RTAS_COMMON_FILES_DIR must name the install prefix's library folder"
#endif

namespace RtasOs {

HMODULE LoadLibraryExA(const char* path, HANDLE, DWORD) {
    if (!path || !*path)
        return nullptr;
    // A bare name would make dlopen search the library path: only full paths load.
    if (!std::strchr(path, '/'))
        return nullptr;
    // RTLD_NOW resolves the symbols up front, so a library with an unresolved function fails here
    // instead of at its first call. RTLD_LOCAL keeps its symbols out of the lookups of libraries
    // loaded later.
    return static_cast<HMODULE>(dlopen(path, RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name)
        return nullptr;
    void* symbol = dlsym(module, name);
    FARPROC proc = nullptr;
    static_assert(sizeof proc == sizeof symbol);
    // dlsym answers an object pointer; its bits are copied into the function pointer instead of
    // cast, and the assertion above guards the equal size.
    std::memcpy(&proc, &symbol, sizeof proc);
    return proc;
}

BOOL FreeLibrary(HMODULE module) {
    if (!module)
        return FALSE;
    // dlclose reports success as 0, so the answer is inverted. It drops one reference; other
    // holders keep the library mapped.
    return dlclose(module) == 0 ? TRUE : FALSE;
}

namespace {

struct SegmentQuery {
    std::uintptr_t loadBias;
    std::uintptr_t begin;
    std::uintptr_t end;
    bool found;
};

int FindReadableSegment(dl_phdr_info* info, std::size_t, void* data) {
    auto* q = static_cast<SegmentQuery*>(data);
    // The load bias identifies the object; returning 0 moves the walk on to the next one.
    if (info->dlpi_addr != q->loadBias)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_R))
            continue;
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t stop = start + ph.p_memsz;
        // The range must fit in a single segment, and its end is exclusive: with start 0x1000 and
        // stop 0x1500, begin 0x1400 and end 0x1500 pass, while end 0x1501 does not.
        if (q->begin >= start && q->end <= stop) {
            q->found = true;
            return 1;
        }
    }
    return 0;
}

struct BaseQuery {
    std::uintptr_t base;
    std::string name;
    bool found;
    bool isMainProgram;
};

int FindObjectByBase(dl_phdr_info* info, std::size_t, void* data) {
    auto* q = static_cast<BaseQuery*>(data);
    std::uintptr_t lowest = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD)
            lowest = std::min<std::uintptr_t>(lowest, info->dlpi_addr + ph.p_vaddr);
    }
    // The base that dladdr reports is the start of the object's first mapping,
    // which is its lowest segment rounded down to a page.
    const std::uintptr_t page = 4096;
    // UINTPTR_MAX means no loadable segment was seen. The order matters: a base above lowest is
    // refused before the unsigned subtraction could wrap. A lowest of 0x10234 matches base 0x10000
    // (difference 0x234), but not base 0xF000.
    if (lowest == UINTPTR_MAX || q->base > lowest || lowest - q->base >= page)
        return 0;
    q->found = true;
    // The loader lists the main program under an empty name, which dlopen takes as a null path
    // instead.
    q->isMainProgram = !info->dlpi_name || !*info->dlpi_name;
    q->name = info->dlpi_name ? info->dlpi_name : "";
    return 1;
}

} // namespace

bool IsReadableModuleMemory(HMODULE module, const void* address, std::size_t size) {
    if (!module || !address || size == 0)
        return false;
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return false;
    const auto begin = reinterpret_cast<std::uintptr_t>(address);
    // Refuses ranges that would wrap: begin UINTPTR_MAX - 3 with size 8 would end at 4 and pass
    // the upper bound check.
    if (begin > UINTPTR_MAX - size)
        return false;
    SegmentQuery q{map->l_addr, begin, begin + size, false};
    dl_iterate_phdr(FindReadableSegment, &q);
    return q.found;
}

int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // Terminated before the lookup, so each later failure leaves an empty string along with the
    // answer 0.
    buffer[0] = '\0';
    if (!instance)
        return 0;
    BaseQuery q{reinterpret_cast<std::uintptr_t>(instance), {}, false, false};
    dl_iterate_phdr(FindObjectByBase, &q);
    if (!q.found)
        return 0;
    // RTLD_NOLOAD yields a handle only for an object already in memory, but still adds a
    // reference, which the dlclose below gives back.
    void* handle = dlopen(q.isMainProgram ? nullptr : q.name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return 0;
    const auto* table = static_cast<const RtasStringEntry*>(dlsym(handle, "RtasStringTable"));
    int copied = 0;
    for (; table && table->text; ++table) {
        if (table->id != id)
            continue;
        // One byte is kept for the terminator: a six-character text with size 5 copies four
        // characters and answers 4. The first entry with the id wins.
        const std::size_t n =
            std::min<std::size_t>(std::strlen(table->text), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, table->text, n);
        buffer[n] = '\0';
        copied = static_cast<int>(n);
        break;
    }
    // Released only after the copy, because the table and its texts live inside the module.
    dlclose(handle);
    return copied;
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, char* path) {
    if (!path)
        return E_FAIL;
    path[0] = '\0';
    if (folder != CSIDL_PROGRAM_FILES_COMMON)
        return E_FAIL;
    const char* dir = DRUVE_RTAS_COMMON_FILES_DIR;
    if (std::strlen(dir) >= MAX_PATH)
        return E_FAIL;
    std::strcpy(path, dir);
    return S_OK;
}

BOOL PathAppendA(char* path, const char* more) {
    if (!path || !more)
        return FALSE;
    // Built in a separate string, so path stays unchanged when the result does not fit.
    std::string result = path;
    std::string tail = more;
    std::replace(tail.begin(), tail.end(), '\\', '/');
    // Leading separators are dropped so that exactly one is inserted: "/usr/lib" and "\a\b" give
    // "/usr/lib/a/b". An empty tail adds none.
    while (!tail.empty() && tail.front() == '/')
        tail.erase(tail.begin());
    if (!result.empty() && result.back() != '/' && !tail.empty())
        result += '/';
    result += tail;
    if (result.size() >= MAX_PATH)
        return FALSE;
    std::memcpy(path, result.c_str(), result.size() + 1);
    return TRUE;
}

DWORD GetFileAttributesA(const char* path) {
    struct stat st {};
    if (!path || stat(path, &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0x80;
}

void OutputDebugStringA(const char* text) {
    if (text)
        std::fputs(text, stderr);
}

} // namespace RtasOs
