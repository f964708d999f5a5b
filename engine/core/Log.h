#pragma once
// The platform log: plain, warning and error messages to any number of sinks.
// Messages keep their raw text, colour tags (<color=#RRGGBB>...</color>)
// included; only a terminal sink renders the tags as colours.
// Thread-safe: the save thread logs too.
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel : int32_t { Info = 0, Warning = 1, Error = 2 };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Sinks are not owned; remove a sink before it is destroyed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The standard-error sink is on by default.
  static void SetStderrEnabled(bool enabled);

  static std::string StripColorTags(std::string_view text);
  static std::string ColorTagsToAnsi(std::string_view text);
};

// Collects messages in memory while it lives (tests, the on-screen log).
class LogCapture : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture() override;
  void Write(LogLevel level, std::string_view message) override;

  std::vector<Entry> Entries() const;
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Appends every message, one per line with its level, to a file.
class LogFile : public LogSink {
 public:
  explicit LogFile(const std::string& path);
  ~LogFile() override;
  bool IsOpen() const { return out_.is_open(); }
  void Write(LogLevel level, std::string_view message) override;

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace Engine
