// RIFF WAVE parsing: chunk walk, format check, sample copy. All fields are little-endian
// whatever the host is.
#include "platform/audio/WavReader.h"

#include <cstring>

namespace {

// Turns the bytes of a WAVE file into host-order 16-bit samples, or into one sentence saying why
// it can't. Read hands the whole buffer to Locate, which walks the chunks, and then copies the
// samples from the offset Locate found. Locate can also run alone on just the start of a file,
// since it needs the format chunk's body but only the header of the data chunk. The format must
// come first, because the walk ends at the first data chunk and checks its length against the
// frame size.
constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would reach the sign bit.
uint32_t U32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

std::string ChunkName(const uint8_t* id) { return std::string(reinterpret_cast<const char*>(id), 4); }

const char* FormatName(uint16_t tag) {
  switch (tag) {
    case 2: return " (ADPCM)";
    case 3: return " (32-bit float)";
    case 6: return " (A-law)";
    case 7: return " (mu-law)";
    case 0x55: return " (MP3)";
    default: return "";
  }
}

struct Format {
  uint16_t channels = 0;
  uint32_t frequency = 0;
  uint16_t blockAlign = 0;
};

// Expects `error` to be empty on entry, since the result is simply whether it still is; Locate
// clears it before the walk. The first failed check decides the message.
bool ReadFormat(std::span<const uint8_t> body, Format& format, std::string& error) {
  if (body.size() < 16) {
    error = "the 'fmt ' chunk is " + std::to_string(body.size()) + " bytes, fewer than the 16 it needs";
    return false;
  }
  uint16_t tag = U16(&body[0]);
  // The extensible header carries the real format tag in the first two bytes of its GUID.
  if (tag == formatExtensible && body.size() >= 40) tag = U16(&body[24]);
  format.channels = U16(&body[2]);
  format.frequency = U32(&body[4]);
  format.blockAlign = U16(&body[12]);
  const uint16_t bits = U16(&body[14]);
  if (tag != formatPcm) {
    error = "unsupported format tag " + std::to_string(tag) + FormatName(tag) + ": only 16-bit PCM is read";
  } else if (bits != 16) {
    error = "unsupported sample size of " + std::to_string(bits) + " bits: only 16-bit PCM is read";
  } else if (format.channels != 1 && format.channels != 2) {
    error = "unsupported channel count " + std::to_string(format.channels) + ": only mono and stereo are read";
  } else if (format.frequency < 1000 || format.frequency > 384000) {
    error = "unsupported sample rate of " + std::to_string(format.frequency) + " Hz";
  } else if (format.blockAlign != format.channels * 2) {
    error = "block size " + std::to_string(format.blockAlign) + " does not match " + std::to_string(format.channels) +
            " channel(s) of 16 bits";
  }
  return error.empty();
}

// In stereo, 10 bytes leave 2 over after two 4-byte frames and fail. An empty data chunk passes
// and gives no samples.
bool CheckWholeFrames(uint64_t dataBytes, const Format& format, std::string& error) {
  if (dataBytes % format.blockAlign == 0) return true;
  error = "truncated: the 'data' chunk holds " + std::to_string(dataBytes) + " bytes, not a whole number of " +
          std::to_string(format.blockAlign) + "-byte frames";
  return false;
}

}  // namespace

// On failure `wav` keeps what it held, as it is written only after Locate succeeds.
bool WavReader::Read(std::span<const uint8_t> bytes, WavData& wav, std::string& error) {
  WavLayout layout;
  if (!Locate(bytes, bytes.size(), layout, error)) return false;
  wav.channels = layout.channels;
  wav.frequency = layout.frequency;
  const uint8_t* body = bytes.data() + layout.dataOffset;
  // Whole frames of 2 or 4 bytes make this division exact.
  wav.samples.resize(layout.dataBytes / 2);
  for (std::size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(U16(&body[2 * i]));
  return true;
}

bool WavReader::Locate(std::span<const uint8_t> head, uint64_t fileSize, WavLayout& layout, std::string& error) {
  error.clear();
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  uint64_t at = 12;
  // Both sides are unsigned, so `at` must not pass fileSize or the difference would wrap to a huge
  // number.
  while (fileSize - at >= 8) {
    if (head.size() < at + 8) {
      error = "the 'data' chunk does not start within the first " + std::to_string(head.size()) + " bytes";
      return false;
    }
    const uint8_t* header = head.data() + at;
    const uint32_t declared = U32(header + 4);
    const uint64_t left = fileSize - at - 8;
    if (declared > left) {
      error = "truncated: the '" + ChunkName(header) + "' chunk declares " + std::to_string(declared) +
              " bytes but only " + std::to_string(left) + " follow";
      return false;
    }
    if (std::memcmp(header, "fmt ", 4) == 0) {
      // The body is about to be read, so it must lie inside `head`. When Read calls, `head` is the
      // whole file and this can't fail.
      if (head.size() < at + 8 + declared) {
        error = "the 'fmt ' chunk does not end within the first " + std::to_string(head.size()) + " bytes";
        return false;
      }
      if (!ReadFormat(head.subspan(at + 8, declared), format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the 'data' chunk comes before any 'fmt ' chunk";
        return false;
      }
      if (!CheckWholeFrames(declared, format, error)) return false;
      layout = {format.channels, static_cast<int>(format.frequency), at + 8, declared};
      return true;
    }
    // Chunks are padded to an even length.
    at += 8 + declared + (declared & 1);
    // An odd last chunk may lack its padding byte: 3 bytes declared at offset 12 of a 23-byte file
    // move `at` to 24, which is pulled back to 23.
    if (at > fileSize) at = fileSize;
  }
  // One to seven bytes left over are too few for a header; none left means the walk ended cleanly
  // without finding samples.
  if (at < fileSize) error = "truncated: the file ends inside a chunk header";
  else error = haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk";
  return false;
}
