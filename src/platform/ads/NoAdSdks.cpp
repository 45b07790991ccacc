// Installing the ad SDKs of a run without adverts.
#include "platform/ads/NoAdSdks.h"

void NoAdSdks::InstallAll() {
  MediationSdk::Install(this);
  VideoAdSdk::Install(this);
  AdSdks::Install(this);
}

void NoAdSdks::RemoveAll() {
  AdSdks::Install(nullptr);
  VideoAdSdk::Install(nullptr);
  MediationSdk::Install(nullptr);
}
