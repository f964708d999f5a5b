#include <gtest/gtest.h>

#include "app/ScriptDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using App::ScriptDriver;
using Kind = ScriptDriver::Step::Kind;

namespace {

TEST(ScriptDriverParse, ReadsEveryStepWithItsLineAndKeepsSpacesInPathsAndTexts) {
  const char* text =
      "# a comment\n"
      "\n"
      "wait 0.5\n"
      "wait-frames 3\r\n"
      "  timeout 2\n"
      "tap Demo Canvas/Button\n"
      "wait-log demo button pressed\n"
      "screenshot out/shot one.png\n"
      "quit\n"
      "quit 3\n";
  std::vector<ScriptDriver::Step> steps;
  std::string why;
  ASSERT_TRUE(ScriptDriver::Parse(text, "s.txt", steps, why)) << why;
  ASSERT_EQ(steps.size(), 8u);
  struct Want {
    Kind kind;
    int line;
    double number;
    const char* text;
  };
  const Want want[] = {{Kind::Wait, 3, 0.5, ""},
                       {Kind::WaitFrames, 4, 3, ""},
                       {Kind::Timeout, 5, 2, ""},
                       {Kind::Tap, 6, 0, "Demo Canvas/Button"},
                       {Kind::WaitLog, 7, 0, "demo button pressed"},
                       {Kind::Screenshot, 8, 0, "out/shot one.png"},
                       {Kind::Quit, 9, 0, ""},
                       {Kind::Quit, 10, 3, ""}};
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].kind, want[i].kind);
    EXPECT_EQ(steps[i].line, want[i].line);
    EXPECT_EQ(steps[i].number, want[i].number);
    EXPECT_EQ(steps[i].text, want[i].text);
  }
}

TEST(ScriptDriverParse, BadLinesAreRefusedNamingTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\nclick Button\n", "s.txt:2: unknown step \"click\""},
      {"wait\n", "s.txt:1: \"wait\" needs a finite number of seconds, 0 or more, not \"\""},
      {"wait nan\n", "s.txt:1: \"wait\" needs a finite number of seconds, 0 or more, not \"nan\""},
      {"wait inf\n", "\"wait\" needs a finite number of seconds, 0 or more, not \"inf\""},
      {"wait -0.5\n", "not \"-0.5\""},
      {"timeout nan\n", "\"timeout\" needs a finite number of seconds, 0 or more, not \"nan\""},
      {"timeout -1\n", "\"timeout\" needs a finite number of seconds, 0 or more, not \"-1\""},
      {"wait-frames ten\n",
       "s.txt:1: \"wait-frames\" needs a whole number of frames from 0 to 9223372036854775807, not \"ten\""},
      {"wait-frames 1.5\n", "\"wait-frames\" needs a whole number of frames from 0 to 9223372036854775807, not \"1.5\""},
      {"wait-frames 18446744073709551616\n", "not \"18446744073709551616\""},
      {"quit 300\n", "s.txt:1: \"quit\" needs an exit status from 0 to 255, not \"300\""},
      {"quit -1\n", "\"quit\" needs an exit status from 0 to 255, not \"-1\""},
      {"quit 1.5\n", "not \"1.5\""},
      {"quit 1 2\n", "not \"1 2\""},
      {"tap\n", "s.txt:1: \"tap\" needs an object path"},
      {"screenshot   \n", "\"screenshot\" needs a file"},
      {"wait-log\n", "\"wait-log\" needs a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ScriptDriver::Step> steps;
    std::string why;
    EXPECT_FALSE(ScriptDriver::Parse(c.text, "s.txt", steps, why));
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
}

// Plays `text` at 60 frames a second, asking in each frame's draw-lists phase
// whether the Update after it may show the frame; per frame: that answer, and
// whether the Update did show it (wrote a screenshot, or, when `stopShows`,
// stopped the game). `logAt` logs "ready" just before the Update after that
// frame.
struct Frame {
  bool foreseen = false;
  bool shown = false;
  bool operator==(const Frame&) const = default;
};
std::vector<Frame> Play(const std::string& text, int logAt, bool stopShows) {
  std::vector<ScriptDriver::Step> steps;
  std::string why;
  EXPECT_TRUE(ScriptDriver::Parse(text, "s.txt", steps, why)) << why;
  Engine::Runtime runtime;
  bool shot = false;
  ScriptDriver driver("s.txt", steps, [&](const std::string&) { return shot = true; });
  Frame frame;
  runtime.SetDrawListsWanted([&] { return frame.foreseen = driver.MayShowNext(runtime, stopShows); });
  std::vector<Frame> out;
  for (int i = 0; i < 600 && !driver.ExitStatus() && !driver.Finished(); ++i) {
    frame = {};
    shot = false;
    runtime.Step(1.0f / 60);
    if (i == logAt) Engine::Log::Info("ready");
    driver.Update(runtime);
    frame.shown = shot || (stopShows && (driver.ExitStatus() || driver.Finished()));
    out.push_back(frame);
  }
  return out;
}

// Waits are foreseen exactly, so only the frames a screenshot or (when the
// run writes its last frame) the end shows are drawn; a tap or a log wait
// may finish at any frame, so while one is pending a screenshot behind it
// keeps every frame drawn. Past the last screenshot, a run that does not
// write its last frame draws none.
TEST(ScriptDriverForesight, EveryFrameAScreenshotOrTheEndShowsWasForeseen) {
  struct Case {
    const char* text;
    int logAt;
    bool stopShows;
    int foreseenFrames;  // how many frames were drawn
  };
  const Case cases[] = {
      {"wait 0.5\nscreenshot a.png\nwait-frames 3\nwait 0\nscreenshot b.png\nwait 0.1\nquit\n", -1, true, 3},
      {"wait 0.5\nscreenshot a.png\nwait-frames 3\nwait 0\nscreenshot b.png\nwait 0.1\nquit\n", -1, false, 2},
      {"timeout 0.25\nwait-log never logged\nwait 5\n", -1, true, 1},
      {"timeout 0.25\nwait-log never logged\nwait 5\n", -1, false, 0},
      {"wait-frames 2\n", -1, true, 1},
      {"wait-frames 2\n", -1, false, 0},
      {"wait-log ready\nscreenshot c.png\nwait 1\n", 9, true, 11},
      {"wait-log ready\nscreenshot c.png\nwait 1\n", 9, false, 10},
      {"wait-log ready\nquit\nscreenshot never.png\n", 9, true, 10},
      {"wait-log ready\nquit\nscreenshot never.png\n", 9, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << (c.stopShows ? " (the end shows)" : ""));
    std::vector<Frame> frames = Play(c.text, c.logAt, c.stopShows);
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(frames.back().shown || !c.stopShows);
    int foreseen = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(i);
      if (frames[i].shown) {
        EXPECT_TRUE(frames[i].foreseen);
      }
      foreseen += frames[i].foreseen;
    }
    EXPECT_EQ(foreseen, c.foreseenFrames);
  }
}

}  // namespace
