// The process's own threads and descriptors as the system lists them in
// /proc: tests count the threads a component starts (each carries a name) and
// the descriptors it opens, to see that it leaves none behind.
#pragma once

#include <dirent.h>

#include <cstring>
#include <fstream>
#include <string>

namespace druve_test {

// Calls visit(taskDir, name) for every thread of the process, taskDir being
// "/proc/self/task/<tid>" and name the thread's name. False if the list
// cannot be read.
template <class Visit> bool ForEachThread(Visit visit) {
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return false;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string base = std::string("/proc/self/task/") + e->d_name;
        std::ifstream comm(base + "/comm");
        std::string name;
        std::getline(comm, name);
        visit(base, name);
    }
    closedir(dir);
    return true;
}

// Threads named exactly `name`; -1 if the list cannot be read.
inline int ThreadsNamed(const std::string& name) {
    int count = 0;
    if (!ForEachThread([&](const std::string&, const std::string& n) { count += n == name; }))
        return -1;
    return count;
}

// Threads whose name begins with `prefix`; 0 if the list cannot be read.
inline int ThreadsStartingWith(const char* prefix) {
    int count = 0;
    const std::size_t length = std::strlen(prefix);
    ForEachThread([&](const std::string&, const std::string& n) {
        count += n.compare(0, length, prefix) == 0;
    });
    return count;
}

// Open descriptors of the process.
inline int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(dir))
            count += e->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

} // namespace druve_test
