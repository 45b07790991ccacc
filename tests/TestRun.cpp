// Installing a test's run and putting everything back.
#include "TestRun.h"

#include "game/audio/SoundManager.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/DateTime.h"
#include "platform/ApplicationServices.h"
#include "platform/FileSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace {
// Swaps process-wide services for a test's own and takes them out again. The constructor clears
// leftover state, then installs ports that point at members of the TestRun. Restart keeps the same
// store, folder and clock, so saved preferences carry over into the next run.
void ForgetGameServices() {
  Singleton<GameManager>::ResetForTests();
  Singleton<SoundManager>::ResetForTests();
  GameNavigationController::SetInstance(nullptr);
}
}  // namespace

TestRun::TestRun() {
  ForgetGameServices();
  Time::Reset();
  Input::Reset();
  Random::Seed(1);
  FileSystem::Install(directory.Path());
  PlayerPrefs::Install(&store);
  AudioOutput::Install(&recorder);
  Http::Install(&offline);
  noAdverts.InstallAll();
  ApplicationServices::Install(&host);
}

TestRun::~TestRun() {
  // The members are destroyed after this body, so ports pointing at them are cleared here;
  // otherwise they would dangle between tests.
  ApplicationServices::Install(nullptr);
  NoAdSdks::RemoveAll();
  Http::Install(nullptr);
  Http::DeliverFinished();
  AudioOutput::Install(nullptr);
  PlayerPrefs::Install(nullptr);
  FileSystem::Install({});
  // Only a test that moved the root pays for installing it again.
  if (Resources::Root() != GRILLORY_ASSET_DIR) Resources::Install(GRILLORY_ASSET_DIR);
  ForgetGameServices();
  DateTime::SetClock({});
  Time::SetTimeScale(1);
  Input::Reset();
}

void TestRun::Restart() {
  ForgetGameServices();
  PlayerPrefs::Install(&store);
}
