// The run's ports: installed by the root in their fixed order, each the one the root made or
// was given while it lives, and removed in reverse, once, leaving what was there before.
#include "app/ServiceRoot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "TempDirectory.h"
#include "platform/FileSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/WaitingPreferenceStore.h"
#include "platform/ads/AdSdks.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/VideoAdSdk.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/housead/HouseAdNetwork.h"
#include "platform/net/Http.h"
#include "platform/resources/Resources.h"

namespace {

// Builds a complete ServiceRoot against throwaway directories and a host that does nothing but
// name itself, then checks the globals that the rest of the program reaches through calls such as
// PlayerPrefs::Current(). While the root lives, those globals must lead to its own objects or to
// the ones it was handed. Once it is gone, the two folder settings must be back at their earlier
// values and the other ports checked must throw. The host's fixed name is what shows that the
// platform port reached this object.
class NamedHost final : public ApplicationServices::Host {
 public:
  void Quit() override {}
  void OpenURL(const std::string&) override {}
  std::string PlatformName() const override { return "TestHost"; }
  void OfferFile(const std::string&, const std::string&) override {}
  void UseBackKey(bool) override {}
};

TEST(ServiceRoot, InstallsEveryPortInOrderAndRemovesThemInReverse) {
  TempDirectory dir;
  // Taken before the root exists, because these two ports have a value to return to, unlike those
  // expected to throw at the end.
  const std::filesystem::path dataBefore = FileSystem::persistentDataPath();
  const std::filesystem::path assetsBefore = Resources::Root();
  AudioRecorder recorder;
  NamedHost host;
  std::vector<std::pair<std::string, bool>> heard;
  int lastSaves = 0;
  // The settings hold only the recorder's address, so it is declared before the root and outlives
  // it.
  ServiceSettings settings{dir.Path() / "assets", dir.Path() / "data", "http://127.0.0.1:9/GSrvrsControl/", &recorder};
  settings.onClosingPreferences = [&](WaitingPreferenceStore& store) {
    ++lastSaves;
    EXPECT_EQ(&PlayerPrefs::Current(), &store) << "the last save comes while the store is still installed";
  };
  {
    // The listener appends to a vector declared outside this block, so removals reported as late
    // as the root's destructor still land in it.
    ServiceRoot root(settings, host,
                     [&](const std::string& port, bool installed) { heard.emplace_back(port, installed); });
    EXPECT_EQ(FileSystem::persistentDataPath(), dir.Path() / "data");
    EXPECT_EQ(Resources::Root(), dir.Path() / "assets");
    EXPECT_EQ(&PlayerPrefs::Current(), &root.preferences());
    EXPECT_EQ(&AudioOutput::Current(), &recorder);
    // This check has to come first: if both casts gave null, the comparison below would pass
    // without proving anything.
    EXPECT_NE(dynamic_cast<HouseAdNetwork*>(&MediationSdk::Current()), nullptr);
    // Equal pointers mean that one object serves both ad ports.
    EXPECT_EQ(dynamic_cast<HouseAdNetwork*>(&MediationSdk::Current()),
              dynamic_cast<HouseAdNetwork*>(&VideoAdSdk::Current()));
    EXPECT_EQ(ApplicationServices::platform(), "TestHost");
    // No server has to answer; any outcome passes except the error that says no client was
    // installed.
    const auto transfer = Http::Get("http://127.0.0.1:9/");
    Http::WaitForAll(10);
    EXPECT_NE(transfer->error(), "no HTTP client") << "the root's client took the transfer";
    // The destructor still runs at the closing brace, so a second round of removals would show up
    // in heard and lastSaves.
    root.RemoveAll();
  }
  const std::vector<std::string> order = {"files", "resources", "pictures", "preferences", "http",
                                          "video", "audio",     "ads",      "platform"};
  // Nine installs and then nine removals: the list starts and ends with "files", and "platform"
  // stands twice in the middle, first true, then false.
  std::vector<std::pair<std::string, bool>> expected;
  for (const std::string& port : order) expected.emplace_back(port, true);
  for (auto port = order.rbegin(); port != order.rend(); ++port) expected.emplace_back(*port, false);
  EXPECT_EQ(heard, expected) << "removed once, although RemoveAll came before the destruction";
  EXPECT_EQ(lastSaves, 1);
  EXPECT_EQ(FileSystem::persistentDataPath(), dataBefore);
  EXPECT_EQ(Resources::Root(), assetsBefore);
  // Nothing falls back to a quiet stand-in once the ports are gone.
  EXPECT_THROW(AudioOutput::Current(), std::logic_error);
  EXPECT_THROW(MediationSdk::Current(), std::logic_error);
  EXPECT_THROW(VideoAdSdk::Current(), std::logic_error);
  EXPECT_THROW(AdSdks::DeliverDue(), std::logic_error);
  EXPECT_THROW(ApplicationServices::platform(), std::logic_error);
  EXPECT_THROW(Http::Get("http://127.0.0.1:9/"), std::logic_error);
  EXPECT_THROW(PlayerPrefs::Current(), std::logic_error);
}

TEST(ServiceRoot, ARunWithoutADeviceOutputGetsASilentOneOfItsOwn) {
  TempDirectory dir;
  NamedHost host;
  {
    ServiceRoot root({dir.Path() / "assets", dir.Path() / "data", "", nullptr}, host);
    // Comparing typeid demands exactly AudioOutput, where a dynamic_cast would also accept a
    // derived output such as the recorder.
    EXPECT_EQ(typeid(AudioOutput::Current()), typeid(AudioOutput));
  }
  EXPECT_THROW(AudioOutput::Current(), std::logic_error);
}

}  // namespace
