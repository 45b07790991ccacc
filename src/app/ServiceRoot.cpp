// Making, installing and removing the run's ports, in their order.
#include "app/ServiceRoot.h"

#include "app/PlatformServices.h"
#include "platform/FileSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/WaitingPreferenceStore.h"
#include "platform/ads/AdSdks.h"
#include "platform/audio/AudioOutput.h"
#include "platform/backend/housead/HouseAdNetwork.h"
#include "platform/net/Http.h"
#include "platform/render/PictureRows.h"
#include "platform/resources/PictureDecodeThread.h"
#include "platform/resources/Resources.h"
#include "platform/video/VideoPlayer.h"

ServiceRoot::ServiceRoot(const ServiceSettings& settings, ApplicationServices::Host& host, Observer observer)
    : observer(std::move(observer)) {
  // The two folders go back to what they were before the run, so a process that runs the game
  // again (the tests) finds its own.
  const std::filesystem::path dataBefore = FileSystem::persistentDataPath();
  FileSystem::Install(settings.dataDir);
  Add("files", [dataBefore] { FileSystem::Install(dataBefore); });

  const std::filesystem::path assetsBefore = Resources::Root();
  Resources::Install(settings.assetDir);
  Add("resources", [assetsBefore] {
    if (Resources::Root() != assetsBefore) Resources::Install(assetsBefore);
  });

  PictureRows::Install(PlatformServices::PictureDecoder());
  if (PlatformServices::DecodesPicturesOnAThread()) PictureDecodeThread::Start();
  Add("pictures", [] {
    PictureDecodeThread::Stop();
    PictureRows::Install(nullptr);
  });

  store = PlatformServices::OpenPreferences(settings.dataDir, settings.onPreferenceWarning);
  PlayerPrefs::Install(store.get());
  Add("preferences", [this, closing = settings.onClosingPreferences] {
    if (closing) closing(*store);
    PlayerPrefs::Install(nullptr);
    store.reset();
  });

  http = PlatformServices::MakeHttpClient();
  Http::Install(http.get());
  Add("http", [this] {
    // Cancels what is still in flight without waiting for the network; those transfers end
    // here, so nothing of this run is handed to a later one.
    Http::Install(nullptr);
    http.reset();
    Http::DeliverFinished();
  });

  video = PlatformServices::MakeVideoDecoders();
  VideoPlayer::Install(video.get());
  Add("video", [this] {
    VideoPlayer::Install(nullptr);
    video.reset();
  });

  if (!settings.audio) silentAudio = std::make_unique<AudioOutput>();
  AudioOutput::Install(settings.audio ? settings.audio : silentAudio.get());
  Add("audio", [this] {
    AudioOutput::Install(nullptr);
    silentAudio.reset();
  });

  // Installed before the scene loads, since the adapters subscribe to the SDK's events as they wake.
  HouseAdNetwork::Settings adSettings;
  adSettings.studioAddress = settings.studioAddress;
  adNetwork = std::make_unique<HouseAdNetwork>(adSettings);
  MediationSdk::Install(adNetwork.get());
  VideoAdSdk::Install(adNetwork.get());
  AdSdks::Install(adNetwork.get());
  Add("ads", [this] {
    AdSdks::Install(nullptr);
    VideoAdSdk::Install(nullptr);
    MediationSdk::Install(nullptr);
    adNetwork.reset();
  });

  ApplicationServices::Install(&host);
  Add("platform", [] { ApplicationServices::Install(nullptr); });
}

ServiceRoot::~ServiceRoot() { RemoveAll(); }

void ServiceRoot::Add(const std::string& port, std::function<void()> remove) {
  installed.push_back({port, std::move(remove)});
  if (observer) observer(port, true);
}

void ServiceRoot::SetStudioAddress(const std::string& address) {
  if (adNetwork) adNetwork->SetStudioAddress(address);
}

void ServiceRoot::RemoveAll() {
  while (!installed.empty()) {
    Installed last = std::move(installed.back());
    installed.pop_back();
    if (observer) observer(last.port, false);
    last.remove();
  }
}
