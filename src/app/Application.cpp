// Start-up, the frame loop, shut-down and the application services.
#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/SceneLoader.h"
#include "app/ServiceRoot.h"
#include "adlib/ZDUtilities.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WaitingPreferenceStore.h"
#include "platform/ads/AdSdks.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/physics/Physics.h"
#include "platform/resources/PicturePrefetch.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIFonts.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {
// How long the end of a run waits for another program to let go of the preference file.
constexpr std::chrono::milliseconds kExitPatience{3000};
// At 60 frames a second: a picture goes two seconds after it was last drawn, and one that a screen
// left behind a sixth of a second after, so the pictures of the screens a player taps through do
// not pile up; glyphs go after five seconds unused.
constexpr int idlePictureFrames = 120;
constexpr int leftPictureFrames = 10;
constexpr int idleGlyphFrames = 300;
// A frame decodes the pictures of the next screens until it has taken this long at 720 x 1280,
// well inside the 4 ms that a frame may take there on one core, so a screen change costs no long
// frame; a larger screen, whose frames may take longer (8 ms at 1080 x 1920), gives it time in
// proportion to its pixels, up to twice as much, so the decoding takes as few frames.
constexpr std::chrono::microseconds pictureWorkUntil{3000};

std::chrono::microseconds PictureWorkTime(FramebufferSize size) {
  const double pixels = double(size.width) * double(size.height) / (720.0 * 1280.0);
  return std::chrono::microseconds(std::lround(double(pictureWorkUntil.count()) * std::clamp(pixels, 1.0, 2.0)));
}

// A misspelt scene name is answered with the names there are.
std::string NoSuchScene(const std::string& name) {
  std::string known;
  for (const std::string& scene : SceneLoader::SceneNames()) known += (known.empty() ? "" : ", ") + scene;
  if (known.empty()) return "no scene '" + name + "': the assets hold no scenes (the game's scenes are not built yet)";
  return "no scene '" + name + "'; the scenes are: " + known;
}

// The studio server's address as the settings give it to the library (ZDUtilities.baseUrl);
// the last one given holds, as it does for the library.
std::string StudioAddress(const std::vector<SceneOverride>& overrides) {
  std::string address;
  for (const SceneOverride& given : overrides)
    if (given.node == "ZDUtilities" && given.field == "baseUrl") {
      // Read as the scene reads it: a JSON string is its text.
      const nlohmann::json parsed = nlohmann::json::parse(given.value, nullptr, false);
      address = parsed.is_string() ? parsed.get<std::string>() : given.value;
    }
  return address;
}

std::string JoinedKeys(const std::vector<std::string>& keys) {
  std::string joined;
  for (const std::string& key : keys) joined += (joined.empty() ? "\"" : ", \"") + key + "\"";
  return joined;
}
}  // namespace

Application::Application(Backend& backend) : backend(backend) {}

Application::~Application() { Shutdown(); }

bool Application::Start(const ApplicationSettings& settings, std::vector<std::string>& errors) {
  ServiceSettings ports{settings.assetDir, settings.dataDir, StudioAddress(settings.overrides), settings.audio};
  ports.onPreferenceWarning = [](const std::string& text) { Log::Warning(text); };
  ports.onClosingPreferences = [this](WaitingPreferenceStore& store) { SaveLast(store); };
  ApplicationServices::Host& host = *this;
  services = std::make_unique<ServiceRoot>(ports, host);
  Random::Seed(settings.seed);
  Input::Reset();
  // Behaviours may read the screen size as they wake.
  Screen::SetSize(backend.Size().width, backend.Size().height);

  const std::filesystem::path file = SceneLoader::SceneFile(settings.sceneName);
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    errors.push_back(NoSuchScene(settings.sceneName));
    return false;
  }
  // A run starts its clock at 0.
  Time::Reset();
  activeScene = std::make_unique<Scene>();
  Scene::Install(activeScene.get());
  if (!SceneLoader::Load(*activeScene, file, errors, settings.overrides)) return false;
  if (const ZDUtilities* library = activeScene->FindObjectOfType<ZDUtilities>())
    services->SetStudioAddress(library->baseUrl);
  KeepSaving();
  // What the first screen draws is decoded before the first frame, as a screen that follows
  // finds its pictures decoded by the frames before it.
  PicturePrefetch::Finish();
  lastTime = backend.Now();
  return true;
}

// One frame.
//   in:    the device's events since the last frame, its clock and its framebuffer size
//   state: the scene (behaviours, timed sequences, delayed calls), the game clock (Time),
//          the input state (Input) and the pressed collider (EventSystem)
//   out:   one presented frame; a quit from the device or the game sets quitRequested();
//          focus changes reach the behaviours as OnApplicationPause
// Order: poll -> hand-over of finished HTTP transfers -> clock -> hand-over of the ad SDKs' due events (on the
// advanced clock) -> input and taps -> pending starts -> Update -> sequences and delayed calls -> tweens ->
// LateUpdate -> end-of-frame destruction -> physics: the trigger contacts of where things now stand -> render
// (cameras, then the UI over them) -> present -> the next screens' pictures decoded in what is left of the
// frame's time. Every hand-over from another thread or port runs here, in this
// order, and none inside the scene's own step. The clock clamps a long delta (a stalled window) so the game never
// jumps, and stands still in every frame the player spent away (the window unfocused or minimised, the page
// hidden or frozen): no countdown, delayed call or tween moves, and the sound is silent until the player is back.
void Application::Frame() {
  const auto frameStart = PicturePrefetch::Clock::now();
  events.clear();
  backend.PollEvents(events);
  const bool awayThisFrame = HandleDeviceEvents();
  Http::DeliverFinished();
  const FramebufferSize size = backend.Size();
  Screen::SetSize(size.width, size.height);
  const double now = backend.Now();
  const float delta = awayThisFrame ? 0.0f : static_cast<float>(now - lastTime);
  lastTime = now;
  activeScene->Frame(delta, [&] {
    AdSdks::DeliverDue();
    Input::BeginFrame(events, Screen::height());
    eventSystem.Process(*activeScene, events, Screen::width(), Screen::height());
  });
  Physics::Step(*activeScene);
  KeepSaving();
  Render();
  PicturePrefetch::Work(frameStart + PictureWorkTime(size));
  // A screen left behind gives its pictures' memory back; coming back decodes them again.
  Resources::ReleaseIdleTextures(idlePictureFrames, leftPictureFrames);
  UIFonts::EndFrame(idleGlyphFrames);
}

// One attempt a frame, which never waits: a frame is never held up by another program. It
// also reaches a preference file that another program held when the run started.
void Application::KeepSaving() {
  WaitingPreferenceStore* store = &services->preferences();
  store->WriteWaiting();
  if (store->HasWaitingChanges() && !savingWaits) {
    Log::Warning("preferences: saving waits (" + store->WriteProblem() +
                 "); the game keeps its values and saves them when it can");
    savingWaits = true;
  } else if (!store->HasWaitingChanges() && savingWaits) {
    Log::Info("preferences: the changes that waited are saved");
    savingWaits = false;
  }
}

void Application::Quit() {
  if (backend.CanQuit()) quitting = true;
  else Log::Info("a web page cannot close itself: the game stays on its screen");
}

void Application::Run() {
  while (!quitting) Frame();
}

void Application::Render() {
  Camera::RenderAll(*activeScene);
  renderer.Render(*activeScene, Screen::FrameBuffer());
  backend.Present(Screen::FrameBuffer());
}

bool Application::HandleDeviceEvents() {
  bool awayThisFrame = away;
  for (const InputEvent& event : events) {
    if (event.kind == InputEventKind::Quit) quitting = true;
    const bool leaving = event.kind == InputEventKind::FocusLost;
    if ((leaving || event.kind == InputEventKind::FocusGained) && leaving != away) {
      away = leaving;
      awayThisFrame = awayThisFrame || away;
      AudioOutput::Current().CatchUp();
      Mixer::Shared().SetAway(away);
      activeScene->SendApplicationPause(away);
    }
  }
  return awayThisFrame;
}

void Application::Shutdown() {
  activeScene.reset();
  // The mixer outlives the run; the next one starts with the player there.
  if (away) Mixer::Shared().SetAway(false);
  away = false;
  services.reset();
}

void Application::SaveLast(WaitingPreferenceStore& store) {
  if (store.Flush(kExitPatience)) return;
  Log::Error("preferences: could not save " + JoinedKeys(store.WaitingKeys()) + " before the end of the run (" +
             store.WriteProblem() + "); those changes are lost");
  changesLost = true;
}
