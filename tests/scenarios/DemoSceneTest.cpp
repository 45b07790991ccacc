// The demonstration scene played through the real program, headless, with scripts: taps
// change what the scene shows and play its tweens, screenshots show the art, two runs are
// identical, a driver can play it line by line, and bad scripts stop with their line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Scenario.h"
#include "platform/render/Image.h"

namespace {

using nlohmann::json;

// The tests share one pattern: a script runs to its end in a scene process, the exit status is
// checked, and then the JSON dumps or screenshots it left in the scratch folder are read. The
// dumps are keyed by node path, so renaming a node in the scene breaks the lookups here.
class DemoScene : public ScenarioTest {
 protected:
  // Runs the demo with `script`; the scripts name files in the scratch folder.
  GrilloryProcess::Result Play(const std::string& script, std::vector<std::string> extra = {}) {
    // The fixed options go in front of the caller's. `extra` is a copy, so the caller's list stays
    // as it was. The base class has to be named in the call below, because this Play hides it and
    // a plain call would recurse.
    extra.insert(extra.begin(), {"--headless", "--scene", "demo"});
    return ScenarioTest::Play(script, extra);
  }
  json Dump(const std::string& name) const { return ReadDump(name); }
};

TEST_F(DemoScene, TappingPlayCountsIntoTheLabelAndBouncesIt) {
  // The first tap goes by node path and the second by pixel, so both ways of tapping must reach
  // the same button. On the 720 x 1280 screen the reference origin is the middle and y points up:
  // 360 - 160 = 200 and 640 + 200 = 840.
  const auto run = Play(
      "wait 0.2\n"
      "dump " +
      File("before.json") +
      "\n"
      "tapnode Canvas/Play\n"
      "wait 0.05\n"
      "dump " +
      File("tapped.json") +
      "\n"
      "wait 1\n"
      "# Play's centre, (-160, -200) in reference units, in framebuffer pixels\n"
      "tap 200 840\n"
      "wait 1.5\n"
      "dump " +
      File("settled.json") + "\n");
  ASSERT_EQ(run.status, 0) << run.err;

  const json before = Dump("before.json")["nodes"]["Canvas/Panel/Counter"];
  EXPECT_EQ(before["text"], "Taps: 0");
  EXPECT_EQ(before["tweens"]["TweenScale"]["playing"], false);

  const json tapped = Dump("tapped.json")["nodes"];
  EXPECT_EQ(tapped["Canvas/Panel/Counter"]["text"], "Taps: 1");
  EXPECT_EQ(tapped["Canvas/Panel/Counter"]["tweens"]["TweenScale"]["playing"], true);
  // The dump comes 0.05 s after the tap, so a scale still well above 1 shows that the tween really
  // moves the node and is not merely flagged as playing.
  EXPECT_GT(tapped["Canvas/Panel/Counter"]["scale"][0].get<double>(), 1.1) << "bouncing in from 1.5";
  EXPECT_EQ(tapped["Canvas/Toast"]["alpha"], 1);

  const json settled = Dump("settled.json")["nodes"];
  EXPECT_EQ(settled["Canvas/Panel/Counter"]["text"], "Taps: 2");
  EXPECT_EQ(settled["Canvas/Panel/Counter"]["tweens"]["TweenScale"]["playing"], false);
  // The comparison is exact: a finished tween has to land on its end value, not close to it.
  EXPECT_EQ(settled["Canvas/Panel/Counter"]["scale"], json::array({1, 1}));
  EXPECT_EQ(settled["Canvas/Toast"]["alpha"], 0) << "the toast faded out";
}

TEST_F(DemoScene, TheDumpListsWhatATapOnEachButtonCalls) {
  ASSERT_EQ(Play("dump " + File("d.json") + "\n").status, 0);
  const json nodes = Dump("d.json")["nodes"];
  const json play = nodes["Canvas/Play"];
  EXPECT_EQ(play["active"], true);
  EXPECT_EQ(play["sprite"], "button_play");
  // The rectangle reads left, bottom, right, top: 220 units square around (-160, -200), the same
  // centre the pixel tap in the test above aims at.
  EXPECT_EQ(play["rect"], json::array({-270, -310, -50, -90}));
  // The whole array is compared, so a second listener added to the button fails this as surely as
  // a missing one.
  EXPECT_EQ(play["collider"]["clicks"],
            json::parse(R"([{"type": "DemoController", "method": "PlayClicked", "target": "Demo"}])"));
  EXPECT_EQ(nodes["Canvas/Shelf/Items/5"]["collider"]["clicks"][0]["method"], "ItemClicked");
  EXPECT_EQ(nodes["Canvas/Shelf/Items/5/icon"]["texture"], "5");
  EXPECT_EQ(nodes["Canvas/Confetti"]["components"], json::array({"ParticleBurst"}));
}

TEST_F(DemoScene, OwnNodeButtonsAndTheShelfAnswerTheirTaps) {
  // Item 4 is tapped before the drag. If the release at the end of the drag counted as a tap on
  // whatever item lay there, the picked text could change, so "Picked item 4" in the dump covers
  // both the tap and the drag.
  const auto run = Play(
      "tapnode Canvas/Sound\n"
      "tapnode Canvas/Shelf/Items/4\n"
      "# a drag along the shelf is no tap\n"
      "down 400 1110\nmove 300 1110\nmove 200 1110\nup 200 1110\n"
      "tapnode Canvas/Rate\n"
      "dump " +
          File("d.json") + "\n",
      {"--verbose"});  // the store address opened is an information line
  ASSERT_EQ(run.status, 0) << run.err;
  const json nodes = Dump("d.json")["nodes"];
  EXPECT_EQ(nodes["Canvas/Sound"]["sprite"], "button_mute");
  EXPECT_EQ(nodes["Canvas/Panel/Picked"]["text"], "Picked item 4");
  EXPECT_LT(nodes["Canvas/Shelf/Items"]["position"][0].get<double>(), -245) << "the shelf moved left";
  EXPECT_NE(run.err.find("OpenURL market://details?id=com.grillory.demo"), std::string::npos) << run.err;
}

TEST_F(DemoScene, AScreenshotShowsTheArtWhereTheSceneSaysItIs) {
  const auto run = Play("wait 0.1\nshot " + File("s.png") + "\n", {"--size", "360x640"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + File("s.png") + "\n");
  std::string error;
  const Image shot = Image::LoadFile(File("s.png"), error);
  ASSERT_FALSE(shot.Empty()) << error;
  ASSERT_EQ(shot.Width(), 360);
  ASSERT_EQ(shot.Height(), 640);
  // Distinct pixel values are counted, so a blank or flat frame gives a handful while real art
  // with shading gives thousands.
  std::set<uint32_t> colours(shot.Pixels().begin(), shot.Pixels().end());
  EXPECT_GT(colours.size(), 1000u) << "a finished picture, not a blank frame";
  // Half size: the play button, centred at pixel (100, 420), is green left of its icon.
  const Rgba play = shot.At(65, 420);
  // Column 65 lies 35 pixels left of the centre, within the button's half width of 110 / 2 = 55 at
  // this size, so the sample falls on the button and not on the background.
  EXPECT_GT(play.g, play.r);
  EXPECT_GT(play.g, play.b);
}

TEST_F(DemoScene, TwoRunsOfTheSameScriptAreIdentical) {
  // The tag goes into the file names alone, so the two scripts ask for exactly the same play.
  auto script = [&](const std::string& tag) {
    return "wait 0.3\ntapnode Canvas/Burst\nwait 0.25\ntapnode Canvas/Play\nwait 0.1\n"
           "dump " +
           File(tag + ".json") + "\nshot " + File(tag + ".png") + "\n";
  };
  // Both runs get the same seed; without it a random choice could differ between them and the
  // comparison would mean nothing.
  ASSERT_EQ(Play(script("one"), {"--seed", "11"}).status, 0);
  ASSERT_EQ(Play(script("two"), {"--seed", "11"}).status, 0);
  // A file that cannot be opened reads as an empty string, and two missing files would compare
  // equal. The check that the first picture is not empty rules that out.
  auto bytes = [&](const std::string& name) {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes("one.json"), bytes("two.json"));
  EXPECT_FALSE(bytes("one.png").empty());
  // EXPECT_TRUE keeps a failure from printing two whole PNG files into the log, as EXPECT_EQ
  // would.
  EXPECT_TRUE(bytes("one.png") == bytes("two.png")) << "the screenshots differ";
  // 0.3 s is 18 frames, 0.25 s is 15 and 0.1 s is 6; with two taps of 2 frames each the dump is
  // taken at frame 43.
  EXPECT_EQ(Dump("one.json")["frame"], 18 + 2 + 15 + 2 + 6) << "waits at 60 frames a second, two frames a tap";
}

TEST_F(DemoScene, ADriverPlaysItLineByLineThroughStandardInput) {
  GrilloryProcess game({"--headless", "--scene", "demo", "--data-dir", DataDir(), "--script", "-"});
  std::string line;
  game.Send("tapnode Canvas/Play\ndump " + File("a.json") + "\n");
  // The "wrote" line is the signal that the dump is finished. Reading the file before it arrives
  // would race with the program.
  ASSERT_TRUE(game.ReadLine(line)) << game.Errors();
  EXPECT_EQ(line, "wrote " + File("a.json"));
  EXPECT_EQ(Dump("a.json")["nodes"]["Canvas/Panel/Counter"]["text"], "Taps: 1");

  game.Send("tapnode Canvas/Play\ndump " + File("b.json") + "\n");
  ASSERT_TRUE(game.ReadLine(line)) << game.Errors();
  EXPECT_EQ(Dump("b.json")["nodes"]["Canvas/Panel/Counter"]["text"], "Taps: 2");
  // Two taps at 2 frames each make 4. Time spent waiting for the next line of input runs no
  // frames, so a slow driver gets the same result as a fast one.
  EXPECT_EQ(Dump("b.json")["frame"], 4) << "only the taps' frames ran";

  game.Send("# the back key at the bottom ends the game\nkey Escape\n");
  EXPECT_EQ(game.Wait(), 0);
}

// `message` is what must follow the script's path in the error output, starting with the colon and
// the line number.
struct BadScript {
  const char* name;
  std::string script;
  std::string message;
};

TEST_F(DemoScene, ABadScriptStopsWithItsLineNumber) {
  // Blank lines and comments count as lines, hence :3 for the first case and :2 for the second.
  // Pixel columns run from 0 to 719, so 720 is the first one outside.
  const std::vector<BadScript> cases = {
      {"unknown command", "wait 0.1\n\njump\n", ":3: unknown command 'jump'"},
      {"missing node", "# first\ntapnode Canvas/Nope\n", ":2: no node at path 'Canvas/Nope'"},
      {"node without collider", "tapnode Canvas/Logo\n", ":1: node 'Canvas/Logo' has no BoxCollider"},
      {"tap off the screen", "wait 0\ntap 720 10\n", ":2: (720, 10) lies outside the 720 x 1280 framebuffer"},
      {"unknown key", "wait 0\nkey NoSuchKey\n", ":2: key: no key is named 'NoSuchKey'"},
      {"unwritable dump", "dump " + File("missing/d.json") + "\n", ":1: cannot write"},
  };
  for (const BadScript& c : cases) {
    const auto run = Play(c.script);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.err.find(File("script.txt") + c.message), std::string::npos) << c.name << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(File("missing"))) << "nothing made on the way";
}

// The first two lines are valid and the third is not. That early.json does not exist shows the
// whole script is parsed before its first command runs.
TEST_F(DemoScene, AScriptThatCannotBeParsedRunsNothing) {
  const auto run = Play("dump " + File("early.json") + "\nwait 1\nwait later\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(File("script.txt") + ":3: expected \"wait SECONDS\""), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(File("early.json")));
}

}  // namespace
