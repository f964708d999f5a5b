// The command line: every bad value is refused with status 2 and a message
// naming the option and the value; good values reach the options.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"

namespace {

// Parses `args` (after the program name); returns the status and what was written to stderr.
std::optional<int> Parse(std::vector<std::string> args, App::AppOptions& out, std::string& messages) {
  // ParseOptions gets a main-style argument list, so the program name goes first. Inserting before
  // any pointer is taken matters, since it may move the strings.
  args.insert(args.begin(), "mimic-heist");
  std::vector<char*> argv;
  // The pointers refer into args, the function's own copy, so the strings are writable and outlive
  // the call.
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  // An empty status means parsing succeeded and the program may go on; a number is the exit status
  // to stop with, 2 for a bad value and 0 for --help.
  std::optional<int> status = App::ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
  messages = testing::internal::GetCapturedStderr();
  return status;
}

TEST(AppOptions, BadValuesStopWithStatusTwoNamingTheValue) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is a fragment to find in stderr. The large numbers sit one past a limit:
  // 9223372036854775808 is one above the signed 64-bit maximum, and 18446744073709551616 is 2 to
  // the 64th, which would wrap to 0 in an unsigned 64-bit count. In the row with "lose" and "now",
  // --autoplay takes the first word and the second is left over and refused.
  const Case cases[] = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--frames"}, "--frames"},
      {{"--frames", "-1"}, "--frames: expected a whole number of frames from 0 to 9223372036854775807, not \"-1\""},
      {{"--frames", "1.5"}, "--frames: expected a whole number of frames from 0 to 9223372036854775807, not \"1.5\""},
      {{"--frames", "18446744073709551616"}, "--frames: expected a whole number of frames from 0 to 9223372036854775807, not \"18446744073709551616\""},
      {{"--frames", "9223372036854775808"}, "not \"9223372036854775808\""},
      {{"--frames", "1e3"}, "--frames: expected a whole number"},
      {{"--seconds", "nan"}, "--seconds: expected a finite number of seconds, 0 or more, not \"nan\""},
      {{"--seconds", "inf"}, "--seconds: expected a finite number of seconds, 0 or more, not \"inf\""},
      {{"--seconds", "-2"}, "--seconds: expected a finite number of seconds, 0 or more, not \"-2\""},
      {{"--seconds", "1e999"}, "not \"1e999\""},
      {{"--fixed-dt", "5"}, "--fixed-dt: expected a number of seconds from 0.0001 to 1, not \"5\""},
      {{"--fixed-dt", "nan"}, "--fixed-dt: expected a number of seconds from 0.0001 to 1, not \"nan\""},
      {{"--fixed-dt", "0"}, "not \"0\""},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed: expected a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
      {{"--seed", "2.5"}, "not \"2.5\""},
      {{"--data-dir", ""}, "--data-dir: expected a folder, not \"\""},
      {{"--content", ""}, "--content: expected a folder, not \"\""},
      {{"--log-file", ""}, "--log-file: expected a file, not \"\""},
      {{"--script", ""}, "--script: expected a file, not \"\""},
      {{"--screenshot", ""}, "--screenshot: expected a file, not \"\""},
      {{"--stats", ""}, "--stats: expected a file, not \"\""},
      {{"--scene", ""}, "--scene: expected a content path, not \"\""},
      {{"--autoplay=win"}, "--autoplay: expected no value (play to win) or \"lose\", not \"win\""},
      {{"--autoplay", "lose", "now"}, "now"},
      {{"--autoplay-skin", "Female"}, "--autoplay-skin: expected \"male\" or \"female\", not \"Female\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    App::AppOptions options;
    std::string messages;
    EXPECT_EQ(Parse(c.args, options, messages), 2);
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    // The largest double written out in plain decimal takes 309 digits, so a message that spelled
    // out such a limit would break this bound.
    EXPECT_LT(messages.size(), 300u) << "a range printed in full: " << messages;
  }
}

TEST(AppOptions, GoodValuesReachTheOptionsAndHelpIsASuccess) {
  App::AppOptions options;
  std::string messages;
  EXPECT_EQ(Parse({"--frames", "9223372036854775807", "--seconds", "2.5e3", "--fixed-dt", "0.02", "--seed",
                   "18446744073709551615", "--data-dir", "d", "--headless", "--debug-draw", "--debug-overlay"},
                  options, messages),
            std::nullopt)
      << messages;
  // Both 64-bit maxima must arrive exactly. Read through a double, 9223372036854775807 would round
  // up to 9223372036854775808.
  EXPECT_EQ(options.frames, INT64_MAX);
  EXPECT_EQ(options.seconds, 2500.0);
  // 0.02 has no exact binary form, so this compares with a tolerance of a few float steps, while
  // 2500.0 above is exact.
  EXPECT_FLOAT_EQ(options.fixedDt, 0.02f);
  EXPECT_EQ(options.seed, UINT64_MAX);
  EXPECT_EQ(options.dataDir, "d");
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.debugDraw);
  EXPECT_TRUE(options.debugOverlay);
  // A fresh object with one unrelated option shows the defaults; autoplaySkin is checked on it
  // further down.
  App::AppOptions plain;
  EXPECT_EQ(Parse({"--headless"}, plain, messages), std::nullopt);
  EXPECT_FALSE(plain.debugDraw) << "off unless asked for";
  EXPECT_FALSE(plain.debugOverlay);
  EXPECT_EQ(plain.autoplay, App::Autoplay::Off);
  // --autoplay followed by another option counts as given without a value, which means Win; "lose"
  // is accepted after = or as the next argument.
  const std::pair<std::vector<std::string>, App::Autoplay> autoplays[] = {
      {{"--autoplay", "--headless"}, App::Autoplay::Win},
      {{"--autoplay=lose"}, App::Autoplay::Lose},
      {{"--autoplay", "lose"}, App::Autoplay::Lose},
  };
  for (const auto& [args, autoplay] : autoplays) {
    App::AppOptions bot;
    EXPECT_EQ(Parse(args, bot, messages), std::nullopt) << messages;
    EXPECT_EQ(bot.autoplay, autoplay) << args.front();
  }
  EXPECT_EQ(plain.autoplaySkin, App::AutoplaySkin::Male);
  App::AppOptions female;
  EXPECT_EQ(Parse({"--autoplay", "--autoplay-skin", "female"}, female, messages), std::nullopt) << messages;
  EXPECT_EQ(female.autoplay, App::Autoplay::Win) << "the skin option is no value of --autoplay";
  EXPECT_EQ(female.autoplaySkin, App::AutoplaySkin::Female);
  // Parse captures stderr alone, so the help text on stdout needs its own capture, started before
  // the call.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}, options, messages), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("--frames"), std::string::npos);
}

}  // namespace
