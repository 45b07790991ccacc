// The library's flags read and written through PlayerPrefs.
#include "adlib/ZDGame.h"

#include <memory>

#include "adlib/ZDUtilities.h"
#include "platform/PlayerPrefs.h"

ZDGame& ZDGame::Instance() {
  static std::unique_ptr<ZDGame> instance;
  if (!instance) {
    instance.reset(new ZDGame());
    if (!IsGameInitialized) InitializeGame();
  }
  return *instance;
}

void ZDGame::InitializeGame() {
  // On a later run the stored key ends the call here, and IsGameInitialized stays false.
  if (IsGameInitialized || PlayerPrefs::HasKey(prefsSet.key)) return;
  PlayerPrefs::SetInt(prefsSet.key, 1);
  IsGameInitialized = true;
}

void ZDGame::AllAdsRemoved() {
  // Stored before the banner goes, because the adapter's RequestBanner checks this flag.
  SetShowAds(false);
  if (ZDUtilities* service = ZDUtilities::Instance()) service->DestroyBannerAd();
}

bool ZDGame::ReadFlag(const SavedInteger& flag) {
  // A missing "showAds" is stored as 1 here, so the read below finds a value.
  if (!PlayerPrefs::HasKey(flag.key)) WriteFlag(flag, flag.defaultValue == 1);
  return PlayerPrefs::GetFlag(flag);
}

void ZDGame::WriteFlag(const SavedInteger& flag, bool value) { PlayerPrefs::SetInt(flag.key, value ? 1 : 0); }
