// The process's memory as a host would watch it: the resident size, the bytes
// the allocator has handed out, and the files mapped. Tests that load and
// unload a library again and again use it to see that each round gives back
// what it took.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace druve_test {

// Under a sanitizer the allocator keeps freed blocks in quarantine: the
// resident size then says nothing about what was given back.
inline bool UnderSanitizer() {
    return __sanitizer_get_current_allocated_bytes != nullptr;
}

inline long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the process's allocator has handed out and not had back, over every
// arena.
inline long AllocatedBytes() {
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes());
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// The mapped files whose path contains one of the names, each once.
inline std::vector<std::string> MappedFiles(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        for (const std::string& name : names) {
            if (path.find(name) != std::string::npos &&
                std::find(found.begin(), found.end(), path) == found.end())
                found.push_back(path);
        }
    }
    return found;
}

// What a round adds over the second half, from figures taken after each
// round: from the end of the first half to the end of the last, each end the
// median of the last quarter of its half (rounds 6 to 10 and 16 to 20 of 20).
// What a round leaks shows at every end alike. What one figure alone would
// mistake for growth does not: a cost paid once per process, in whichever
// round meets it first (a system library that stays loaded once used), and
// the allocator's own keeping, which swings by a megabyte from round to round
// (a thread of one round may be given an arena that another round's thread
// left with free memory at its top, which stays resident).
inline long GrowthPerRound(const std::vector<long>& afterRound) {
    const std::size_t half = afterRound.size() / 2;
    const std::size_t quarter = half / 2;
    if (quarter == 0)
        return 0;
    auto median = [&](std::size_t end) {
        std::vector<long> v(afterRound.begin() + static_cast<long>(end - quarter),
                            afterRound.begin() + static_cast<long>(end));
        std::sort(v.begin(), v.end());
        return quarter % 2 ? v[quarter / 2] : (v[quarter / 2 - 1] + v[quarter / 2]) / 2;
    };
    return (median(afterRound.size()) - median(half)) / static_cast<long>(afterRound.size() - half);
}

} // namespace druve_test
