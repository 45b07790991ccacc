// The running game: start-up wiring (the run's ports through ServiceRoot, the random seed,
// the scene from its file), the frame loop over a Backend, and the host of the application
// services game code calls (ApplicationServices: Quit, OpenURL, platform). It owns the scene,
// the ports and the input routing for the run.
//
// Start-up order: the ports installed in their order (ServiceRoot.h) -> Random seeded -> scene
// loaded, with the settings given from outside (its behaviours wake at the end of the load).
// Shut-down: the scene is destroyed with its hooks, then the ports are removed in reverse: the
// ad SDKs, the video decoders, the HTTP client (leaving what is in flight), then everything
// written is saved and the store closed. While another program holds the preference file
// (even from the start), the game plays on with its values in memory: each frame tries once,
// without waiting, to store what waits; the log says once that saving waits and once that it
// caught up; at exit it waits a bounded time, names what could not be saved and reports it
// (lostChanges), so the run fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneOverride.h"
#include "platform/ApplicationServices.h"
#include "platform/backend/Backend.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/UIRenderer.h"

class AudioOutput;
class Scene;
class ServiceRoot;
class WaitingPreferenceStore;

struct ApplicationSettings {
  std::filesystem::path assetDir;
  std::filesystem::path dataDir;
  std::string sceneName = "game";
  std::uint32_t seed = 1;
  // Scene settings given from outside (--set), applied as the scene loads; the house adverts
  // come from the studio address given to ZDUtilities.baseUrl here.
  std::vector<SceneOverride> overrides;
  // The device's sound output (not owned); null: silent.
  AudioOutput* audio = nullptr;
};

class Application final : private ApplicationServices::Host {
 public:
  explicit Application(Backend& backend);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False with one message per problem when the scene cannot be built; nothing runs then.
  bool Start(const ApplicationSettings& settings, std::vector<std::string>& errors);
  // One frame; see the comment above its definition.
  void Frame();
  // Frames until a quit is asked for (by the device or by the game).
  void Run();
  // Draws the scene as it is now and presents it, without advancing time.
  void Render();
  // Destroys the scene and saves the preferences; also done by the destructor.
  void Shutdown();
  // True after a Shutdown that could not save every change: the run must not end as a success.
  bool lostChanges() const { return changesLost; }

  bool quitRequested() const { return quitting; }
  Scene& scene() { return *activeScene; }

 private:
  // Ends the frame loop after the current frame (the back key at the bottom of the stack),
  // where the device lets the program end.
  void Quit() override;
  // Hands the address to the system (a browser, a store); headless runs only log it.
  void OpenURL(const std::string& url) override { backend.OpenURL(url); }
  // "LinuxPlayer" on the desktop, "Headless" in scripted runs, "WebGLPlayer" on the web page.
  std::string PlatformName() const override { return backend.PlatformName(); }
  void OfferFile(const std::string& path, const std::string& type) override { backend.OfferFile(path, type); }
  void UseBackKey(bool used) override { backend.UseBackKey(used); }
  // Quit and focus changes; true when the player was away for any of the time since the last frame.
  bool HandleDeviceEvents();
  void KeepSaving();
  void SaveLast(WaitingPreferenceStore& store);

  Backend& backend;
  std::unique_ptr<ServiceRoot> services;
  std::unique_ptr<Scene> activeScene;
  EventSystem eventSystem;
  UIRenderer renderer;
  std::vector<InputEvent> events;
  double lastTime = 0;
  bool quitting = false;
  bool away = false;  // from a focus loss until the focus comes back
  bool savingWaits = false;
  bool changesLost = false;
};
