// A fresh run for one test, and everything put back when it goes: the clock at 0, no game service bound (the
// game manager, the sound service, the navigation), the input and the random source as a run
// starts them, a real preference file in a temporary folder installed (that folder is the data
// folder), every sound recorded, and the explicit stand-ins of a run with no adverts, no network
// and no application around it installed. Declare it before the test's scene, so that the
// scene's destruction hooks still see the store. A test that installs a port of its own puts
// the stand-in back when it is done (`run.noAdverts.InstallAll()`, `Http::Install(&run.offline)`).
#pragma once

#include "TempDirectory.h"
#include "platform/HeadlessHost.h"
#include "platform/ads/NoAdSdks.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/net/OfflineHttpClient.h"

class TestRun {
 public:
  TestRun();
  ~TestRun();
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  // A later run in the same process: no game service bound, and the store installed afresh
  // (it reports stored values out of range again).
  void Restart();

  TempDirectory directory;
  SqlitePreferenceStore store{directory.Path() / "prefs.db"};
  AudioRecorder recorder;
  NoAdSdks noAdverts;
  OfflineHttpClient offline;
  HeadlessHost host;
};
