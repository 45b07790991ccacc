// The burger built in Maker mode eaten on the eating screen, through the real program,
// headless, as a player would: a burger built and served, "Eat it!", the first frame showing
// that burger's own pieces, bites until the celebration, and "Make another" back to an empty
// tray; the back key, the saved picture and a tap beside the burger on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scenario.h"
#include "game/play/BurgerPicture.h"
#include "platform/render/Image.h"

namespace {

using nlohmann::json;

const std::string maker = "UIRoot/Camera/MakerMode";
const std::string eating = "UIRoot/Camera/BurgerEating";
constexpr int kWidth = 360, kHeight = 640;
// The stack from the bottom up, then the adons. Each number is also the name of the Maker button
// that adds the piece. In the expected picture the pieces get layers in this order: 1 to 5 for the
// stack, 6 and 7 for the adons, and 0 where there is none. Tests below rely on layer 1 being the
// bottom bun, 2 the patty and 5 the top bun, so changing this burger means changing them too.
const ServedBurger kBurger{{1, 3, 4, 5, 2}, {14, 13}};

// Each test keeps one program running and talks to it through standard input: it sends commands,
// asks for a dump or a shot, and decides what to send next. What the screen shows is judged
// against a picture the test draws itself with DrawBurgerPicture, at the same size as the
// program's window.
class EatWhatYouMade : public ScenarioTest {
 protected:
  // This runs before a test calls Start, so the values are in the store when the program opens it.
  void SetUp() override {
    Store("TotalDaysCount", 5);  // the Maker is open
    AnsweredBefore();
  }

  // At 30 frames a second a script's "wait 0.1" is 3 frames.
  GrilloryProcess Start() {
    return GrilloryProcess({"--headless", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--fps",
                            "30", "--data-dir", DataDir(), "--set", kOfflineStudio, "--script", "-"});
  }

  // From the main menu into the Maker, the burger built and served, "Eat it!" tapped.
  static void BuildServeAndEat(GrilloryProcess& game) {
    std::string script =
        "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 0.5\n"
        "tapnode UIRoot/Camera/ModeSelection/Modes/MakerBtn\nwait 1\n";
    // The order of taps is the order of the pieces: the stack goes from the bottom up, and the
    // expected picture is drawn from the same lists.
    for (int item : kBurger.stack) script += "tapnode " + maker + "/Buttons/" + std::to_string(item) + "\n";
    for (int item : kBurger.adons) script += "tapnode " + maker + "/Buttons/" + std::to_string(item) + "\n";
    // The Eat button appears once the burger is served, so the bell comes first and the wait after
    // it must outlast the serving.
    script += "tapnode " + maker + "/Tools/BellBtn\nwait 1.5\ntapnode " + maker + "/EatBtn\nwait 0.1\n";
    game.Send(script);
  }

  json Dump(GrilloryProcess& game) { return RequestDump<json>(game, "state.json"); }

  // Lines other than the expected "wrote" are passed over. If the program ends early the loop ends
  // with its output, and the failed load then reports the error.
  Image Shot(GrilloryProcess& game, const std::string& name) {
    RequestDump<json>(game, "before-" + name + ".json");  // the frames before it are done
    game.Send("shot " + File(name) + "\n");
    for (std::string line; game.ReadLine(line);)
      if (line == "wrote " + File(name)) break;
    std::string error;
    Image image = Image::LoadFile(File(name), error);
    EXPECT_TRUE(error.empty()) << error;
    return image;
  }

  // The picture the eating screen must start from: the same pieces, by the screen's layout, straight.
  static BurgerPicture Expected(const json& nodes) {
    // The two scales come from the scene file, while the positions below come from the running
    // program. The behaviour must stay the first component of the first template there. `nodes`
    // must be from a dump taken while the eating screen is open, since its nodes are looked up
    // without a check.
    std::ifstream file(std::string(GRILLORY_ASSET_DIR) + "/scenes/game/BurgerEating.json");
    const json behaviour = json::parse(file)["templates"][0]["components"][0];
    BurgerLayout layout;
    auto at = [&](const std::string& name) {
      const json& position = nodes[eating + "/" + name]["position"];
      return Vector2{position[0].get<float>(), position[1].get<float>()};
    };
    layout.base = at("BurgerBase");
    for (int k = 0; k < 4; ++k) layout.adonSpots.push_back(at("AdonSpot" + std::to_string(k)));
    layout.pieceScale = behaviour["pieceScale"].get<float>();
    layout.adonScale = behaviour["adonScale"].get<float>();
    // The picture has the window's own size, so its pixels can be compared one for one with a
    // shot.
    BurgerPicture drawn = DrawBurgerPicture(kBurger, layout, UIScreen::Fit(kWidth, kHeight), kWidth, kHeight);
    drawn.picture.Unpremultiply();  // straight, as a shot of the screen
    return drawn;
  }

  static int Count(const json& sounds, const std::string& clip) {
    int count = 0;
    for (const json& sound : sounds) count += sound["clip"] == clip;
    return count;
  }
  static bool Shown(const json& nodes, const std::string& path) {
    // A closed screen may be missing from the dump altogether, so the path is looked for before it
    // is read. An empty json has no paths either and gives false.
    return nodes.contains(path) && nodes[path]["active"].get<bool>();
  }
};

// Each colour channel is compared on its own and alpha is ignored; a caller that cares about alpha
// must check it separately.
bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Per piece: how many of its fully opaque pixels the frame shows in the piece's own colour.
std::vector<double> PiecesShown(const Image& frame, const BurgerPicture& expected) {
  // Both lists are indexed by layer number, so a picture may use layers up to 31; this burger
  // needs 7.
  std::vector<int> seen(32), matching(32);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      const std::uint8_t layer = expected.layers[static_cast<std::size_t>(y) * frame.Width() + x];
      const Rgba want = expected.picture.At(x, y);
      // Half-transparent edge pixels are blended with the background in the frame, so their colour
      // there would not match the piece's own.
      if (layer == 0 || want.a != 255) continue;
      ++seen[layer];
      matching[layer] += Near(frame.At(x, y), want, 2);
    }
  std::vector<double> shares;
  // The list stops at the first layer without opaque pixels. If layer 3 were wholly covered, two
  // shares would come back instead of seven, which is why the caller checks the size before it
  // looks at the values.
  for (std::size_t k = 1; k < seen.size() && seen[k] > 0; ++k) shares.push_back(double(matching[k]) / seen[k]);
  return shares;
}

}  // namespace

TEST_F(EatWhatYouMade, ABurgerBuiltInTheMakerIsEatenToTheCrumbsAndAnotherOneStartsEmpty) {
  GrilloryProcess game = Start();
  BuildServeAndEat(game);
  const json shown = Dump(game);
  ASSERT_TRUE(Shown(shown["nodes"], eating)) << "Eat it! opens the eating screen:\n" << game.Errors();
  EXPECT_FALSE(shown["nodes"].contains(maker));

  // The first frame: every piece just built, drawn from its own art where the layout puts it.
  const Image first = Shot(game, "first.png");
  const BurgerPicture expected = Expected(shown["nodes"]);
  const std::vector<double> pieces = PiecesShown(first, expected);
  ASSERT_EQ(pieces.size(), kBurger.stack.size() + kBurger.adons.size()) << "a piece shows nowhere";
  for (std::size_t k = 0; k < pieces.size(); ++k) EXPECT_GT(pieces[k], 0.99) << "piece " << k;

  // Bites, row by row over the lower screen, until the celebration.
  json nodes;
  int taps = 0;
  // `nodes` starts out empty, so the first row is tapped without a dump. At most 16 rows (y from
  // 320 to 620) of 18 taps (x from 10 to 350) are sent, 288 in all, so a burger that cannot be
  // finished fails the assertion below instead of looping for good.
  for (int y = kHeight / 2; y < kHeight && !Shown(nodes, eating + "/Celebration"); y += 20) {
    std::string row;
    for (int x = 10; x < kWidth; x += 20, ++taps) row += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    game.Send(row + "wait 0.1\n");
    nodes = Dump(game)["nodes"];
  }
  const json done = Dump(game);
  ASSERT_TRUE(Shown(done["nodes"], eating + "/Celebration")) << "the burger was never eaten up";
  const int bites = Count(done["sounds"], "eating");
  EXPECT_GT(bites, 5);
  EXPECT_LT(bites, taps) << "taps beside the burger take no bite";
  EXPECT_EQ(Count(done["sounds"], "celebration"), 1);
  EXPECT_EQ(done["nodes"][eating + "/Celebration/MakeAnotherBtn/Caption"]["text"], "Make another");
  EXPECT_EQ(done["nodes"][eating + "/Celebration/HomeBtn/Caption"]["text"], "Home");
  EXPECT_FALSE(Shown(done["nodes"], eating + "/Tools"));

  // The last bites left crumbs on the counter under the burger, where no piece was.
  const Image last = Shot(game, "last.png");
  // Finds the lowest row of the picture that holds a stack piece; y grows downwards. The adons,
  // layers 6 and 7, are left out because they stand beside the burger and not in it.
  int lowest = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (expected.layers[static_cast<std::size_t>(y) * kWidth + x] != 0 &&
          expected.layers[static_cast<std::size_t>(y) * kWidth + x] <= kBurger.stack.size())
        lowest = y;
  int crumbs = 0;
  // Looks at the 19 rows right below the burger. The wide tolerance of 40 lets slight changes of
  // shade pass and counts clear changes of colour.
  for (int y = lowest + 1; y < lowest + 20; ++y)
    for (int x = 0; x < kWidth; ++x) crumbs += !Near(last.At(x, y), first.At(x, y), 40);
  EXPECT_GT(crumbs, 0) << "no crumbs below the burger";

  game.Send("tapnode " + eating + "/Celebration/MakeAnotherBtn\nwait 0.5\n");
  const json again = Dump(game)["nodes"];
  EXPECT_FALSE(again.contains(eating));
  ASSERT_TRUE(Shown(again, maker)) << "Make another goes back to the Maker";
  for (const auto& [path, entry] : again.items()) {
    // rfind with position 0 gives 0 exactly when the path begins with the prefix. The prefix ends
    // in a slash, so the empty containers themselves may stay and a piece inside them fails the
    // test.
    EXPECT_NE(path.rfind(maker + "/TrayHome/Tray/Burger/", 0), 0u) << "the tray holds " << path;
    EXPECT_NE(path.rfind(maker + "/TrayHome/Tray/Adons/", 0), 0u) << "the tray holds " << path;
  }
  EXPECT_FALSE(Shown(again, maker + "/EatBtn")) << "nothing served yet";
}

TEST_F(EatWhatYouMade, TheEatButtonWaitsForTheBellAndGoesWithTheNextPiece) {
  GrilloryProcess game = Start();
  game.Send(
      "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 0.5\n"
      "tapnode UIRoot/Camera/ModeSelection/Modes/MakerBtn\nwait 1\n"
      "tapnode " +
      maker + "/Buttons/1\n");
  EXPECT_FALSE(Shown(Dump(game)["nodes"], maker + "/EatBtn")) << "nothing is served before the bell";
  game.Send("tapnode " + maker + "/Tools/BellBtn\nwait 1.5\n");
  EXPECT_TRUE(Shown(Dump(game)["nodes"], maker + "/EatBtn")) << "the served burger can be eaten";
  // With a served burger on the tray, the next piece starts a new one, so the same button that
  // built the first burger now has to take the Eat button away.
  game.Send("tapnode " + maker + "/Buttons/1\n");
  EXPECT_FALSE(Shown(Dump(game)["nodes"], maker + "/EatBtn")) << "a new burger is on the way";
}

TEST_F(EatWhatYouMade, TheBackKeyReturnsToTheMakerAndATapBesideTheBurgerTakesNoBite) {
  GrilloryProcess game = Start();
  BuildServeAndEat(game);
  // The tap is level with the upper part of the area eaten in the first test, but 30 pixels from
  // the left edge, where no piece is drawn.
  game.Send("tap 30 " + std::to_string(kHeight / 2) + "\nwait 0.2\n");
  const json beside = Dump(game);
  ASSERT_TRUE(Shown(beside["nodes"], eating));
  EXPECT_EQ(Count(beside["sounds"], "eating"), 0) << "the kitchen wall is not eaten";
  // On this screen the key goes back one step and does not end the game; the dump after it also
  // shows that the program is still answering.
  game.Send("key Escape\nwait 0.5\n");
  const json back = Dump(game)["nodes"];
  EXPECT_FALSE(back.contains(eating));
  EXPECT_TRUE(Shown(back, maker));
}

TEST_F(EatWhatYouMade, SaveKeepsTheCanvasAsAPictureInTheDataFolderAndSaysWhere) {
  GrilloryProcess game = Start();
  BuildServeAndEat(game);
  // Kept from before the save, as the layout the saved picture is checked against.
  const json nodes = Dump(game)["nodes"];
  game.Send("tapnode " + eating + "/Tools/SaveBtn\nwait 0.1\n");
  const json saved = Dump(game)["nodes"];
  // The test does not assume the picture's name. It goes by the extension, so nothing else in the
  // data folder may be a .png.
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir()))
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(saved[eating + "/Tools/Saved"]["text"], "Saved to\n" + pictures[0].string());

  std::string error;
  const Image picture = Image::LoadFile(pictures[0].string(), error);
  ASSERT_TRUE(error.empty()) << error;
  const BurgerPicture expected = Expected(nodes);
  ASSERT_EQ(picture.Width(), expected.picture.Width());
  ASSERT_EQ(picture.Height(), expected.picture.Height());
  int differing = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgba got = picture.At(x, y), want = expected.picture.At(x, y);
      // Alpha is compared everywhere, colour just where the expected pixel is not fully
      // transparent, because the colour behind zero alpha means nothing. The tolerance of 1 leaves
      // room for rounding.
      differing += std::abs(got.a - want.a) > 1 || (want.a > 0 && !Near(got, want, 1));
    }
  EXPECT_EQ(differing, 0) << "the saved canvas is the burger's picture, transparent around it";

  game.Send("tapnode " + eating + "/Tools/SaveBtn\nwait 0.1\n");
  // The result is dropped on purpose: asking for a dump makes the test wait until the program has
  // carried out the save, so the count below does not come too early.
  Dump(game);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir())) count += entry.path().extension() == ".png";
  EXPECT_EQ(count, 2) << "a second picture does not replace the first";
}

namespace {
// The centre of the widest run of `layer` in the picture, where a 5 x 5 square is all that layer.
bool InsideOf(const BurgerPicture& expected, std::uint8_t layer, int& atX, int& atY) {
  const int width = expected.picture.Width(), height = expected.picture.Height();
  // Points outside the picture belong to no layer, which keeps the index within the array.
  auto is = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height &&
           expected.layers[static_cast<std::size_t>(y) * width + x] == layer;
  };
  // `best` is the longest row of neighbouring centres whose squares are all this layer. With
  // squares fitting from x = 100 to 110 the run is 11, and at x = 110 the centre is 110 - 11 / 2 =
  // 105. Among equal runs the topmost wins. If no square fits, the result is false and atX and atY
  // stay as they were.
  int best = 0;
  for (int y = 2; y < height - 2; ++y)
    for (int x = 2, run = 0; x < width - 2; ++x) {
      bool square = true;
      for (int dy = -2; dy <= 2 && square; ++dy)
        for (int dx = -2; dx <= 2 && square; ++dx) square = is(x + dx, y + dy);
      run = square ? run + 1 : 0;
      if (run > best) best = run, atX = x - run / 2, atY = y;
    }
  return best > 0;
}

// The match is exact, and just the piece's fully opaque pixels count. A layer without such pixels
// gives 0 instead of dividing by zero.
double ShareOfLayer(const Image& frame, const BurgerPicture& expected, std::uint8_t layer, Rgba colour) {
  int all = 0, same = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      if (expected.layers[static_cast<std::size_t>(y) * frame.Width() + x] == layer &&
          expected.picture.At(x, y).a == 255) {
        ++all;
        same += Near(frame.At(x, y), colour, 0);
      }
  return all ? double(same) / all : 0;
}
}  // namespace

TEST_F(EatWhatYouMade, SauceFollowsTheWholeDragAndRecolourPaintsOnePieceButNoBite) {
  GrilloryProcess game = Start();
  BuildServeAndEat(game);
  // The expected picture and the first shot are taken before a tool is used, since both serve as
  // the untouched state for the comparisons below.
  const BurgerPicture expected = Expected(Dump(game)["nodes"]);
  const Image first = Shot(game, "first.png");

  // Sauce across the top bun (layer 5), the finger moving in steps wider than the brush.
  int x = 0, y = 0;
  ASSERT_TRUE(InsideOf(expected, 5, x, y));
  std::string drag = "tapnode " + eating + "/Tools/SauceBtn\nwait 0.1\ndown " + std::to_string(x - 60) + " " +
                     std::to_string(y + 1) + "\n";
  // The finger goes from x - 60 to x + 60 in steps of 20. A wait of 0.04 s is a little longer than
  // a frame at 30 a second, so the moves reach the game one by one and the sauce has to fill the
  // gaps between them itself.
  for (int step = -40; step <= 60; step += 20)
    drag += "wait 0.04\nmove " + std::to_string(x + step) + " " + std::to_string(y + 1) + "\n";
  game.Send(drag + "wait 0.04\nup " + std::to_string(x + 60) + " " + std::to_string(y + 1) + "\nwait 0.1\n");
  const Image sauced = Shot(game, "sauced.png");
  int along = 0, changed = 0;
  // Samples 101 columns, stopping 10 pixels short of both ends of the drag. More than 101 * 9 / 10
  // = 90 of them must have changed, which separate dabs with gaps between them would not reach.
  for (int at = x - 50; at <= x + 50; ++at, ++along) changed += !Near(sauced.At(at, y), first.At(at, y), 0);
  EXPECT_GT(changed, along * 9 / 10) << "the sauce is one line along the drag, not dabs";

  // Recolour the patty (layer 2) after a bite out of its edge: the piece turns red, the hole stays.
  int px = 0, py = 0;
  ASSERT_TRUE(InsideOf(expected, 2, px, py));
  // The sauce tool is still chosen, so the bite tool has to be picked again first. The bite lands
  // 70 pixels left of the patty's centre, which leaves the centre whole for the recolouring tap.
  game.Send("tapnode " + eating + "/Tools/BiteBtn\ntap " + std::to_string(px - 70) + " " + std::to_string(py + 1) +
            "\nwait 0.1\n");
  const Image bitten = Shot(game, "bitten.png");
  game.Send("tapnode " + eating + "/Tools/RecolourBtn\nwait 0.1\ntap " + std::to_string(px) + " " +
            std::to_string(py + 1) + "\nwait 0.1\n");
  const Image recoloured = Shot(game, "recoloured.png");
  // Must equal the colour the recolour tool paints with on its first use, because the shares below
  // are counted with no tolerance.
  const Rgba red{0xE0, 0x40, 0x2A, 255};
  // The limit stays well below 1 because the bitten part of the patty must not turn red.
  EXPECT_GT(ShareOfLayer(recoloured, expected, 2, red), 0.6) << "the patty is red";
  EXPECT_EQ(ShareOfLayer(recoloured, expected, 1, red), 0) << "the bottom bun is not";
  // A hole is a patty pixel that the bite clearly changed from the first shot. If any of these is
  // red afterwards, the tool painted over the gap and not just the piece that is left.
  int holes = 0, refilled = 0;
  for (int row = 0; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col)
      if (expected.layers[static_cast<std::size_t>(row) * kWidth + col] == 2 &&
          !Near(bitten.At(col, row), first.At(col, row), 8)) {
        ++holes;
        refilled += Near(recoloured.At(col, row), red, 0);
      }
  EXPECT_GT(holes, 0) << "the bite took some patty";
  EXPECT_EQ(refilled, 0) << "the recolour fills no bitten hole";
}

TEST_F(EatWhatYouMade, ThePauseScreenStandsOverTheEatingScreenAndTakesItsTaps) {
  GrilloryProcess game = Start();
  BuildServeAndEat(game);
  const BurgerPicture expected = Expected(Dump(game)["nodes"]);
  // The cola on the counter lies under the pause screen's dimmed edge, beside its buttons.
  int x = 0, y = 0;
  // The layer after the stack, 5 + 1 = 6, is the first adon.
  ASSERT_TRUE(InsideOf(expected, static_cast<std::uint8_t>(kBurger.stack.size() + 1), x, y));
  // The same tap is sent while paused and again after Resume, so the pause screen is the one thing
  // that can make the difference.
  const std::string bite = "tap " + std::to_string(x) + " " + std::to_string(y + 1) + "\nwait 0.1\n";

  game.Send("away 5\n" + bite);
  const json paused = Dump(game);
  EXPECT_TRUE(paused["nodes"]["PauseScreen/Screen"]["active"].get<bool>()) << "the pause screen is up";
  EXPECT_TRUE(Shown(paused["nodes"], eating)) << "over the eating screen";
  EXPECT_EQ(Count(paused["sounds"], "eating"), 0) << "a tap on the pause screen is no bite";

  game.Send("tapnode PauseScreen/Screen/Resume\nwait 0.2\n" + bite);
  const json resumed = Dump(game);
  EXPECT_FALSE(resumed["nodes"]["PauseScreen/Screen"]["active"].get<bool>());
  // Exactly one: the tap made during the pause must not be kept and played as a second bite after
  // Resume.
  EXPECT_EQ(Count(resumed["sounds"], "eating"), 1) << "after Resume the burger is eaten again";
}
