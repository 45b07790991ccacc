// Splitting NODE.FIELD=VALUE.
#include "app/SceneOverride.h"

// Splits at the first '=' and then at the last '.' before it, so "A/B.text=x.y=z" gives node
// "A/B", field "text" and value "x.y=z". An empty value is accepted.
bool SceneOverride::Parse(const std::string& text, SceneOverride& parsed, std::string& error) {
  const std::size_t equals = text.find('=');
  const std::string target = text.substr(0, equals);
  const std::size_t dot = target.rfind('.');
  if (equals == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
    error = "--set '" + text + "': expected NODE.FIELD=VALUE";
    return false;
  }
  parsed = {target.substr(0, dot), target.substr(dot + 1), text.substr(equals + 1)};
  return true;
}
