// The ad library's persistent flags, kept in the preference store as integers (1 = true).
// One lazily created instance; the first one marks the flags as set up ("prefsSet").
#pragma once

#include <string>

#include "platform/SavedInteger.h"

class ZDGame {
 public:
  // The library's stored flags, 0 or 1 each; only a stored 1 is on.
  static constexpr SavedInteger USERCONSENT{"USERCONSENT", 0, {0, 1}};
  static constexpr SavedInteger soundEnabledFlag{"soundEnabled", 1, {0, 1}};
  static constexpr SavedInteger showAdsFlag{"showAds", 1, {0, 1}};
  static constexpr SavedInteger rateClickedFlag{"rateClicked", 0, {0, 1}};
  static constexpr SavedInteger prefsSet{"prefsSet", 1, {0, 1}};
  static constexpr SavedInteger flags[] = {USERCONSENT, soundEnabledFlag, showAdsFlag, rateClickedFlag, prefsSet};

  // Set once the flags have been marked as set up in this run.
  static inline bool IsGameInitialized = false;

  // The one instance, created on first use (which runs InitializeGame unless already done).
  static ZDGame& Instance();
  // Stores "prefsSet" = 1 unless this run already did or the key exists.
  static void InitializeGame();

  // Reading a flag writes its default first when the key is missing; only a stored 1 is true.
  // Writes are not followed by an explicit save.
  bool soundEnabled() const { return ReadFlag(soundEnabledFlag); }
  void SetSoundEnabled(bool value) { WriteFlag(soundEnabledFlag, value); }
  // Adverts enabled: the banner and the interstitials shown without a completion action.
  bool showAds() const { return ReadFlag(showAdsFlag); }
  void SetShowAds(bool value) { WriteFlag(showAdsFlag, value); }
  // The user has rated the game.
  bool rateClicked() const { return ReadFlag(rateClickedFlag); }
  void SetRateClicked(bool value) { WriteFlag(rateClickedFlag, value); }

  // Turns adverts off for good and removes the banner; rewarded videos stay available.
  void AllAdsRemoved();

 private:
  ZDGame() = default;

  static bool ReadFlag(const SavedInteger& flag);
  static void WriteFlag(const SavedInteger& flag, bool value);
};
