// Where the data directory is found from XDG_DATA_HOME and HOME.
#include "app/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or unsets an environment variable for the test and restores it afterwards.
class ScopedEnv {
 public:
  // The old value is copied into a string before anything changes, because setenv may invalidate
  // the pointer that getenv returned.
  ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    Apply(value);
  }
  // If the variable did not exist before, previous is empty and Apply removes it again, which is
  // not the same as leaving it set to empty text.
  ~ScopedEnv() { Apply(previous); }
  // A copy would restore the variable a second time, at the end of its own life.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name;
  std::optional<std::string> previous;
};

TEST(DataDirectory, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::string expected;
  };
  // A relative path and an empty one fall back to the folder under HOME, just as an unset variable
  // does.
  const std::vector<Case> cases = {
      {"/srv/data", "/srv/data/grillory"},
      {"relative/data", "/home/ann/.local/share/grillory"},
      {"", "/home/ann/.local/share/grillory"},
      {std::nullopt, "/home/ann/.local/share/grillory"},
  };
  ScopedEnv home("HOME", "/home/ann");
  for (const Case& c : cases) {
    // Lives for one round of the loop, so each case starts from the surrounding environment. HOME
    // stays fixed for all of them.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected)) << c.xdgDataHome.value_or("(unset)");
  }
}

TEST(DataDirectory, PreferenceFileIsPrefsDbInside) {
  EXPECT_EQ(PreferenceFile("/srv/data/grillory"), std::filesystem::path("/srv/data/grillory/prefs.db"));
}

}  // namespace
