// The mediation's reports from the adapters, the rewarded-video show and the audio pause
// around adverts. Networks are told apart by type: a priority list may name one adapter
// twice, and a ready queue may then hold it twice.
#include <optional>
#include <vector>

#include "adlib/ZD.h"
#include "adlib/ZDUtilities.h"
#include "platform/ApplicationServices.h"

namespace {

using Networks = std::vector<Ref<BasicAdNetwork>>;

bool SameType(const Ref<BasicAdNetwork>& entry, const BasicAdNetwork& network) {
  return entry && &entry->Type() == &network.Type();
}

bool Holds(const std::optional<Networks>& list, const BasicAdNetwork& network) {
  if (!list) return false;
  for (const Ref<BasicAdNetwork>& entry : *list)
    if (SameType(entry, network)) return true;
  return false;
}

// The first network at or after the reporting one's place that is neither requested nor
// loaded for the kind is asked to load; a network whose type is not listed starts the walk
// at the top.
template <class Busy, class Request>
void RequestNextDown(const std::optional<Networks>& list, const BasicAdNetwork& failed, Busy busy, Request request) {
  if (!list) return;
  std::size_t next = 0;
  for (std::size_t index = 0; index < list->size(); ++index)
    if (SameType((*list)[index], failed)) {
      next = index + 1;
      break;
    }
  for (; next < list->size(); ++next) {
    BasicAdNetwork* entry = (*list)[next].Get();
    if (!entry || busy(*entry)) continue;
    request(*entry);
    return;
  }
}

// The top network's advert goes to the head of the queue, any other to the tail.
void Enqueue(const Networks& list, Networks& queue, BasicAdNetwork& network) {
  if (SameType(list.front(), network)) queue.insert(queue.begin(), Ref<BasicAdNetwork>(&network));
  else queue.push_back(Ref<BasicAdNetwork>(&network));
}

// Desktop runs are development runs, where rewarded videos may be simulated.
bool IsDevelopmentPlatform() {
  const std::string platform = ApplicationServices::platform();
  return platform == "LinuxPlayer" || platform == "Headless";
}

}  // namespace

void ZDUtilities::InterstitialLoadSuccess(BasicAdNetwork& network) {
  if (Holds(interstitialImplementsPrioritized, network)) {
    Enqueue(*interstitialImplementsPrioritized, interstitialQueue, network);
    for (const Ref<Selectable>& button : interstitialAdButtons)
      if (button) button->interactable = true;
  } else {
    ZD::Log("Loaded BasicAdNetwork (" + network.Type().name +
            ") is not found in the interstitialImplementsPrioritized list");
  }
  RequestTopPriorityInterstitial();
}

void ZDUtilities::InterstitialLoadFailed(BasicAdNetwork& network) {
  RequestNextDown(
      interstitialImplementsPrioritized, network,
      [](BasicAdNetwork& entry) { return entry.IsInterstitialRequested() || entry.IsInterstitialLoaded(); },
      [](BasicAdNetwork& entry) { entry.RequestInterstitial(); });
}

void ZDUtilities::VideoAdLoadSuccess(BasicAdNetwork& network) {
  if (Holds(videoAdImplementsPrioritized, network)) Enqueue(*videoAdImplementsPrioritized, videoAdQueue, network);
  else
    ZD::Log("Loaded BasicAdNetwork (" + network.Type().name + ") is not found in the videoImplementsPrioritized list");
  RequestTopPriorityVideoAd();
}

void ZDUtilities::VideoAdLoadFailed(BasicAdNetwork& network) {
  RequestNextDown(
      videoAdImplementsPrioritized, network,
      [](BasicAdNetwork& entry) { return entry.IsVideoAdRequested() || entry.IsVideoAdLoaded(); },
      [](BasicAdNetwork& entry) { entry.RequestVideoAd(); });
}

void ZDUtilities::InterstitialCompleted() {
  ReleaseAudioOfAdvert();
  RequestTopPriorityInterstitial();
  if (interstitialAdCompleteAction) interstitialAdCompleteAction();
}

void ZDUtilities::ShowVideoAd(RewardedVideoAction onComplete, RewardedVideoAction onNotAvailable) {
  rewardedVideoCompleteAction = std::move(onComplete);
  rewardedVideoNotAvailableAction = std::move(onNotAvailable);
  if (ENABLE_EDITOR_TESTING && IsDevelopmentPlatform()) {
    if (rewardedVideoCompleteAction) rewardedVideoCompleteAction();
    return;
  }
  if (!videoAdQueue.empty()) {
    PauseAudioForAdvert();
    Ref<BasicAdNetwork> head = videoAdQueue.front();
    videoAdQueue.erase(videoAdQueue.begin());
    if (head) head->ShowVideoAd();
    RequestTopPriorityVideoAd();
    return;
  }
  RequestTopPriorityVideoAd();
  if (rewardedVideoNotAvailableAction) rewardedVideoNotAvailableAction();
}

void ZDUtilities::VideoAdCompleted(BasicAdNetwork& network) {
  ReleaseAudioOfAdvert();
  RequestTopPriorityVideoAd();
  if (!rewardedVideoCompleteAction) return;
  // Cleared before it runs, so that a second report (or the action itself) runs nothing.
  const RewardedVideoAction action = std::move(rewardedVideoCompleteAction);
  rewardedVideoCompleteAction = nullptr;
  action();
}

void ZDUtilities::AdvertEndedWithoutReport() {
  if (advertHoldsAudio) ReleaseAudioOfAdvert();
}

void ZDUtilities::PauseAudioForAdvert() {
  advertHoldsAudio = true;
  StartSequence(SetSoundOffWithDelay());
  StartSequence(ReleaseAudioAfterTimeOut(++advertsShown));
}

void ZDUtilities::ReleaseAudioOfAdvert() {
  advertHoldsAudio = false;
  StartSequence(SetSoundOnWithDelay());
}

Sequence ZDUtilities::ReleaseAudioAfterTimeOut(int advert) {
  co_await Wait(kAdvertAudioTimeOutSeconds);
  // Only the latest advert's time-out counts, and only while it still holds the audio.
  if (advert != advertsShown || !advertHoldsAudio) co_return;
  ZD::Log("An advert reported no end: audio resumed");
  ReleaseAudioOfAdvert();
}
