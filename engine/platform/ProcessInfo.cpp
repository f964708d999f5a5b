#include "engine/platform/ProcessInfo.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#endif

namespace Engine::Platform {

#if defined(__linux__)
namespace {

// The start time of this process in clock ticks since boot (field 22 of
// /proc/self/stat), or -1. The command name (field 2) may hold spaces and
// parentheses, so the fields are counted from its last ')'.
long long StartTicks() {
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int index = 3; index <= 22; ++index)
    if (!(fields >> field)) return -1;
  try {
    return std::stoll(field);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

double ProcessInfo::MillisecondsSinceStart() {
  const long long ticks = StartTicks();
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticks < 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(ticks) * 1e3 / static_cast<double>(ticksPerSecond);
}

double ProcessInfo::PeakResidentMegabytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

#else

double ProcessInfo::MillisecondsSinceStart() { return -1; }
double ProcessInfo::PeakResidentMegabytes() { return -1; }

#endif

}  // namespace Engine::Platform
