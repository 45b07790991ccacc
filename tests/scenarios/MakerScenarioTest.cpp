// A burger built and served in Maker mode through the real program, headless, as a player
// would: from the main menu through mode selection, a refused first tap, a burger with a
// side item, one undo, the bell, and the empty tray back; the back key leaves the mode.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scenario.h"

namespace {

using nlohmann::json;

const std::string maker = "UIRoot/Camera/MakerMode";
const std::string tray = maker + "/TrayHome/Tray";

class MakerScenario : public ScenarioTest {
 protected:
  json Dump(const std::string& name) const { return ReadDump(name); }
  // Returns one script line ending in a newline, so taps can be joined in any order; nothing is
  // tapped until the script is played.
  static std::string Tap(int item) { return "tapnode " + maker + "/Buttons/" + std::to_string(item) + "\n"; }

  // The pictures of the stack pieces (or add-ons) in the dump, in placement order.
  static std::vector<std::string> Placed(const json& nodes, const std::string& parent) {
    std::vector<std::string> pictures;
    // Only direct children count: under ".../Burger", ".../Burger/a" is kept and ".../Burger/a/b"
    // is dropped for its second slash. Plain json walks its keys sorted as text, not in tree
    // order, so the result is in placement order only while the pieces' names sort that way.
    for (const auto& [path, entry] : nodes.items())
      if (path.rfind(parent + "/", 0) == 0 && path.find('/', parent.size() + 1) == std::string::npos)
        pictures.push_back(entry["texture"]);
    return pictures;
  }
  static int Count(const json& sounds, const std::string& clip) {
    int count = 0;
    // Each comparison adds 0 or 1; the kind of sound event is not looked at.
    for (const json& sound : sounds) count += sound["clip"] == clip;
    return count;
  }
};

TEST_F(MakerScenario, APlayerBuildsUndoesAndServesABurger) {
  // Five stored days unlock the Maker tile, which the script has to tap.
  Store("TotalDaysCount", 5);
  AnsweredBefore();
  std::string script =
      "wait 0.5\n"
      "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
      "wait 0.5\n"
      "tapnode UIRoot/Camera/ModeSelection/Modes/MakerBtn\n"
      "wait 1\n";
  // The first 4 is refused because no bottom bun lies there yet. Then 1 starts the burger, 3, 4
  // and 5 fill it, 2 closes it, and 14 and 17 go beside it. The undo takes back 17, the last one
  // placed.
  for (int item : {4, 1, 3, 4, 5, 2, 14, 17}) script += Tap(item);
  // Dumped before the undo, which opens the filling buttons again.
  script += "dump " + File("closed.json") + "\n";
  script += "tapnode " + maker + "/Tools/DeleteBtn\nwait 0.5\n";
  script += "dump " + File("built.json") + "\n";
  // The short wait catches the tray while it still slides; the 1.5 seconds after that dump let the
  // empty one come back.
  script += "tapnode " + maker + "/Tools/BellBtn\nwait 0.2\n";
  script += "dump " + File("serving.json") + "\nwait 1.5\n";
  script += "dump " + File("served.json") + "\nkey Escape\nwait 0.5\n";
  script += "dump " + File("left.json") + "\nquit\n";
  const auto run = Play(script, {"--headless", "--size", "360x640", "--fps", "30", "--set", kOfflineStudio});
  ASSERT_EQ(run.status, 0) << run.err;

  const json closed = Dump("closed.json")["nodes"];
  EXPECT_EQ(closed[maker + "/Buttons/3"]["collider"]["enabled"], false) << "the top bun closed the burger";
  EXPECT_LT(closed[maker + "/Buttons/3"]["alpha"].get<double>(), 1) << "and its buttons are dimmed";
  EXPECT_EQ(closed[maker + "/Buttons/15"]["collider"]["enabled"], true) << "add-ons still go on the tray";

  const json built = Dump("built.json");
  const json& nodes = built["nodes"];
  EXPECT_EQ(Placed(nodes, tray + "/Burger"), (std::vector<std::string>{"1", "3", "4", "5", "2"}))
      << "the filling before the bottom bun was refused";
  EXPECT_EQ(Placed(nodes, tray + "/Adons"), (std::vector<std::string>{"14"})) << "undo took the ketchup back";
  EXPECT_EQ(nodes[maker + "/Buttons/3"]["collider"]["enabled"], true) << "undo below a full stack opens every button";
  // The sounds cover the run from its start, so this one is the refused first tap.
  EXPECT_EQ(Count(built["sounds"], "wrong_option"), 1);
  EXPECT_EQ(Count(built["sounds"], "button_click"), 3) << "play, the Maker tile and the undo";

  const json serving = Dump("serving.json");
  EXPECT_EQ(serving["nodes"][tray]["tweens"]["TweenPosition"]["playing"], true) << "the tray slides away";
  // This add-on button was still open with the burger closed, so serving is what shuts it.
  EXPECT_EQ(serving["nodes"][maker + "/Buttons/15"]["collider"]["enabled"], false);
  EXPECT_EQ(Count(serving["sounds"], "target_done"), 1) << "the bell rang";

  const json served = Dump("served.json");
  EXPECT_TRUE(Placed(served["nodes"], tray + "/Burger").empty());
  EXPECT_TRUE(Placed(served["nodes"], tray + "/Adons").empty());
  EXPECT_EQ(served["nodes"][maker + "/TrayHome"]["position"], json::array({0.0, -96.0})) << "the empty tray is back";
  EXPECT_EQ(served["nodes"][maker + "/Buttons/3"]["collider"]["enabled"], true);

  const json left = Dump("left.json");
  EXPECT_FALSE(left["nodes"].contains(maker));
  EXPECT_TRUE(left["nodes"].contains("UIRoot/Camera/ModeSelection"));
}

}  // namespace
