// Writes the binary form of a scene file (app/SceneJson.h) for the build's assets:
//
//   grillory_scene_binary SCENE.json FORM.json.cbor
//
// A file that does not read as a scene gets an empty form, which the game passes over: it reads
// the text and names what is wrong there, as it does for a file without a form.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/SceneJson.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: grillory_scene_binary SCENE.json FORM.json.cbor\n";
    return 2;
  }
  std::string text, problem;
  nlohmann::json document;
  std::vector<std::uint8_t> form;
  if (ReadSceneFile(argv[1], text, problem) && ParseSceneJson(text, document, problem))
    form = SceneBinaryForm(text, document);
  else std::cerr << "grillory_scene_binary: " << argv[1] << ": " << problem << "; the game will read its text\n";
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(form.data()), static_cast<std::streamsize>(form.size()));
  out.close();
  if (out) return 0;
  std::cerr << "grillory_scene_binary: cannot write " << argv[2] << "\n";
  return 1;
}
