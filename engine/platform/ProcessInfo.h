#pragma once
// ProcessInfo: what the operating system knows about this process. Linux and
// Android read /proc and getrusage; elsewhere the figures read as unknown.
namespace Engine::Platform {

class ProcessInfo {
 public:
  // Milliseconds since the system started this process (its exec), or a
  // negative number when the system does not say. The kernel keeps the start
  // in clock ticks (10 ms on Linux), so the figure may read up to one tick high.
  static double MillisecondsSinceStart();
  // The largest resident size the process has had so far, in MB (2^20 bytes);
  // negative when unknown.
  static double PeakResidentMegabytes();
};

}  // namespace Engine::Platform
