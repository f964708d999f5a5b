/*
 * Sound files are turned into clips from their raw bytes, and the clips are then played through
 * the SDL backend. Length, channels and rate come from the bytes alone, so the clip tests need no
 * device. The backend tests move time with Advance instead of waiting. Each of them picks a driver
 * through SDL_AUDIODRIVER before the device opens, lets the backend go out of scope, and only then
 * shuts SDL down and clears the variable, so the next test starts afresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"

namespace {

// Opened as binary so that no byte is changed on the way. A file that cannot be opened gives an
// empty string, not an error.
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
    // Tells a fixture that was not found apart from one that was refused.
    ASSERT_FALSE(bytes.empty());
    auto clip = Engine::AudioClip::FromBytes(c.file, bytes, why);
    ASSERT_TRUE(clip) << why;
    // The tolerance of a millisecond is 8 samples at 8000 Hz and about 22 at 22050 Hz.
    EXPECT_NEAR(clip->Length(), c.length, 1e-3f);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
  }
}

TEST(AudioClip, BrokenFilesAreRefusedWithAReason) {
  std::string wav = Fixture("tone-0.5s.wav");
  std::string ogg = Fixture("tone-1.25s.ogg");
  std::string noFmt = wav;
  // Bytes 0 to 11 of a WAV hold "RIFF", the size and "WAVE", so the id of the first chunk starts
  // at byte 12.
  noFmt.replace(12, 4, "junk");  // the format chunk becomes an unknown chunk
  // Each case gets a step further before it fails. The 12-byte cut still looks like a WAV but
  // holds no chunk. The 40-byte cut keeps the Ogg page header but only part of the first Vorbis
  // packet.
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
    // Only part of the message is compared, so the rest of its wording may change.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(AudioClip, ATruncatedWavCountsTheSamplesItHolds) {
  std::string wav = Fixture("tone-0.5s.wav");
  std::string why;
  // Keeps the 44 header bytes and 2000 bytes of sound. At 8000 one-byte samples a second that is
  // 2000 / 8000 = 0.25 s, although the header still announces the full half second.
  auto clip = Engine::AudioClip::FromBytes("cut", wav.substr(0, 44 + 2000), why);
  ASSERT_TRUE(clip) << why;
  EXPECT_NEAR(clip->Length(), 0.25f, 1e-3f);
}

}  // namespace

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"

namespace {

// SDL's dummy driver paces at real time and plays nothing: enough to see
// that the device opens, the fixtures decode and the clocks stay the base's.
TEST(SdlAudioBackend, DecodesBothFormatsOnTheDummyDriver) {
  // SDL reads this variable when its audio starts, so it has to be set before the backend opens.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine::LogCapture log;
  {
    std::string why;
    auto backend = Engine::SdlAudioBackend::Open(why);
    ASSERT_TRUE(backend) << why;
    EXPECT_STREQ(backend->Name(), "sdl");
    for (const char* file : {"tone-0.5s.wav", "tone-1.25s.ogg"}) {
      SCOPED_TRACE(file);
      auto clip = Engine::AudioClip::FromBytes(file, Fixture(file), why);
      ASSERT_TRUE(clip) << why;
      auto voice = backend->NewVoice();
      backend->Play(voice, clip, false);
      EXPECT_TRUE(backend->IsPlaying(voice));
      // One hundredth of a second past the end. The clip does not loop, so the voice must have
      // finished by the clock alone.
      backend->Advance(clip->Length() + 0.01f);
      EXPECT_FALSE(backend->IsPlaying(voice));
      backend->ReleaseVoice(voice);
    }
  }
  // Playing returns no error to check here, so a failed decode is looked for in the log.
  EXPECT_FALSE(log.Contains("cannot decode")) << "both formats decode";
  // The inner block has already destroyed the backend, which must not outlive the library it plays
  // through.
  Engine::Platform::ShutdownSdl();
  unsetenv("SDL_AUDIODRIVER");
}

// A window run opens the device after its first frame: what started playing
// before must sound once it opens, and the clocks never notice the wait.
TEST(SdlAudioBackend, VoicesStartedBeforeTheDeviceOpensSoundOnceItDoes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine::LogCapture log;
  {
    std::string why;
    auto longClip = Engine::AudioClip::FromBytes("long", Fixture("tone-1.25s.ogg"), why);
    auto shortClip = Engine::AudioClip::FromBytes("short", Fixture("tone-0.5s.wav"), why);
    ASSERT_TRUE(longClip && shortClip) << why;
    // Create leaves the device closed, unlike Open in the test above, so the voices below start
    // without one.
    auto backend = Engine::SdlAudioBackend::Create();
    auto looping = backend->NewVoice(), ended = backend->NewVoice(), stopped = backend->NewVoice();
    backend->Play(looping, longClip, true);
    backend->Play(ended, shortClip, false);
    backend->Play(stopped, longClip, false);
    backend->Stop(stopped);
    // Lies between the two lengths: the 0.5 s clip has run out, and the 1.25 s clip is still in
    // its first round.
    backend->Advance(0.75f);
    EXPECT_FALSE(backend->IsOpen());
    EXPECT_TRUE(backend->IsPlaying(looping));
    EXPECT_FALSE(backend->IsPlaying(ended));
    EXPECT_NEAR(backend->TimeOf(looping), 0.75f, 1e-4f);

    backend->StartDevice();
    ASSERT_TRUE(backend->IsOpen()) << "the dummy driver opens";
    EXPECT_TRUE(log.Contains("audio: playing through SDL (dummy)"));
    // Voices count from 1 and mixer channels from 0, so voice 1 plays on channel 0.
    EXPECT_EQ(Mix_Playing(static_cast<int>(looping) - 1), 1) << "the looping voice sounds";
    // A voice that ended or was stopped during the wait must not be started along with the device.
    EXPECT_EQ(Mix_Playing(static_cast<int>(ended) - 1), 0);
    EXPECT_EQ(Mix_Playing(static_cast<int>(stopped) - 1), 0);
    EXPECT_NEAR(backend->TimeOf(looping), 0.75f, 1e-4f) << "opening the device does not move the clocks";
  }
  Engine::Platform::ShutdownSdl();
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioBackend, NoDeviceLeavesItSilentAndLogsWhyOnce) {
  // An unknown driver name makes opening fail even on a machine that has a sound device.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Engine::LogCapture log;
  {
    auto backend = Engine::SdlAudioBackend::Create();
    std::string why;
    auto voice = backend->NewVoice();
    backend->Play(voice, Engine::AudioClip::FromBytes("tone", Fixture("tone-0.5s.wav"), why), false);
    backend->StartDevice();
    // The second attempt fails as well but must not log again, which the count of 1 below checks.
    backend->StartDevice();
    EXPECT_FALSE(backend->IsOpen());
    EXPECT_TRUE(backend->IsPlaying(voice)) << "the clock runs on without a device";
    // Past the clip's 0.5 s, so the voice ends on time although nothing was heard.
    backend->Advance(0.6f);
    EXPECT_FALSE(backend->IsPlaying(voice));
  }
  EXPECT_EQ(log.Count("the game runs silent"), 1);
  Engine::Platform::ShutdownSdl();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
