// The explicit stand-ins of a fuzzed run, which has no network, no sound, no adverts and no
// application around it: installed once, for the whole process.
#pragma once

#include "platform/ApplicationServices.h"
#include "platform/HeadlessHost.h"
#include "platform/ads/NoAdSdks.h"
#include "platform/audio/AudioOutput.h"
#include "platform/net/Http.h"
#include "platform/net/OfflineHttpClient.h"

inline void InstallStandIns() {
  static OfflineHttpClient offline;
  Http::Install(&offline);
  static AudioOutput silent;
  AudioOutput::Install(&silent);
  static HeadlessHost host;
  ApplicationServices::Install(&host);
  static NoAdSdks noAdverts;
  noAdverts.InstallAll();
}
