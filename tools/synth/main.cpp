// grillory_synth: synthesises the game's sound clips into WAV files.
// Usage: grillory_synth OUTPUT_DIR [CLIP_NAME]; without a name it writes every clip.
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "ClipBook.h"
#include "WavFile.h"

namespace {

// Writes one clip; returns what went wrong, or nothing.
std::string WriteClip(const Clip& clip, const std::filesystem::path& directory) {
  std::string error;
  try {
    if (WavFile::Write(directory / (clip.name + ".wav"), ClipBook::Render(clip), error)) return {};
  } catch (const std::exception& e) {
    error = e.what();
  }
  return "clip " + clip.name + ": " + error;
}

// Clips share nothing, so each renders on its own thread; errors are reported in book order.
int WriteClips(const std::vector<const Clip*>& clips, const std::filesystem::path& directory) {
  std::vector<std::future<std::string>> results;
  for (const Clip* clip : clips)
    results.push_back(std::async(std::launch::async, WriteClip, std::cref(*clip), std::cref(directory)));
  int failures = 0;
  for (auto& result : results) {
    const std::string error = result.get();
    if (!error.empty()) {
      std::cerr << "grillory_synth: " << error << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

int Usage() {
  std::cerr << "usage: grillory_synth OUTPUT_DIR [CLIP_NAME]\nclips:";
  for (const Clip& clip : ClipBook::All()) std::cerr << " " << clip.name;
  std::cerr << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::cerr << "grillory_synth: cannot create " << directory.string() << ": " << error.message() << "\n";
    return 1;
  }
  if (argc == 3) {
    const Clip* clip = ClipBook::Find(argv[2]);
    if (!clip) {
      std::cerr << "grillory_synth: no clip called \"" << argv[2] << "\"\n";
      return Usage();
    }
    return WriteClips({clip}, directory);
  }
  std::vector<const Clip*> all;
  for (const Clip& clip : ClipBook::All()) all.push_back(&clip);
  return WriteClips(all, directory);
}
