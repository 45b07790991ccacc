// The house-ad network's loads, readiness, shows and event delivery.
#include "platform/backend/housead/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "platform/net/Http.h"
#include "platform/net/ScreenVisit.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace {

// The placements the house network serves, with the creative each shows.
const std::pair<const char*, HouseAdKind> kPlacements[] = {{"video", HouseAdKind::Interstitial},
                                                           {"rewardedVideo", HouseAdKind::RewardedVideo}};

// Picks both the creative to load and, in Show, the kind of view. A name missing from the table
// counts as an interstitial, so it never earns a reward.
HouseAdKind KindOfPlacement(const std::string& placement) {
  for (const auto& [name, kind] : kPlacements)
    if (placement == name) return kind;
  return HouseAdKind::Interstitial;
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(Settings settings) : settings(std::move(settings)) {}

// Takes down the views only. Queued callbacks capture this object and are dropped unrun with its
// lists.
HouseAdNetwork::~HouseAdNetwork() {
  if (shown) HouseAdView::Remove(shown->node);
  HouseAdView::Remove(bannerView);
}

double HouseAdNetwork::Now() { return Time::unscaledTime(); }

// ---- loading ----

void HouseAdNetwork::Load(HouseAdKind kind, bool test, Loaded done) {
  // Decides here where the creative comes from but reports nothing yet: even a load that cannot
  // succeed goes into the list and answers from DeliverLoads. Test loads and loads without a
  // studio address both leave the address empty.
  std::shared_ptr<HttpTransfer> transfer;
  std::string address, heldBack;
  if (!test && !settings.studioAddress.empty()) {
    address = HouseAdCreatives::Address(settings.studioAddress, kind);
    transfer = TransferOf(address);
    // The reason is taken now because the back-off may have run out by the time the load is
    // answered.
    if (!transfer) heldBack = HeldBack(address);
  }
  loads.push_back({Now() + settings.loadSeconds, kind, test, std::move(transfer), std::move(done), address, heldBack});
}

// The order of the checks matters: a test load has no address either, so it must be answered
// before the address is looked at, and a missing transfer means held back only once an address is
// known.
void HouseAdNetwork::FinishLoad(PendingLoad& load) {
  if (load.test) return load.done(HouseAdCreative{HouseAdCreatives::Test(load.kind), true}, "");
  if (load.address.empty()) return load.done(std::nullopt, "no studio address");
  if (!load.transfer) return load.done(std::nullopt, load.heldBack);
  if (!load.transfer->succeeded()) {
    BackOffAfterFailure(load.address);
    const std::string error = load.transfer->error();
    // Without an error text the status stands in, as in "status 404".
    return load.done(std::nullopt, error.empty() ? "status " + std::to_string(load.transfer->status()) : error);
  }
  // Any successful fetch clears the back-off, even when its answer turns out below to be no
  // picture.
  backOffs.erase(load.address);
  if (std::shared_ptr<Texture2D> picture = load.transfer->texture())
    return load.done(HouseAdCreative{picture, false}, "");
  load.done(std::nullopt, "the creative is not a picture");
}

// A load of an address that another load is fetching shares that fetch; one held back has
// none.
std::shared_ptr<HttpTransfer> HouseAdNetwork::TransferOf(const std::string& address) {
  // Only a fetch still under way is shared. This comes before the back-off check, so joining one
  // needs no new permission.
  for (const PendingLoad& load : loads)
    if (load.address == address && load.transfer && !load.transfer->isDone()) return load.transfer;
  if (!HeldBack(address).empty()) return nullptr;
  return Http::Get(address);
}

std::string HouseAdNetwork::HeldBack(const std::string& address) const {
  const auto backOff = backOffs.find(address);
  if (backOff == backOffs.end()) return {};
  // Rounded up, so 12.3 seconds left reads as 13 s and a wait still running never reads as 0.
  if (const double wait = backOff->second.until - Now(); wait > 0)
    return "its last fetch failed; the next one in " + std::to_string(int(std::ceil(wait))) + " s";
  // Reached only once the wait is over: both the time and the screen must have changed before
  // another fetch.
  if (backOff->second.visit == ScreenVisit::Current())
    return "its last fetch failed on this screen; the next one on another screen";
  return {};
}

void HouseAdNetwork::BackOffAfterFailure(const std::string& address) {
  // The first failure inserts the entry with the starting wait, and later ones find it. With 30
  // seconds set, failures in a row wait 30, 60, then 120 seconds.
  auto [backOff, first] = backOffs.try_emplace(address, BackOff{0, settings.backOffSeconds, 0});
  // Set before the early return below, so a failure that does not lengthen the wait still marks
  // the current screen.
  backOff->second.visit = ScreenVisit::Current();
  // Loads that shared one failed fetch count it once.
  if (!first && backOff->second.until > Now()) return;
  if (!first) backOff->second.seconds *= 2;
  backOff->second.until = Now() + backOff->second.seconds;
}

// A load ends once its time has passed and its answer is in, whichever comes later.
void HouseAdNetwork::DeliverLoads() {
  const double now = Now();
  // Finished loads are moved out before any is answered, because an answer may start another load
  // and change the list being walked.
  std::vector<PendingLoad> finished;
  for (auto load = loads.begin(); load != loads.end();) {
    if (load->notBefore <= now && (!load->transfer || load->transfer->isDone())) {
      finished.push_back(std::move(*load));
      load = loads.erase(load);
    } else {
      ++load;
    }
  }
  for (PendingLoad& load : finished) FinishLoad(load);
}

// ---- the mediation SDK ----

void HouseAdNetwork::Init(const std::string& appKey) {
  // A second call changes nothing, so only one chain of rewarded video loads is started here.
  if (mediationStarted) return;
  mediationStarted = true;
  Log::Info("house adverts: started with key '" + appKey + "'" + (mediationTestMode ? " (test adverts)" : ""));
  LoadRewardedVideo();
}

void HouseAdNetwork::ValidateIntegration() {
  Log::Info(std::string("house adverts: integration ") + (mediationStarted ? "complete" : "not initialised"));
}

// Keeps itself going: a failure queues another try, a success queues the expiry that loads again,
// and the end of a show calls it once more.
void HouseAdNetwork::LoadRewardedVideo() {
  Load(HouseAdKind::RewardedVideo, mediationTestMode,
       [this](std::optional<HouseAdCreative> creative, const std::string& error) {
         if (!creative) {
           Log::Info("house adverts: no rewarded video (" + error + ")");
           After(settings.retrySeconds, [this] { LoadRewardedVideo(); });
           return Raise(rewardedVideoAvailabilityChanged, false);
         }
         rewardedVideo = std::move(creative);
         // The number is raised as the expiry is queued, and the expiry keeps its own copy. If
         // video 1 was shown and video 2 has loaded since, the expiry of 1 finds 2 and does
         // nothing.
         After(settings.expirySeconds, [this, load = ++rewardedVideoLoads] {
           if (load != rewardedVideoLoads || !rewardedVideo) return;
           rewardedVideo.reset();
           Raise(rewardedVideoAvailabilityChanged, false);
           LoadRewardedVideo();
         });
         Raise(rewardedVideoAvailabilityChanged, true);
       });
}

void HouseAdNetwork::LoadBanner(BannerPosition position) {
  banner = position;
  // Two calls in a row make requests 1 and 2; the answer to 1 then finds the count at 2 and
  // returns without touching the banner.
  const int request = ++bannerRequests;
  Load(HouseAdKind::Banner, mediationTestMode,
       [this, request, position](std::optional<HouseAdCreative> creative, const std::string& error) {
         if (request != bannerRequests) return;
         if (!creative) return Log::Info("house adverts: no banner (" + error + ")");
         // The old banner goes only when its successor has arrived, so a failed load leaves it on
         // screen.
         HouseAdView::Remove(bannerView);
         bannerView = HouseAdView::OpenBanner(*creative, position);
       });
}

void HouseAdNetwork::DestroyBanner() {
  banner.reset();
  // Raising the count makes a load still under way out of date, so it cannot bring the banner
  // back.
  ++bannerRequests;
  HouseAdView::Remove(bannerView);
}

void HouseAdNetwork::LoadInterstitial() {
  if (!mediationStarted) {
    // Queued rather than raised here, so the caller returns before its failure event arrives.
    After(0, [this] { Raise(interstitialLoadFailed, std::string("not initialised")); });
    return;
  }
  // Requests made during a load join it, and one event answers them all.
  if (interstitialLoading) return;
  interstitialLoading = true;
  Load(HouseAdKind::Interstitial, mediationTestMode,
       [this](std::optional<HouseAdCreative> creative, const std::string& error) {
         // Cleared before the event is raised, so a handler can ask for the next load at once.
         interstitialLoading = false;
         if (!creative) return Raise(interstitialLoadFailed, error);
         interstitial = std::move(creative);
         Raise(interstitialReady);
       });
}

void HouseAdNetwork::ShowInterstitial() {
  // One advert at a time: an interstitial that is ready stays ready when another advert blocks it.
  if (!interstitial || shown) {
    After(0, [this] { Raise(interstitialShowFailed, std::string("no interstitial ready")); });
    return;
  }
  // Empties the slot as it takes the creative, so each loaded interstitial is shown once.
  const HouseAdCreative creative = *std::exchange(interstitial, std::nullopt);
  Open(View::Interstitial, creative, [this](bool) { Raise(interstitialClosed); });
  // Queued at the show, ahead of anything Finish queues, so opened arrives before closed even if
  // the advert is closed at once.
  After(0, [this] {
    Raise(interstitialOpened);
    Raise(interstitialShowSucceeded);
  });
}

void HouseAdNetwork::ShowRewardedVideo() {
  if (!rewardedVideo || shown) {
    After(0, [this] { Raise(rewardedVideoShowFailed, std::string("no rewarded video available")); });
    return;
  }
  const HouseAdCreative creative = *std::exchange(rewardedVideo, std::nullopt);
  // Runs after the view is gone. The reward comes between ended and closed, and only for a
  // countdown that ran out; then the next video starts loading.
  Open(View::RewardedVideo, creative, [this](bool watched) {
    Raise(rewardedVideoEnded);
    if (watched) Raise(rewardedVideoRewarded, std::string("DefaultRewardedVideo"));
    Raise(rewardedVideoClosed);
    LoadRewardedVideo();
  });
  After(0, [this] {
    Raise(rewardedVideoOpened);
    Raise(rewardedVideoStarted);
    Raise(rewardedVideoAvailabilityChanged, false);
  });
}

// ---- the video-ad SDK ----

void HouseAdNetwork::Initialize(const std::string& gameId, bool testMode) {
  // Set before the loop, since ReloadPlacement reads it for each load it starts.
  videoTestMode = testMode;
  Log::Info("house adverts: video placements for '" + gameId + "'" + (testMode ? " (test adverts)" : ""));
  for (const auto& [placement, kind] : kPlacements) ReloadPlacement(placement);
}

// Tries again after each failure until a creative arrives, which then stays ready until it is
// shown.
void HouseAdNetwork::ReloadPlacement(const std::string& placement) {
  Load(KindOfPlacement(placement), videoTestMode,
       [this, placement](std::optional<HouseAdCreative> creative, const std::string& error) {
         if (creative) {
           readyPlacements[placement] = std::move(*creative);
           return;
         }
         Log::Info("house adverts: placement '" + placement + "' not ready (" + error + ")");
         After(settings.retrySeconds, [this, placement] { ReloadPlacement(placement); });
       });
}

void HouseAdNetwork::Show(const std::string& placement) { Show(placement, {}); }

void HouseAdNetwork::Show(const std::string& placement, const VideoAdShowOptions& options) {
  // Passes every result through the queue, so the callback never runs inside Show; without a
  // callback the result is dropped.
  auto report = [this, callback = options.resultCallback](ShowResult result) {
    if (callback) After(0, [callback, result] { callback(result); });
  };
  const auto ready = readyPlacements.find(placement);
  if (ready == readyPlacements.end() || shown) return report(ShowResult::Failed);
  // Copied first, because erasing the entry destroys the creative it holds.
  const HouseAdCreative creative = ready->second;
  readyPlacements.erase(ready);
  const View view = KindOfPlacement(placement) == HouseAdKind::RewardedVideo ? View::RewardedVideo : View::Interstitial;
  Open(view, creative, [this, placement, report](bool watched) {
    report(watched ? ShowResult::Finished : ShowResult::Skipped);
    ReloadPlacement(placement);
  });
}

// ---- the advert on screen ----

void HouseAdNetwork::Open(View view, const HouseAdCreative& creative, std::function<void(bool watched)> end) {
  const bool rewarded = view == View::RewardedVideo;
  const double now = Now();
  // Set before the view is opened, so that the countdown and the close button have an advert to
  // act on. The infinite end keeps DeliverDue from ending an interstitial by itself.
  shown = Shown{view, now, rewarded ? now + settings.showSeconds : INFINITY, std::move(end)};
  std::function<int()> countdown;
  if (rewarded) countdown = [this] { return countdownSeconds(); };
  shown->node = HouseAdView::OpenFullScreen(
      creative, [this] { Close(); }, std::move(countdown));
}

int HouseAdNetwork::countdownSeconds() const {
  if (!shown || shown->view != View::RewardedVideo) return 0;
  // Rounded up: with 4.2 seconds left it gives 5, and it reaches 0 only at the end. The lower
  // bound covers a frame that comes late.
  return static_cast<int>(std::ceil(std::max(0.0, shown->endsAt - Now())));
}

void HouseAdNetwork::FreezeOnceSettled() {
  // The flag lets the freeze happen once per advert; a second pass would save the scale of 0 as
  // the one to return to.
  if (!shown || shown->frozen || Now() < shown->openedAt + settings.settleSeconds) return;
  shown->frozen = true;
  shown->scaleBefore = Time::timeScale();
  Time::SetTimeScale(0);
}

// The view goes and the game runs on at once; the advert's events follow at the next
// frame boundary.
void HouseAdNetwork::Finish(bool watched) {
  // Moved out and cleared first, so the network already counts as free when the end callback runs
  // and another advert can open.
  Shown ended = std::move(*shown);
  shown.reset();
  HouseAdView::Remove(ended.node);
  // Restored only while the scale is still 0: a value set by other code during the advert stands.
  if (ended.frozen && Time::timeScale() == 0) Time::SetTimeScale(ended.scaleBefore);
  After(0, [end = std::move(ended.end), watched] { end(watched); });
}

void HouseAdNetwork::Close() {
  if (shown) Finish(false);
}

void HouseAdNetwork::DeliverDue() {
  // Ending comes before freezing, so an advert whose time is up is not frozen on its way out. The
  // events Finish queues are already due and go out in this same call.
  if (shown && Now() >= shown->endsAt) Finish(true);
  FreezeOnceSettled();
  DeliverLoads();
  const double now = Now();
  // Due entries are taken out before any runs, since they may queue more; those wait for the next
  // call, even with a delay of 0.
  std::vector<Due> ready;
  for (auto entry = due.begin(); entry != due.end();) {
    if (entry->at <= now) {
      ready.push_back(std::move(*entry));
      entry = due.erase(entry);
    } else {
      ++entry;
    }
  }
  for (Due& entry : ready) entry.run();
}
