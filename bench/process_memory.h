#pragma once

// Resident memory of this process as /proc/self/status tells it, for the benchmarks.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace tallywise::bench {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status in bytes; -1 when missing.
inline long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atoll(line.c_str() + std::strlen(field)) * 1024;
    return -1;
}

// Lets VmHWM start again from the current resident size.
inline bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace tallywise::bench
