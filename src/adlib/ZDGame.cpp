// The library's flags read and written through PlayerPrefs.
#include "adlib/ZDGame.h"

#include <memory>

#include "adlib/ZDUtilities.h"
#include "platform/PlayerPrefs.h"

// Keeps the library's flags in PlayerPrefs as 1 or 0, behind a single instance that is created on
// the first call.
ZDGame& ZDGame::Instance() {
  static std::unique_ptr<ZDGame> instance;
  if (!instance) {
    instance.reset(new ZDGame());
    if (!IsGameInitialized) InitializeGame();
  }
  return *instance;
}

void ZDGame::InitializeGame() {
  if (IsGameInitialized || PlayerPrefs::HasKey("prefsSet")) return;
  PlayerPrefs::SetInt("prefsSet", 1);
  IsGameInitialized = true;
}

void ZDGame::AllAdsRemoved() {
  SetShowAds(false);
  if (ZDUtilities* service = ZDUtilities::Instance()) service->DestroyBannerAd();
}

bool ZDGame::ReadFlag(const std::string& key, bool defaultValue) {
  // Reading a missing key also stores the default, so a default changed later has no effect where
  // the key already exists.
  if (!PlayerPrefs::HasKey(key)) WriteFlag(key, defaultValue);
  return PlayerPrefs::GetInt(key) == 1;
}

void ZDGame::WriteFlag(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
