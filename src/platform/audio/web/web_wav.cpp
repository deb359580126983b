// WAV files in the browser build, which has no SDL: uncompressed PCM (8, 16, 24 or 32 bits) and
// 32-bit float, mono or stereo, resampled linearly to the mixer's rate.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {
namespace {

// Reads a little-endian number of up to 4 bytes, starting from the last: 34 12 gives 0x12, then
// 0x1234.
uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Integer samples are scaled to -1..1, while floats pass through unchanged. 8-bit samples are
// unsigned with silence at 128, so 0 gives -1 and 192 gives 0.5.
float Sample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    case 8:
      return (float(p[0]) - 128.0f) / 128.0f;
    case 16:
      return float(int16_t(Le(p, 2))) / 32768.0f;
    case 24:
      // Moves the 24-bit sign to the top bit, then shifts back to extend it: 0xFFFFFF becomes -1,
      // not 16777215.
      return float(int32_t(Le(p, 3) << 8) >> 8) / 8388608.0f;
    default:
      return float(int32_t(Le(p, 4))) / 2147483648.0f;
  }
}

}  // namespace

// Walks the chunks once, noting the format and where the samples lie, and checks them only
// afterwards, so the two chunks may come in either order. data points into file, which must live
// until resampling ends.
std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read sound " + path + ": the file is missing");
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto fail = [&](const char* why) { return std::runtime_error("cannot read sound " + path + ": " + why); };
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WAVE", 4) != 0)
    throw fail("not a WAV file");

  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint8_t* chunk = file.data() + at;
    const size_t size = Le(chunk + 4, 4);
    const size_t body = at + 8;
    // body is at most the file size here, so the subtraction cannot wrap, whereas body + size
    // could with a 32-bit size_t.
    if (size > file.size() - body) throw fail("a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = int(Le(chunk + 8, 2));
      channels = int(Le(chunk + 10, 2));
      rate = Le(chunk + 12, 4);
      bits = int(Le(chunk + 22, 2));
      if (format == 0xFFFE && size >= 40) format = int(Le(chunk + 32, 2));  // extensible: the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataBytes = size;
    }
    // Chunks are padded to an even length that size leaves out: a 5-byte body advances 6.
    at = body + size + (size & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    throw fail("only PCM and 32-bit float WAV files are read");
  if (channels < 1 || channels > 2) throw fail("only mono and stereo WAV files are read");
  if (rate == 0) throw fail("the sample rate is 0");
  if (!data) throw fail("there is no data chunk");

  // The checks above keep this between 1 and 8, so the division below never meets zero.
  const int frameBytes = channels * bits / 8;
  const size_t inFrames = dataBytes / size_t(frameBytes);
  const double step = double(rate) / double(kSampleRate);
  // The last output frame may not pass the last input frame: 5 frames at 22050 Hz give a step of
  // 0.5 and 4 / 0.5 + 1 = 9 frames.
  const size_t outFrames = inFrames == 0 ? 0 : size_t(double(inFrames - 1) / step) + 1;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(outFrames * kChannels);
  auto at = [&](size_t frame, int channel) {
    // The modulo sends both output sides to the one channel of a mono file.
    return Sample(data + frame * size_t(frameBytes) + size_t(channel % channels) * size_t(bits / 8), bits,
                  isFloat);
  };
  for (size_t i = 0; i < outFrames; ++i) {
    const double position = double(i) * step;
    const size_t a = size_t(position);
    // The last input frame has no successor and is blended with itself.
    const size_t b = a + 1 < inFrames ? a + 1 : a;
    // With a step of 0.5, output frame 3 lies at 1.5, halfway between input frames 1 and 2.
    const float t = float(position - double(a));
    for (int c = 0; c < kChannels; ++c)
      clip->samples[i * kChannels + size_t(c)] = at(a, c) + (at(b, c) - at(a, c)) * t;
  }
  return clip;
}

}  // namespace engine
