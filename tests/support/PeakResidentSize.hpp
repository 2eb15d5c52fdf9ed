#pragma once
// The resident size of this process at its highest since the last reset (VmHWM), in kB, and
// the reset. The reset first hands freed memory back to the system, so that what earlier work
// left in the heap does not count.
#include <malloc.h>

#include <fstream>
#include <string>

namespace testsupport {

inline long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

inline void resetPeakResident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace testsupport
