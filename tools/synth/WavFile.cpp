// WavFile: the canonical 44-byte RIFF header followed by little-endian 16-bit samples.
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Shifting takes the lowest byte first whatever the host's byte order: 0x0000AC44 goes out as 44
// AC 00 00.
void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

// The array reference accepts only four-character literals; their terminating zero is left out.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, std::span<const float> samples, int sampleRate,
                    std::string& error) {
  const std::uint32_t blockAlign = Channels * BitsPerSample / 8;
  const std::uint32_t dataBytes = std::uint32_t(samples.size()) * blockAlign;
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's
  // header, then the samples.
  PutU32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, Channels);
  PutU32(bytes, std::uint32_t(sampleRate));
  PutU32(bytes, std::uint32_t(sampleRate) * blockAlign);
  PutU16(bytes, std::uint16_t(blockAlign));
  PutU16(bytes, BitsPerSample);
  PutTag(bytes, "data");
  PutU32(bytes, dataBytes);
  for (float s : samples) {
    // Clamping comes first so that an overloud sample flattens instead of wrapping round in 16
    // bits: 1.5 gives 32767, and -1 gives -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(bytes, std::uint16_t(std::int16_t(v)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  file.write(bytes.data(), std::streamsize(bytes.size()));
  // Flushing forces out buffered bytes, so a full disk is reported here; a failed write above also
  // leaves the stream failing this test.
  if (!file.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}
