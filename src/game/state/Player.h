// The player's wallet: the coin balance, kept in the preference store and mirrored in
// `score`, and a bonus-video allowance that is granted again once a day.
#pragma once

#include <optional>

#include "game/state/SavedProgress.h"
#include "platform/DateTime.h"
#include "platform/scene/Behaviour.h"

class Player : public Behaviour {
  GRILLORY_BEHAVIOUR(Player)
 public:
  static constexpr const char* GAME_LAST_OPENED = SavedProgress::VAOpened;
  static constexpr const char* Video_Bonus_Index = SavedProgress::VAIndex.key;
  // The allowance granted at the first start and then once a day.
  static constexpr int dailyVideoBonus = 2;

  int score = 0;  // setting for the very first start; then the stored balance
  int stars = 0;
  int maxStars = 25;

  // The stored balance, not the field.
  int GetPlayerScore() const;
  void SetPlayerScore(int value);
  // Adds value (a negative value subtracts, with no lower bound but int's) and saves.
  void UpdatePlayerScore(int value);
  // Spends value if the balance allows it; false changes nothing.
  bool DeductPlayerCoins(int value);
  // Stores `score` and saves the store explicitly.
  void SavePlayerScore();
  // Grants the allowance when at least a whole day has passed since the last grant.
  void IsBonusReady();

  void Start() override;

 private:
  void initializeDailyVideoAdCount();
  void saveCurrentTime();
  // The last grant; nullopt (with a warning) when the stored text is not a date and time.
  std::optional<DateTime> LastGrant(const DateTime& now) const;
};
