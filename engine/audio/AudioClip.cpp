/*
 * Turns the bytes of a sound file into a clip by reading its length, channel count and sample
 * rate, while the clip keeps the encoded bytes as they came. FromBytes picks a parser by the
 * leading magic bytes: ReadWav walks the chunks in place, ReadOgg hands the bytes to libvorbisfile
 * through memory callbacks. Both fill a Format or return false with a reason in `why`, and a clip
 * is made only after one succeeds. Silent skips parsing and leaves the bytes empty.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include <vorbis/vorbisfile.h>

namespace Engine {
namespace {

struct Format {
  float length = 0.0f;
  int channels = 0;
  int sampleRate = 0;
};

// Builds the value byte by byte, so host byte order and alignment do not matter; 44 AC 00 00 gives
// 44100. The cast through uint8_t stops a byte of 0x80 or more from sign-extending. The caller
// must ensure that at + 3 lies inside the string.
uint32_t ReadLe32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t ReadLe16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Walks the RIFF chunks for "fmt " and "data". A data chunk that claims more
// bytes than the file holds (a truncated or still-streaming file) counts only
// what is there.
bool ReadWav(const std::string& b, Format& out, std::string& why) {
  uint32_t byteRate = 0, dataSize = 0;
  bool haveFmt = false, haveData = false;
  // The first chunk follows the 12 bytes of "RIFF", size and "WAVE", which FromBytes has already
  // checked.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id(b.data() + at, 4);
    uint32_t size = ReadLe32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) {
        why = "the WAV format chunk is too short";
        return false;
      }
      out.channels = ReadLe16(b, body + 2);
      out.sampleRate = static_cast<int>(ReadLe32(b, body + 4));
      byteRate = ReadLe32(b, body + 8);
      haveFmt = true;
    } else if (id == "data") {
      size_t available = b.size() - body;
      dataSize = size > available ? static_cast<uint32_t>(available) : size;
      haveData = true;
    }
    // A chunk at 36 with size 5 has its body at 44, so the next header is at 50.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
    if (haveFmt && haveData) break;
  }
  if (!haveFmt || !haveData) {
    why = haveFmt ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return false;
  }
  // A zero byte rate must be turned away here, before it becomes the divisor below.
  if (byteRate == 0 || out.channels <= 0 || out.sampleRate <= 0) {
    why = "the WAV format chunk gives no byte rate, channels or sample rate";
    return false;
  }
  // 441000 data bytes at 176400 bytes per second give 2.5 seconds.
  out.length = static_cast<float>(static_cast<double>(dataSize) / byteRate);
  return true;
}

// libvorbisfile reads from memory through these callbacks.
struct MemoryReader {
  const std::string* bytes;
  size_t at = 0;
};

// Follows fread: returns whole items read, fewer near the end and 0 at the end, which
// libvorbisfile takes as end of file.
size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  size_t want = size * count, left = r->bytes->size() - r->at;
  size_t n = want < left ? want : left;
  std::memcpy(dst, r->bytes->data() + r->at, n);
  r->at += n;
  return size ? n / size : 0;
}

// Works in signed offsets so that a target before the start can be refused. Keeping `at` within
// 0..size is what stops the subtraction in ReadMemory from wrapping; the size itself is allowed,
// as seeking to the end is how a length is found.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                 : static_cast<ogg_int64_t>(r->bytes->size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

bool ReadOgg(const std::string& b, Format& out, std::string& why) {
  MemoryReader reader{&b};
  // No close callback, because the string belongs to the caller.
  ov_callbacks callbacks{&ReadMemory, &SeekMemory, nullptr, &TellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
    why = "the Ogg file holds no readable Vorbis stream";
    return false;
  }
  double total = ov_time_total(&file, -1);
  const vorbis_info* info = ov_info(&file, -1);
  if (info) {
    out.channels = info->channels;
    out.sampleRate = static_cast<int>(info->rate);
  }
  // Frees what `info` points to, so its values are copied out first.
  ov_clear(&file);
  if (total < 0) {
    why = "the Vorbis stream's length cannot be read";
    return false;
  }
  out.length = static_cast<float>(total);
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, std::string& why) {
  Format format;
  bool ok = false;
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    ok = ReadWav(bytes, format, why);
  else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0)
    ok = ReadOgg(bytes, format, why);
  else
    why = "not a WAV or Ogg Vorbis file";
  if (!ok) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->bytes_ = std::move(bytes);
  clip->length_ = format.length;
  clip->channels_ = format.channels;
  clip->sampleRate_ = format.sampleRate;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
  return clip;
}

}  // namespace Engine
