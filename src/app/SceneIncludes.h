// A scene file may split its nodes and templates over several files:
//
//   { "include": ["game/MainMenu.json", "game/ModeSelection.json"], "nodes": [...] }
//
// Each included file (a path relative to assets/scenes/, never leaving it) has the same
// "nodes" / "templates" shape and may include further files; its lists are appended to the
// including file's lists, in include order, before the scene is built. Includes nest at
// most 8 deep, and a scene reads at most 256 included files in all.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Replaces the "include" list of `document` by the included nodes and templates; false with
// one message per problem (each naming the including file and the include) otherwise.
bool ExpandSceneIncludes(nlohmann::json& document, const std::string& fileName, std::vector<std::string>& errors);
