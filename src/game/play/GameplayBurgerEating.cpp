// The eating screen's set-up (picture, canvas, bite), its press rules, crumbs, the end of the
// burger, the tools and the saved picture.
#include "game/play/GameplayBurgerEating.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "adlib/ZDUtilities.h"
#include "canvas/CanvasFields.h"
#include "game/audio/SoundManager.h"
#include "game/play/BurgerPicture.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/ApplicationServices.h"
#include "platform/DateTime.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Rasterizer.h"
#include "platform/resources/ResourceFields.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/UIHitTest.h"
#include "platform/ui/UIScreen.h"

GRILLORY_REGISTER(GameplayBurgerEating, BasePanel) {
  type.Field("canvas", &GameplayBurgerEating::canvas);
  type.Field("canvasView", &GameplayBurgerEating::canvasView);
  type.Field("burgerBase", &GameplayBurgerEating::burgerBase);
  type.Field("adonSpots", &GameplayBurgerEating::adonSpots);
  type.Field("pieceScale", &GameplayBurgerEating::pieceScale);
  type.Field("adonScale", &GameplayBurgerEating::adonScale);
  type.Field("biteBrush", &GameplayBurgerEating::biteBrush);
  type.Field("biteSize", &GameplayBurgerEating::biteSize);
  type.Field("sauceSize", &GameplayBurgerEating::sauceSize);
  type.Field("recolours", &GameplayBurgerEating::recolours);
  type.Field("crumbsBelow", &GameplayBurgerEating::crumbsBelow);
  type.Field("eatenBelow", &GameplayBurgerEating::eatenBelow);
  type.Field("crumbsPerBite", &GameplayBurgerEating::crumbsPerBite);
  type.Field("crumbSize", &GameplayBurgerEating::crumbSize);
  type.Field("tools", &GameplayBurgerEating::tools);
  type.Field("highlight", &GameplayBurgerEating::highlight);
  type.Field("biteBtn", &GameplayBurgerEating::biteBtn);
  type.Field("sauceBtn", &GameplayBurgerEating::sauceBtn);
  type.Field("recolourBtn", &GameplayBurgerEating::recolourBtn);
  type.Field("savedLb", &GameplayBurgerEating::savedLb);
  type.Field("celebration", &GameplayBurgerEating::celebration);
  type.Method("BiteClicked", &GameplayBurgerEating::BiteClicked);
  type.Method("SauceClicked", &GameplayBurgerEating::SauceClicked);
  type.Method("RecolourClicked", &GameplayBurgerEating::RecolourClicked);
  type.Method("SaveClicked", &GameplayBurgerEating::SaveClicked);
  type.Method("MakeAnotherClicked", &GameplayBurgerEating::MakeAnotherClicked);
}

namespace {
// The mask colour of layer k (1 to 255): distinct for every piece a burger can have.
Rgba LayerColour(std::uint8_t k) {
  return {static_cast<std::uint8_t>(k * 9), static_cast<std::uint8_t>(255 - k * 7),
          static_cast<std::uint8_t>(20 + k * 5), 255};
}

// `shape` drawn `size` pixels square: the bite as wide on every screen.
std::shared_ptr<Texture2D> ScaledShape(const Texture2D& shape, int size) {
  Image scaled(size, size);
  scaled.SetPremultiplied(true);
  Rasterizer raster(scaled);
  raster.DrawImage(shape.Drawable(), Affine2D::Scale(static_cast<float>(size) / static_cast<float>(shape.width()),
                                                     static_cast<float>(size) / static_cast<float>(shape.height())));
  scaled.Unpremultiply();
  return std::make_shared<Texture2D>(std::move(scaled), shape.name);
}
}  // namespace

void GameplayBurgerEating::Start() {
  ZDUtilities::Instance()->LogScreen("BurgerEating_Grillory");
  ZDUtilities::Instance()->HideCrossPromo();
  if (celebration) celebration->SetActive(false);
  SetUpCanvas();
}

float GameplayBurgerEating::UnitsToPixels() const { return UIScreen::Fit(Screen::width(), Screen::height()).scale(); }

void GameplayBurgerEating::SetUpCanvas() {
  if (!canvas) {
    Log::Error("GameplayBurgerEating: no canvas; nothing to eat");
    return;
  }
  const int width = Screen::width(), height = Screen::height();
  const UIScreen screen = UIScreen::Fit(width, height);
  BurgerLayout layout;
  if (burgerBase) layout.base = {burgerBase->position().x, burgerBase->position().y};
  layout.pieceScale = pieceScale;
  for (const Ref<Node>& spot : adonSpots)
    if (spot) layout.adonSpots.push_back({spot->position().x, spot->position().y});
  layout.adonScale = adonScale;
  BurgerPicture drawn = DrawBurgerPicture(GameManager::Instance()->servedBurger, layout, screen, width, height);
  layers = std::move(drawn.layers);
  pieceTop = drawn.pieceTop;
  pieceBottom = drawn.pieceBottom;
  leftInRow.clear();
  firstPixels = drawn.piecePixels;
  const std::size_t stackLayers = GameManager::Instance()->servedBurger.stack.size();
  crumbsRow =
      static_cast<float>(height - 1 - LowestStackRow(static_cast<int>(screen.ToScreen(layout.base).y), stackLayers));
  if (ShowCanvas(std::move(drawn.picture))) UseBite();
}

// Rows are looked at from the lowest a piece reaches up to the foot of the stack: only the
// add-ons' rows.
int GameplayBurgerEating::LowestStackRow(int foot, std::size_t stackLayers) const {
  const std::size_t width = static_cast<std::size_t>(Screen::width());
  if (width == 0) return foot;
  const auto isStack = [&](std::uint8_t layer) { return layer != 0 && layer <= stackLayers; };
  for (int row = std::min(static_cast<int>(layers.size() / width), pieceBottom) - 1; row > foot; --row) {
    const auto first = layers.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width);
    if (std::any_of(first, first + static_cast<std::ptrdiff_t>(width), isStack)) return row;
  }
  return foot;
}

bool GameplayBurgerEating::ShowCanvas(Image picture) {
  // The picture in the material's slot becomes the canvas: made for the canvas alone, it is
  // painted on as it is, and nothing brings the whole burger back, so no copy of it is kept;
  // the texture keeps only what it draws.
  MeshRenderer* renderer = canvas->node().GetComponent<MeshRenderer>();
  if (!renderer) {
    Log::Error("GameplayBurgerEating: the canvas has no MeshRenderer; nothing to eat");
    return false;
  }
  const int width = picture.Width(), height = picture.Height();
  renderer->material().SetTexture(canvas->targetTexture,
                                  picture.IsPremultiplied()
                                      ? Texture2D::FromDrawingCopy(std::move(picture), "servedBurger")
                                      : std::make_shared<Texture2D>(std::move(picture), "servedBurger"));
  canvas->paintOnPicture = true;
  canvas->keepClearingImage = false;
  canvas->keepTexturePixels = false;  // the screen reads the canvas's own array
  if (canvas->node().activeSelf()) canvas->InitializeEverything();
  else canvas->node().SetActive(true);
  if (canvasView) {
    const float scale = UIScreen::Fit(width, height).scale();
    canvasView->mainTexture = canvas->tex;
    canvasView->width = static_cast<float>(width) / scale;
    canvasView->height = static_cast<float>(height) / scale;
  }
  return true;
}

// Each pixel of the new screen takes the canvas pixel (and layer) at the same place of the
// burger, so what was eaten, sauced or recoloured stays so at the new size.
void GameplayBurgerEating::FollowScreenSize() {
  const int fromWidth = canvas->texWidth, fromHeight = canvas->texHeight;
  const int width = Screen::width(), height = Screen::height();
  const UIScreen from = UIScreen::Fit(fromWidth, fromHeight), to = UIScreen::Fit(width, height);
  Image picture(width, height);
  ZeroedVector<std::uint8_t> followed(static_cast<std::size_t>(width) * height);
  const std::uint32_t* shown = canvas->pixels.pixels();  // rows from the bottom
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vector2 at = from.ToScreen(to.ToReference({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
      const int fx = static_cast<int>(std::floor(at.x)), fy = static_cast<int>(std::floor(at.y));
      if (fx < 0 || fy < 0 || fx >= fromWidth || fy >= fromHeight) continue;
      const std::size_t source = static_cast<std::size_t>(fy) * fromWidth + fx;
      picture.Set(x, y, Rgba::Unpack(shown[static_cast<std::size_t>(fromHeight - 1 - fy) * fromWidth + fx]));
      if (source < layers.size()) followed[static_cast<std::size_t>(y) * width + x] = layers[source];
    }
  const float area = to.scale() * to.scale() / (from.scale() * from.scale());
  firstPixels = static_cast<int>(std::lround(static_cast<float>(firstPixels) * area));
  const Vector2 line = to.ToScreen(from.ToReference({0, static_cast<float>(fromHeight - 1) - crumbsRow}));
  crumbsRow = static_cast<float>(height - 1) - std::floor(line.y);
  layers = std::move(followed);
  pieceTop = 0;
  pieceBottom = height;
  leftInRow.clear();
  if (!ShowCanvas(std::move(picture))) return;
  if (tool == Tool::Bite) UseBite();
  else if (tool == Tool::Sauce) canvas->SetBrushSize(std::max(1, static_cast<int>(sauceSize * UnitsToPixels())));
  else ReadLayers();
}

void GameplayBurgerEating::UseBite() {
  tool = Tool::Bite;
  if (biteBrush && biteBrush->width() > 0) {
    canvas->customBrushes = {ScaledShape(*biteBrush, std::max(1, static_cast<int>(biteSize * UnitsToPixels())))};
    canvas->selectedBrush = 0;
    canvas->ReadCurrentCustomBrush();
  }
  // Both flags off: the brush's shape is erased to transparency.
  canvas->SetDrawModeShapes();
  canvas->useCustomBrushAlpha = false;
  canvas->useAdditiveColors = false;
  canvas->connectBrushStokes = false;
  ShowTool(biteBtn);
}

// Runs before the canvas's own frame (the canvas wakes after the panel), so a press that
// must not reach it is spent here: its bite is taken back until the release.
void GameplayBurgerEating::Update() {
  if (!canvas || !canvas->tex) return;
  if (canvas->texWidth != Screen::width() || canvas->texHeight != Screen::height()) FollowScreenSize();
  if (finished) return;
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    const std::optional<Rgba> piece = OnButton(pointer) ? std::nullopt : BurgerNear(pointer);
    pressTaken = canvas->isPaintEnable && piece;
    if (!pressTaken) canvas->isPaintEnable = false;
    pressPoint = pointer;
    if (piece) pressColour = *piece;
  }
  // A squiggle follows the whole drag: the canvas draws while its bite stays open.
  if (tool == Tool::Sauce && pressTaken && Input::GetMouseButton(0)) canvas->isPaintEnable = true;
  if (Input::GetMouseButtonUp(0)) pressTaken = false;
}

void GameplayBurgerEating::LateUpdate() {
  if (finished || !canvas || !Input::GetMouseButtonDown(0) || !pressTaken) return;
  if (tool == Tool::Bite && !canvas->isPaintEnable) Bitten();
}

bool GameplayBurgerEating::OnButton(Vector3 pointer) {
  const int width = Screen::width(), height = Screen::height();
  return UIHitTest::Topmost(scene(), {pointer.x, static_cast<float>(height) - pointer.y}, width, height) != nullptr;
}

// Near enough counts: a press within a quarter of the bite's width of a piece still showing
// takes its bite, so the last scraps can be eaten without hitting them to the pixel.
std::optional<Rgba> GameplayBurgerEating::BurgerNear(Vector3 pointer) const {
  const int width = canvas->texWidth, height = canvas->texHeight;
  const int reach = static_cast<int>(biteSize * UnitsToPixels() / 4);
  const int cx = static_cast<int>(pointer.x), cy = height - 1 - static_cast<int>(pointer.y);
  const int step = std::max(1, reach / 8);
  for (int dy = -reach; dy <= reach; dy += step)
    for (int dx = -reach; dx <= reach; dx += step) {
      const int x = cx + dx, row = cy + dy;
      if (dx * dx + dy * dy > reach * reach || x < 0 || row < 0 || x >= width || row >= height) continue;
      const std::size_t at = static_cast<std::size_t>(row) * width + x;
      if (at < layers.size() && layers[at] != 0 && Shown(x, row).a != 0) return Shown(x, row);
    }
  return std::nullopt;
}

Rgba GameplayBurgerEating::Shown(int x, int row) const {
  const std::size_t at = static_cast<std::size_t>(canvas->texHeight - 1 - row) * canvas->texWidth + x;
  return Rgba::Unpack(canvas->pixels.pixels()[at]);
}

// A whole count reads the canvas and the layer map (4.6 MB at 720 x 1280) at every bite; the
// rows a bite changed are a tenth of that. Rows no piece reaches count 0 and are never read.
float GameplayBurgerEating::LeftToEat() {
  if (!canvas || !canvas->tex || firstPixels == 0 || layers.size() != canvas->pixels.pixelCount()) return 0;
  const int height = canvas->texHeight;
  const PixelRect changed = canvas->TakeChanges();  // canvas rows count from the bottom
  const bool all = leftInRow.size() != static_cast<std::size_t>(height);
  if (all) leftInRow.assign(static_cast<std::size_t>(height), 0);
  const int top = std::max(all ? 0 : height - changed.Bottom(), pieceTop);
  const int bottom = std::min(all ? height : height - changed.y, pieceBottom);
  for (int row = top; row < bottom; ++row) leftInRow[static_cast<std::size_t>(row)] = LeftInRow(row);
  int left = 0;
  for (const int inRow : leftInRow) left += inRow;
  return static_cast<float>(left) / static_cast<float>(firstPixels);
}

int GameplayBurgerEating::LeftInRow(int row) const {
  const std::size_t width = static_cast<std::size_t>(canvas->texWidth);
  const std::uint8_t* pieces = layers.data() + static_cast<std::size_t>(row) * width;
  const std::uint32_t* shown = canvas->pixels.pixels() + static_cast<std::size_t>(canvas->texHeight - 1 - row) * width;
  int left = 0;
  for (std::size_t x = 0; x < width; ++x) left += (pieces[x] != 0) & ((shown[x] >> 24) != 0);
  return left;
}

void GameplayBurgerEating::Bitten() {
  const float left = LeftToEat();
  if (left <= eatenBelow) Finish();
  else if (left < crumbsBelow) DropCrumbs();
}

// Crumbs of what was just bitten fall on the counter below the bite, just under the stack.
void GameplayBurgerEating::DropCrumbs() {
  const float pixels = UnitsToPixels();
  const int reach = static_cast<int>(biteSize * pixels / 2);
  const int keptSize = canvas->brushSize;
  const Rgba keptColour = canvas->paintColor;
  canvas->paintColor = {pressColour.r, pressColour.g, pressColour.b, 255};
  for (int i = 0; i < crumbsPerBite; ++i) {
    canvas->brushSize = std::max(1, static_cast<int>(Random::Range(crumbSize * 0.5f, crumbSize) * pixels));
    const int x = static_cast<int>(pressPoint.x) + Random::Range(-reach, reach + 1);
    const int y = static_cast<int>(crumbsRow - Random::Range(2.0f, 24.0f) * pixels);
    canvas->DrawCircle(x, y);
  }
  canvas->brushSize = keptSize;
  canvas->paintColor = keptColour;
}

void GameplayBurgerEating::Finish() {
  finished = true;
  canvas->enableMouse = false;
  if (tools) tools->SetActive(false);
  if (celebration) celebration->SetActive(true);
  SoundManager::Instance()->PlayCelebrationSound();
}

void GameplayBurgerEating::ShowTool(Node* button) {
  if (highlight && button) highlight->localPosition = button->localPosition;
}

void GameplayBurgerEating::BiteClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (canvas && canvas->tex) UseBite();
}

void GameplayBurgerEating::SauceClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (!canvas || !canvas->tex) return;
  if (tool == Tool::Sauce && !canvas->customPatterns.empty()) {
    canvas->selectedPattern = (canvas->selectedPattern + 1) % static_cast<int>(canvas->customPatterns.size());
    canvas->ReadCurrentCustomPattern();
  }
  tool = Tool::Sauce;
  // The pattern is drawn only without blending; joining lines make the drag one squiggle.
  canvas->SetDrawModePattern();
  canvas->useAdditiveColors = false;
  canvas->connectBrushStokes = true;
  canvas->SetBrushSize(std::max(1, static_cast<int>(sauceSize * UnitsToPixels())));
  ShowTool(sauceBtn);
}

void GameplayBurgerEating::RecolourClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (!canvas || !canvas->tex || recolours.empty()) return;
  recolourIndex = (recolourIndex + 1) % static_cast<int>(recolours.size());
  tool = Tool::Recolour;
  ReadLayers();
  // The layer fill: the pressed piece's area in the mask, never a hole or the kitchen.
  canvas->SetDrawModeFill();
  canvas->useMaskLayerOnly = true;
  canvas->useThreshold = false;
  canvas->canDrawOnBlack = false;
  canvas->paintColor = recolours[recolourIndex];
  ShowTool(recolourBtn);
}

// Written straight into the canvas's mask array (rows from the bottom), as the canvas would
// read a mask picture: no screen-sized picture and drawing copy on the way.
void GameplayBurgerEating::ReadLayers() {
  const int width = canvas->texWidth, height = canvas->texHeight;
  PixelArray mask(static_cast<std::size_t>(width) * height);
  if (layers.size() == mask.pixelCount())
    for (int row = std::max(pieceTop, 0); row < std::min(pieceBottom, height); ++row)
      for (int x = 0; x < width; ++x)
        if (const std::uint8_t layer = layers[static_cast<std::size_t>(row) * width + x];
            layer != 0 && Shown(x, row).a != 0)
          mask.pixels()[static_cast<std::size_t>(height - 1 - row) * width + x] = LayerColour(layer).Pack();
  canvas->maskPixels = std::move(mask);
}

void GameplayBurgerEating::SaveClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (!canvas || !canvas->tex) return;
  const std::filesystem::path file = PictureFile();
  std::string error, removed;
  if (file.empty()) {
    error = "there is no data folder";
  } else {
    const std::string png = canvas->GetCanvasAsTexture()->Straight().EncodePng(error);
    if (!png.empty()) FileSystem::WriteNewFile(file, png, removed, error);
  }
  if (!error.empty()) {
    Log::Warning("the burger's picture was not saved: " + error);
    if (savedLb) savedLb->text = "Not saved: " + error;
    return;
  }
  Log::Info("saved the burger's picture as " + file.string());
  if (savedLb) savedLb->text = "Saved to\n" + file.string();
  ApplicationServices::OfferFile(file.string(), "image/png");
}

// "burger-2026-12-23-180509.png" in the data folder; a second picture in the same second
// takes "-2", and so on.
std::filesystem::path GameplayBurgerEating::PictureFile() const {
  const std::filesystem::path& folder = FileSystem::persistentDataPath();
  if (folder.empty()) return {};
  std::string stamp = DateTime::Now().ToString();
  std::replace(stamp.begin(), stamp.end(), ' ', '-');
  stamp.erase(std::remove(stamp.begin(), stamp.end(), ':'), stamp.end());
  std::filesystem::path file = folder / ("burger-" + stamp + ".png");
  std::error_code taken;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, taken)); ++n)
    file = folder / ("burger-" + stamp + "-" + std::to_string(n) + ".png");
  return file;
}

void GameplayBurgerEating::MakeAnotherClicked() {
  SoundManager::Instance()->PlayButtonClickSound();
  if (GameNavigationController* navigation = GameNavigationController::Instance()) navigation->PopMenu();
}
