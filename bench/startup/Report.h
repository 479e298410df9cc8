// What the start-up benchmark's programs report about themselves: the wall-clock time, the resident
// memory and the shared libraries mapped, one "name value" line each.
#pragma once

#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

namespace startup_report {

inline long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Distinct shared libraries in the process's mappings.
inline int MappedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) libraries.insert(path);
    }
    return static_cast<int>(libraries.size());
}

// The moment of the first idle loop, CLOCK_REALTIME nanoseconds, to set against the time the program
// was started.
inline void PrintIdleAt() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("idle_at_ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

// The memory and the libraries with the main window shown.
inline void PrintShown() {
    std::printf("rss_kib %ld\nlibraries %d\n", ResidentKiB(), MappedLibraries());
    std::fflush(stdout);
}

} // namespace startup_report
