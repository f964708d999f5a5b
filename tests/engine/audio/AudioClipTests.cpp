#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"

namespace {

std::string Fixture(const std::string& name) {
  const char* root = std::getenv("MH_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/tests/fixtures/audio/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioClip, LengthsComeFromTheFileWithoutADevice) {
  struct Case {
    const char* file;
    float length;
    int channels, rate;
  } cases[] = {{"tone-0.5s.wav", 0.5f, 1, 8000}, {"tone-1.25s.ogg", 1.25f, 1, 22050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = Fixture(c.file), why;
    ASSERT_FALSE(bytes.empty());
    auto clip = Engine::AudioClip::FromBytes(c.file, bytes, why);
    ASSERT_TRUE(clip) << why;
    EXPECT_NEAR(clip->Length(), c.length, 1e-3f);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
  }
}

TEST(AudioClip, BrokenFilesAreRefusedWithAReason) {
  std::string wav = Fixture("tone-0.5s.wav");
  std::string ogg = Fixture("tone-1.25s.ogg");
  std::string noFmt = wav;
  noFmt.replace(12, 4, "junk");  // the format chunk becomes an unknown chunk
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {{"text", "hello, not a sound", "not a WAV or Ogg Vorbis file"},
               {"empty", "", "not a WAV or Ogg Vorbis file"},
               {"header only", wav.substr(0, 12), "no format chunk"},
               {"no format chunk", noFmt, "no format chunk"},
               {"Ogg cut after its page header", ogg.substr(0, 40), "no readable Vorbis stream"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(Engine::AudioClip::FromBytes(c.name, c.bytes, why), nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(AudioClip, ATruncatedWavCountsTheSamplesItHolds) {
  std::string wav = Fixture("tone-0.5s.wav");
  std::string why;
  auto clip = Engine::AudioClip::FromBytes("cut", wav.substr(0, 44 + 2000), why);
  ASSERT_TRUE(clip) << why;
  EXPECT_NEAR(clip->Length(), 0.25f, 1e-3f);
}

}  // namespace
