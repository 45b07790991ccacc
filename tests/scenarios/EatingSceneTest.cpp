// The eating scene played through the real program, headless: each press takes one bite out
// of the burger with the eating sound (a held, dragged press only one), the tool strip
// switches brush, fill kind and lock, a layer fill colours a whole layer of the burger, and
// undo and clear bring the burger back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Scenario.h"
#include "platform/render/Image.h"

namespace {

using nlohmann::json;

constexpr Rgba Backdrop{0xF6, 0xE7, 0xC8, 255};  // the camera's colour, under what is eaten

class EatingScene : public ScenarioTest {
 protected:
  void Play(const std::string& script) {
    const auto run = ScenarioTest::Play(script, {"--headless", "--scene", "eating"});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  json Dump(const std::string& name) const { return ReadDump(name); }
  Rgba Shot(const std::string& name, int x, int y) const {
    std::string error;
    const Image image = Image::LoadFile(File(name), error);
    EXPECT_TRUE(error.empty()) << error;
    return image.Empty() ? Rgba{} : image.At(x, y);
  }
  static int Bites(const json& dump) {
    int n = 0;
    for (const json& sound : dump["sounds"]) n += sound["clip"] == "eating";
    return n;
  }
};

}  // namespace

TEST_F(EatingScene, EachPressBitesOnceWithTheEatingSound) {
  Play("wait 0.2\nshot " + File("before.png") +
       "\n"
       "tap 200 480\n"
       "# held and dragged across the patty: still one bite\n"
       "down 260 800\nmove 300 800\nmove 360 800\nmove 420 800\nup 420 800\n"
       "wait 0.1\nshot " +
       File("after.png") + "\ndump " + File("after.json") + "\n");
  EXPECT_EQ(Bites(Dump("after.json")), 2);
  EXPECT_NE(Shot("before.png", 200, 480), Backdrop) << "the top bun is there";
  EXPECT_EQ(Shot("after.png", 200, 480), Backdrop) << "and bitten";
  EXPECT_EQ(Shot("after.png", 260, 800), Backdrop);
  EXPECT_EQ(Shot("after.png", 420, 800), Shot("before.png", 420, 800)) << "dragging took no second bite";
  EXPECT_EQ(Shot("after.png", 400, 480), Shot("before.png", 400, 480));
}

TEST_F(EatingScene, TheToolStripSwitchesModesFillKindsAndTheLock) {
  Play("wait 0.1\ntapnode UI/Fill\ntapnode UI/Fill\ndump " + File("near.json") +
       "\ntapnode UI/Lock\ntapnode UI/Paint\ndump " + File("paint.json") + "\n");
  const json near = Dump("near.json")["nodes"];
  EXPECT_EQ(near["UI/Fill/Label"]["text"], "Fill\nnear");
  EXPECT_EQ(near["UI/Highlight"]["position"], near["UI/Fill"]["position"]);
  const json paint = Dump("paint.json")["nodes"];
  EXPECT_EQ(paint["UI/Lock/Label"]["text"], "Lock\non");
  EXPECT_EQ(paint["UI/Highlight"]["position"], paint["UI/Paint"]["position"]);
  EXPECT_EQ(Bites(Dump("paint.json")), 0) << "a tap on the strip is no bite";
}

TEST_F(EatingScene, ALayerFillColoursTheWholeLayerAndUndoAndClearBringTheBurgerBack) {
  // Fill kinds: exact, near, layer. The cheese's drips hang at (233, 760) and (470, 760).
  Play("wait 0.1\nshot " + File("start.png") +
       "\ntapnode UI/Fill\ntapnode UI/Fill\ntapnode UI/Fill\ntap 233 760\nwait 0.1\nshot " + File("filled.png") +
       "\ntapnode UI/Undo\nwait 0.1\nshot " + File("undone.png") +
       "\ntapnode UI/Bite\ntap 200 480\ntapnode UI/Clear\nwait 0.1\nshot " + File("cleared.png") + "\n");
  const Rgba red{0xE0, 0x40, 0x2A, 255};
  EXPECT_EQ(Shot("filled.png", 233, 760), red);
  EXPECT_EQ(Shot("filled.png", 470, 760), red) << "the other drip of the same layer";
  EXPECT_EQ(Shot("filled.png", 280, 790), Shot("start.png", 280, 790)) << "the patty stays";
  EXPECT_EQ(Shot("undone.png", 470, 760), Shot("start.png", 470, 760));
  EXPECT_EQ(Shot("cleared.png", 200, 480), Shot("start.png", 200, 480));
}
