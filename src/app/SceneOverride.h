// A scene setting given from outside the scene file, for QA and tests:
// `--set NODE.FIELD=VALUE` sets FIELD of the first behaviour on the node at path NODE that
// has such a field, after the scene file's own settings are bound and before anything
// wakes. VALUE is read as JSON when it is JSON (5, true, [1, 2], "text") and as plain text
// otherwise, so `--set ZDUtilities.baseUrl=http://127.0.0.1:8765/GSrvrsControl/` needs no quotes.
#pragma once

#include <string>

struct SceneOverride {
  std::string node;  // a "/"-joined node path
  std::string field;
  std::string value;

  // "NODE.FIELD=VALUE"; false with `error` naming what is missing.
  static bool Parse(const std::string& text, SceneOverride& parsed, std::string& error);
};
