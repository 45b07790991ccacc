// The run's ports: one object makes them and installs them in one fixed order, and removes
// them in reverse when the run ends (RemoveAll, or its destruction):
//
//   log -> files and data folder -> resources -> picture decoder -> preference store -> HTTP -> XML -> video
//   -> audio output -> ad SDKs -> platform services
//
// The log and XML are in place before the root: the log reports the command line and the
// root's own problems, and XML is parsed by the backend the build links, so neither has a
// step here. The audio output is the device's, given by the caller (a headless run records
// what plays); the root installs it in its place, or a silent output of its own when the caller
// has none. No port is left empty while the run lives: a port that is missing is an error, never
// a quiet stand-in. On the desktop and the web the house-ad
// network stands behind both ad SDK ports (a mobile build would install the real SDKs here).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ApplicationServices.h"

class AudioOutput;
class HouseAdNetwork;
class HttpClient;
class VideoDecoderFactory;
class WaitingPreferenceStore;

struct ServiceSettings {
  std::filesystem::path assetDir;
  std::filesystem::path dataDir;
  // The studio server's address, where the house adverts come from; empty: none.
  std::string studioAddress;
  // Not owned; null: the root installs a silent output.
  AudioOutput* audio = nullptr;
  // Warnings of the preference store (a damaged or unwritable store).
  std::function<void(const std::string&)> onPreferenceWarning;
  // Called with the store as its removal begins, for the run's last save.
  std::function<void(WaitingPreferenceStore&)> onClosingPreferences;
};

class ServiceRoot {
 public:
  // Hears each port's name as it is installed (true) and as it is removed (false).
  using Observer = std::function<void(const std::string& port, bool installed)>;

  ServiceRoot(const ServiceSettings& settings, ApplicationServices::Host& host, Observer observer = {});
  ~ServiceRoot();
  ServiceRoot(const ServiceRoot&) = delete;
  ServiceRoot& operator=(const ServiceRoot&) = delete;

  // Removes every port, last installed first; once.
  void RemoveAll();

  WaitingPreferenceStore& preferences() { return *store; }
  // The house adverts come from this studio address from now on: the one the loaded scene's
  // library holds (its file's, or one given in the settings).
  void SetStudioAddress(const std::string& address);

 private:
  struct Installed {
    std::string port;
    std::function<void()> remove;
  };
  void Add(const std::string& port, std::function<void()> remove);

  Observer observer;
  std::unique_ptr<WaitingPreferenceStore> store;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<VideoDecoderFactory> video;
  std::unique_ptr<AudioOutput> silentAudio;
  std::unique_ptr<HouseAdNetwork> adNetwork;
  std::vector<Installed> installed;
};
