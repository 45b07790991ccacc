// grillory_synth: synthesises the game's sound clips into WAV files.
// Usage: grillory_synth OUTPUT_DIR [CLIP_NAME...]; without a name it writes every clip.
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
  const std::filesystem::path path = directory / (clip.name + ".wav");
  try {
    const Track track = ClipBook::Render(clip);
    if (WavFile::Write(path, track.Samples(), SampleRate, error)) return {};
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
  std::cerr << "usage: grillory_synth OUTPUT_DIR [CLIP_NAME...]\nclips:";
  for (const Clip& clip : ClipBook::All()) std::cerr << " " << clip.name;
  std::cerr << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::filesystem::path directory = args.front();
  std::vector<const Clip*> clips;
  for (auto name = args.begin() + 1; name != args.end(); ++name) {
    const Clip* clip = ClipBook::Find(*name);
    if (!clip) {
      std::cerr << "grillory_synth: no clip called \"" << *name << "\"\n";
      return Usage();
    }
    clips.push_back(clip);
  }
  if (clips.empty())
    for (const Clip& clip : ClipBook::All()) clips.push_back(&clip);
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::cerr << "grillory_synth: cannot create " << directory.string() << ": " << error.message() << "\n";
    return 1;
  }
  return WriteClips(clips, directory);
}
