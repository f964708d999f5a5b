#pragma once
// AudioClip: one sound file (".wav" or ".ogg") held encoded, with its length
// read from the file itself — the WAV header's data size, or the Vorbis
// stream's total time — so that a clip knows how long it plays with or
// without an audio device. A backend decodes the bytes when it plays them.
#include <memory>
#include <string>

namespace Engine {

class AudioClip {
 public:
  // Reads the format from the bytes (RIFF/WAVE or Ogg Vorbis). Null, with the
  // reason in `why`, when the bytes are neither or the header is broken.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes, std::string& why);
  // A clip with a length and no sound: for tests and generated silence.
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

  const std::string& Name() const { return name_; }
  // Seconds at pitch 1.
  float Length() const { return length_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  // The encoded file, as loaded.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
  float length_ = 0.0f;
  int channels_ = 0;
  int sampleRate_ = 0;
};

}  // namespace Engine
