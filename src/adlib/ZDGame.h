// The ad library's persistent flags, kept in the preference store as integers (1 = true).
// One lazily created instance; the first one marks the flags as set up ("prefsSet").
#pragma once

#include <string>

class ZDGame {
 public:
  // Set once the flags have been marked as set up in this run.
  static inline bool IsGameInitialized = false;

  // The one instance, created on first use (which runs InitializeGame unless already done).
  static ZDGame& Instance();
  // Stores "prefsSet" = 1 unless this run already did or the key exists.
  static void InitializeGame();

  // Reading a flag writes its default first when the key is missing; only a stored 1 is true.
  // Writes are not followed by an explicit save.
  bool soundEnabled() const { return ReadFlag("soundEnabled", true); }
  void SetSoundEnabled(bool value) { WriteFlag("soundEnabled", value); }
  // Adverts enabled: the banner and the interstitials shown without a completion action.
  bool showAds() const { return ReadFlag("showAds", true); }
  void SetShowAds(bool value) { WriteFlag("showAds", value); }
  // The user has rated the game.
  bool rateClicked() const { return ReadFlag("rateClicked", false); }
  void SetRateClicked(bool value) { WriteFlag("rateClicked", value); }

  // Turns adverts off for good and removes the banner; rewarded videos stay available.
  void AllAdsRemoved();

 private:
  ZDGame() = default;

  static bool ReadFlag(const std::string& key, bool defaultValue);
  static void WriteFlag(const std::string& key, bool value);
};
