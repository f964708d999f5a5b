/*
 * Fans each message out to standard error and to the registered sinks, which are held in one
 * shared state behind a mutex. Write copies the sink list and flags under that lock and does its
 * output after releasing it. Sinks get the raw text with its level; colour tags become escape
 * codes just for standard error on a terminal, using the same run splitter that strips them. The
 * capturing and file sinks register themselves on construction, and each guards its own data with
 * its own mutex.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  bool stderrEnabled = true;
  bool stderrIsTerminal = isatty(STDERR_FILENO) == 1;
};

// Built on the first call, so logging from another file's static initialiser works whatever the
// initialisation order.
LogState& state() {
  static LogState s;
  return s;
}

const char* LevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}

// Calls f(text, hex) for each run of text; hex is empty outside colour tags.
template <class F>
void ForEachColorRun(std::string_view text, F&& f) {
  static constexpr std::string_view kOpen = "<color=#";
  static constexpr std::string_view kClose = "</color>";
  std::string_view hex;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find(kOpen, pos);
    size_t close = text.find(kClose, pos);
    // npos is the largest size_t, so min picks the nearer tag and gives npos just when neither
    // kind is left.
    size_t next = std::min(open, close);
    if (next == std::string_view::npos) {
      f(text.substr(pos), hex);
      return;
    }
    if (next > pos) f(text.substr(pos, next - pos), hex);
    if (next == close) {
      // Colours don't nest: a closing tag clears the colour instead of restoring an outer one, so
      // text after an inner closing tag is plain.
      hex = {};
      pos = close + kClose.size();
    } else {
      size_t end = text.find('>', open);
      if (end == std::string_view::npos) {
        // An opening tag without its '>' is passed on as ordinary text, in the colour still in
        // force.
        f(text.substr(open), hex);
        return;
      }
      hex = text.substr(open + kOpen.size(), end - open - kOpen.size());
      pos = end + 1;
    }
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = state();
  // The sinks and the line are gathered in storage kept per thread, so a
  // line logged in a level's steady state allocates nothing.
  constexpr size_t kFewSinks = 16;
  LogSink* few[kFewSinks];
  std::vector<LogSink*> many;
  size_t count = 0;
  bool toStderr;
  bool terminal;
  {
    std::lock_guard lock(s.mutex);
    count = s.sinks.size();
    if (count <= kFewSinks) std::copy(s.sinks.begin(), s.sinks.end(), few);
    else many = s.sinks;
    toStderr = s.stderrEnabled;
    terminal = s.stderrIsTerminal;
  }
  if (toStderr) {
    thread_local std::string line;
    line.assign(LevelPrefix(level));
    if (terminal) line += ColorTagsToAnsi(message);
    else line.append(message);
    line.push_back('\n');
    // Prefix, text and newline go out in one call, so lines from two threads don't mix within the
    // stream.
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // Repeats the test made under the lock on the same count, so it picks the storage that was
  // filled: few for 16 sinks, many for 17. The mutex is free by now, so a sink may itself log or
  // add a sink without blocking on it.
  LogSink* const* sinks = count <= kFewSinks ? few : many.data();
  for (size_t i = 0; i < count; ++i) sinks[i]->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
  std::lock_guard lock(state().mutex);
  state().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  std::lock_guard lock(state().mutex);
  auto& v = state().sinks;
  // Drops every registration of the sink; until then, one added twice gets each message twice.
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().stderrEnabled = enabled;
}

std::string Log::StripColorTags(std::string_view text) {
  std::string out;
  ForEachColorRun(text, [&](std::string_view run, std::string_view) { out.append(run); });
  return out;
}

std::string Log::ColorTagsToAnsi(std::string_view text) {
  std::string out;
  ForEachColorRun(text, [&](std::string_view run, std::string_view hex) {
    unsigned r = 0, g = 0, b = 0;
    // Uses the first six characters: ff8000 gives 255, 128, 0, and an alpha pair after them is
    // ignored. Runs outside tags have an empty hex and go out unchanged.
    if (hex.size() >= 6 && std::sscanf(std::string(hex.substr(0, 6)).c_str(), "%02x%02x%02x", &r, &g, &b) == 3) {
      out += "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
      out.append(run);
      out += "\x1b[0m";
    } else {
      out.append(run);
    }
  });
  return out;
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(message)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.text);
  return out;
}

// Takes no lock here because Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const Entry& e : entries_)
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

LogFile::LogFile(const std::string& path) : out_(path, std::ios::app) {
  // A file that can't be opened is never registered, so the object simply receives no messages.
  if (out_.is_open()) Log::AddSink(this);
}

LogFile::~LogFile() {
  if (out_.is_open()) Log::RemoveSink(this);
}

void LogFile::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  out_ << LevelPrefix(level) << message << '\n';
  out_.flush();
}

}  // namespace Engine
