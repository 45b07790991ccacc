// Reading WAV files: the formats the game reads, the chunk walk, and a clear message that
// names the file for every kind of file it cannot read.
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"
#include "platform/audio/AudioClip.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV stores its numbers; bits above the lower 16 are dropped. 0x1234 becomes
// 34 12.
void Put16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// The low half goes first to keep the whole number little-endian: 400 (0x190) becomes 90 01 00 00.
void Put32(Bytes& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// `declared` is written as given, even when it disagrees with the body, so a test can make a chunk
// that lies about its size. The pad byte follows the real body and is not part of the declared
// size: a 3-byte body gives 8 + 3 + 1 = 12 bytes. The id has to be four characters, as nothing
// here pads it.
Bytes Chunk(const std::string& id, const Bytes& body, uint32_t declared) {
  Bytes out(id.begin(), id.end());
  Put32(out, declared);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
  return out;
}
Bytes Chunk(const std::string& id, const Bytes& body) { return Chunk(id, body, static_cast<uint32_t>(body.size())); }

// The plain 16-byte format body. The byte rate and the frame size are worked out from the other
// fields: stereo, 22050 Hz and 16 bits give 88200 bytes a second and 4 bytes a frame. Odd values
// pass through unchecked, which the tests for unsupported formats need.
Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes body;
  Put16(body, tag);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * channels * bits / 8);
  Put16(body, static_cast<uint16_t>(channels * bits / 8));
  Put16(body, bits);
  return Chunk("fmt ", body);
}

// The extensible header: the real format tag is in the first two bytes of the sub-format.
Bytes ExtensibleFormat(uint16_t subFormat, uint16_t channels) {
  Bytes body;
  // This tag says that the real format is further on, in the sub-format.
  Put16(body, 0xFFFE);
  Put16(body, channels);
  Put32(body, 48000);
  Put32(body, 48000 * channels * 2);
  Put16(body, static_cast<uint16_t>(channels * 2));
  Put16(body, 16);
  // The number of bytes after this field: 2 for valid bits, 4 for the mask and 16 for the
  // sub-format. With the 18 bytes up to here the body is 40 bytes long.
  Put16(body, 22);
  Put16(body, 16);  // valid bits
  Put32(body, 0);   // channel mask
  Put16(body, subFormat);
  for (int i = 0; i < 14; ++i) body.push_back(0);
  return Chunk("fmt ", body);
}

// Negative values go out as two's complement: -2 becomes FE FF.
Bytes Samples(std::initializer_list<int16_t> values) {
  Bytes out;
  for (int16_t value : values) Put16(out, static_cast<uint16_t>(value));
  return out;
}

// The RIFF size counts the form name and the chunks but not the 8 bytes before them. A plain
// format chunk (24 bytes) and four samples (16 bytes) give 4 + 24 + 16 = 44. Chunks keep the order
// given, so tests can also put them in a wrong one.
Bytes Riff(std::initializer_list<Bytes> chunks, const std::string& form = "WAVE") {
  Bytes body(form.begin(), form.end());
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out{'R', 'I', 'F', 'F'};
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The same four samples go through every header, so the data must come out identical while the
// frame count follows the channels: 4 frames for mono, 2 for stereo.
TEST(WavReader, ReadsMonoStereoAndExtensiblePcmPastOtherChunks) {
  const Bytes pcm = Samples({1, -2, 300, -32768});
  struct Case {
    const char* what;
    Bytes file;
    int channels;
    int frequency;
  };
  const Case cases[] = {
      {"mono", Riff({Format(1, 1, 44100, 16), Chunk("data", pcm)}), 1, 44100},
      {"stereo", Riff({Format(1, 2, 22050, 16), Chunk("data", pcm)}), 2, 22050},
      {"extensible", Riff({ExtensibleFormat(1, 2), Chunk("data", pcm)}), 2, 48000},
      // An odd-sized chunk is padded to an even length before the next one.
      {"list chunk first", Riff({Chunk("LIST", Bytes{'a', 'b', 'c'}), Format(1, 1, 44100, 16), Chunk("data", pcm)}), 1,
       44100},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto clip = AudioClip::FromWav(c.file, "sounds/coins.wav", error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    // The clip is named after the file, without its folder and extension.
    EXPECT_EQ(clip->name(), "coins") << c.what;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.what;
    EXPECT_EQ(clip->frames(), 4 / c.channels) << c.what;
    EXPECT_EQ(std::vector<int16_t>(clip->data().begin(), clip->data().end()),
              (std::vector<int16_t>{1, -2, 300, -32768}))
        << c.what;
  }
}

TEST(WavReader, SaysWhatIsWrongWithFilesItCannotRead) {
  const Bytes fmt = Format(1, 1, 44100, 16);
  const Bytes data = Chunk("data", Samples({1, 2, 3}));
  // Three bytes of an 8-byte chunk header are added after the RIFF size was written, so that size
  // (28) does not cover them. The expected message shows that the reader still looks at them.
  Bytes cutHeader = Riff({fmt});
  cutHeader.insert(cutHeader.end(), {'d', 'a', 't'});
  // Two bytes short of the 16 that Format writes.
  Bytes shortFormat = Riff({Chunk("fmt ", Bytes(14, 0)), data});
  struct Case {
    const char* what;
    Bytes file;
    std::string message;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "not a RIFF WAVE file"},
      {"another RIFF form", Riff({fmt, data}, "AVI "), "not a RIFF WAVE file"},
      {"data cut short", Riff({fmt, Chunk("data", Samples({1, 2, 3}), 400)}),
       "truncated: the 'data' chunk declares 400 bytes but only 6 follow"},
      {"half a sample", Riff({fmt, Chunk("data", Bytes{1, 2, 3})}),
       "truncated: the 'data' chunk holds 3 bytes, not a whole number of 2-byte frames"},
      {"cut in a chunk header", cutHeader, "truncated: the file ends inside a chunk header"},
      {"float samples", Riff({Format(3, 1, 44100, 32), data}), "unsupported format tag 3 (32-bit float)"},
      {"extensible float", Riff({ExtensibleFormat(3, 1), data}), "unsupported format tag 3"},
      {"8-bit", Riff({Format(1, 1, 44100, 8), data}), "unsupported sample size of 8 bits"},
      {"24-bit", Riff({Format(1, 1, 44100, 24), data}), "unsupported sample size of 24 bits"},
      {"5.1", Riff({Format(1, 6, 44100, 16), data}), "unsupported channel count 6"},
      {"no rate", Riff({Format(1, 1, 0, 16), data}), "unsupported sample rate of 0 Hz"},
      {"short format", shortFormat, "the 'fmt ' chunk is 14 bytes"},
      {"data first", Riff({data, fmt}), "the 'data' chunk comes before any 'fmt ' chunk"},
      {"no data", Riff({fmt}), "no 'data' chunk"},
      {"no format", Riff({Chunk("LIST", Bytes{1, 2})}), "no 'fmt ' chunk"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav(c.file, "broken.wav", error)) << c.what;
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file's name.
    EXPECT_EQ(error.rfind("broken.wav: ", 0), 0u) << c.what << ": " << error;
    // Looked for anywhere in the message, because some cases give only the part that matters to
    // them.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

// Unlike FromWav, which reports the name it is handed, LoadWav has to report the full path. The
// errors are compared whole, so wording and path are both fixed here.
TEST(WavReader, LoadingAFileNamesItInEveryError) {
  TempDirectory dir;
  std::string error;
  EXPECT_FALSE(AudioClip::LoadWav(dir.Path() / "missing.wav", error));
  EXPECT_EQ(error, (dir.Path() / "missing.wav").string() + ": the file does not exist");

  const auto file = dir.Path() / "noise.wav";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. It begins with RIFF, but bytes 8 to 11 are " the" and not WAVE, so the first four
  // letters alone are not enough.
  std::ofstream(file, std::ios::binary) << "RIFF and then nothing useful";
  EXPECT_FALSE(AudioClip::LoadWav(file, error));
  EXPECT_EQ(error, file.string() + ": not a RIFF WAVE file");

  const Bytes good = Riff({Format(1, 1, 44100, 16), Chunk("data", Samples({7, 8}))});
  std::ofstream(dir.Path() / "good.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(good.data()), good.size());
  const auto clip = AudioClip::LoadWav(dir.Path() / "good.wav", error);
  // `error` still holds the text of the load before, unless LoadWav clears it, so the returned
  // clip is what tells success.
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "good");
  EXPECT_EQ(clip->frames(), 2);
}

}  // namespace
