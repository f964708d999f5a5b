/*
 * Tests ScriptDriver::Parse, which turns script text into a list of steps, without running them.
 * One test compares the steps of a valid script field by field, and the other feeds in bad scripts
 * and looks for the expected words in the error text. The name "s.txt" is passed in to appear in
 * front of the line number in messages.
 */
#include <gtest/gtest.h>

#include "app/ScriptDriver.h"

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
  // Ten script lines less the comment and the blank one leave eight steps. A wrong count has to
  // stop the test here, because the loop below indexes want by the size of steps.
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
  // "quit 1 2" shows that the whole rest of the line is the argument, and "screenshot" followed by
  // blanks counts as having none. The first row fails on its second line, so the message must say
  // 2.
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

}  // namespace
