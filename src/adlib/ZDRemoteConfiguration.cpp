// The studio's remote configuration: the form POST to "ADN/Seladn.php", the XML answer
// applied row by row, and the 6-second fallback that starts the networks with the
// built-in defaults when no usable answer came in time.
//
// Rows, in processing order (R = required; processing stops at the first failure and
// keeps what was applied before it; only a document read to its end starts the networks):
//   submissionMode, AdmobTestDevices, bannerPriorityPattern, R interstitialRateGameOver,
//   interstitialPriorityPattern, forcedVideoAdTemplate, videoPriorityPattern,
//   R showCrossPromo, and when it is "1": R crossPromoAdType, crossPromoGameName,
//   crossPromoGameBundle, crossPromoGameIOSID, isConsistent, crossPromoBannerImageName,
//   promoVideoName.
#include <cctype>
#include <climits>
#include <optional>

#include "adlib/ZD.h"
#include "adlib/ZDMediationImplementation.h"
#include "adlib/ZDUtilities.h"
#include "adlib/ZDVideoAdsImplementation.h"
#include "platform/Log.h"
#include "platform/XmlDocument.h"
#include "platform/net/Http.h"
#include "platform/scene/Node.h"

namespace {

// Comma-separated pieces, untrimmed; empty pieces stay.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  // Begins with one empty piece, so an empty text gives one piece, not none, and "a,,b" gives "a",
  // "" and "b". A blank after a comma stays in its piece, so " ZDVideoAds" would match no adapter
  // name.
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == ',') pieces.emplace_back();
    else pieces.back() += c;
  }
  return pieces;
}

// The cast is needed because isspace is undefined for negative values, which a plain char can have
// for bytes above 127.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A signed 32-bit decimal: optional white space, an optional sign, digits, optional white space.
std::optional<int> ParseInt32(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  // The sign is consumed in the same step that tests it, so at most one is accepted: "-12" goes on
  // with "12", while "--12" finds no digit next and is refused.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::size_t digitsStart = at;
  long long value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at++] - '0');
    // Checked after each digit, so the sum can't overflow however long the text is. One more than
    // INT_MAX is let through because 2147483648 is still valid behind a minus sign.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (at == digitsStart) return std::nullopt;
  while (at < text.size() && IsBlank(text[at])) ++at;
  // Anything left after the digits and blanks refuses the whole text, so "12a" and "1.5" are not
  // read as 12 and 1.
  if (at != text.size()) return std::nullopt;
  value = negative ? -value : value;
  // Settles the one value the loop let through: "-2147483648" passes and "2147483648" is refused.
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

CrossPromoAdType PlacementNamed(const std::string& name) {
  // The position in this array is cast to the enum value, so the order has to follow
  // CrossPromoAdType: "BannerTop" is found at 1 and becomes value 1. A name that is not listed
  // falls back to BannerBottom.
  static const char* names[] = {"BannerTopLeft",     "BannerTop",   "BannerTopRight",   "BannerLeft",
                                "BannerCenter",      "BannerRight", "BannerBottomLeft", "BannerBottom",
                                "BannerBottomRight", "Video"};
  for (int i = 0; i < 10; ++i)
    if (name == names[i]) return static_cast<CrossPromoAdType>(i);
  return CrossPromoAdType::BannerBottom;
}

// Applies one answer to the service. Each read of a row that must be there goes through
// Require, which names the row and stops processing when it is missing.
class ConfigurationDocument {
 public:
  ConfigurationDocument(ZDUtilities& service, const XmlDocument& document) : service(service), document(document) {}

  // True when every row was read and the networks may start.
  bool Apply() {
    Read("submissionMode");
    ApplyTestDevices();
    ApplyBannerPriority();
    const std::optional<std::string> rate = Require("interstitialRateGameOver");
    if (!rate) return false;
    const std::optional<int> parsedRate = ParseInt32(*rate);
    if (!parsedRate) return Reject("interstitialRateGameOver '" + *rate + "' is not a 32-bit whole number");
    // Written only after the text has parsed, so a bad row leaves the earlier rate in place.
    // ShowInterstitialAd turns it into seconds by a factor of ten: a rate of 3 asks for 30 seconds
    // between rate-controlled adverts.
    service.INTERSTITIALRATE = *parsedRate;
    // The list goes straight into the service. If a later row stops processing, the timed fallback
    // still starts the networks with this list, since StartAdNetwork fills in only absent ones.
    ApplyPriorities("interstitialPriorityPattern", service.interstitialImplementsPrioritized,
                    "LIVE INTERSTITIAL PRIORITIES ARE ---", "Default Interstitial Template Loaded");
    Read("forcedVideoAdTemplate");
    ApplyPriorities("videoPriorityPattern", service.videoAdImplementsPrioritized, "LIVE VIDEO PRIORITIES ---",
                    "Default Video Ad Template Loaded");
    const std::optional<std::string> showCrossPromo = Require("showCrossPromo");
    if (!showCrossPromo) return false;
    // Any text other than exactly "1" means no cross promotion and ends in success. With "1" the
    // result depends on the promotion rows, so one missing there also holds back the network
    // start.
    return *showCrossPromo != "1" || ApplyCrossPromotion();
  }

 private:
  std::optional<std::string> Read(const std::string& row) const {
    return document.SelectInnerText("/AdNetwork/" + row);
  }

  std::optional<std::string> Require(const std::string& row) {
    std::optional<std::string> text = Read(row);
    if (!text) Reject("the required element " + row + " is missing");
    return text;
  }

  bool Reject(const std::string& problem) {
    Log::Warning("ZDUtilities: the configuration stops here: " + problem);
    return false;
  }

  // Names must match exactly. The result is null for an unknown name and also when the service's
  // node has no such adapter, so callers have to expect null.
  BasicAdNetwork* Adapter(const std::string& token) const {
    if (token == "ZDMediation") return service.node().GetComponent<ZDMediationImplementation>();
    if (token == "ZDVideoAds") return service.node().GetComponent<ZDVideoAdsImplementation>();
    return nullptr;
  }

  void ApplyTestDevices() {
    const std::optional<std::string> text = Read("AdmobTestDevices");
    if (!text) return;
    // Once set, even to a single empty piece, the list counts as present and StartAdNetwork no
    // longer puts in the built-in ids.
    service.ADMOBTESTIDS = SplitAtCommas(*text);
    ZD::Log("ADMOB TEST IDs ---");
    for (const std::string& id : *service.ADMOBTESTIDS) ZD::Log(id);
  }

  void ApplyBannerPriority() {
    const std::optional<std::string> text = Read("bannerPriorityPattern");
    if (!text) return;
    for (const std::string& piece : SplitAtCommas(*text)) {
      // Only the mediation adapter can be chosen for banners. If the row doesn't name it,
      // BANNERNETWORK stays as it was and StartAdNetwork supplies its default.
      if (piece == "ZDMediation") service.BANNERNETWORK = Adapter(piece);
      if (service.BANNERNETWORK) {
        ZD::Log("BANNER PRIORITY ---");
        ZD::Log(service.BANNERNETWORK->Type().name);
      }
    }
  }

  // A list is set only while absent: once the networks started it is fixed.
  void ApplyPriorities(const std::string& row, std::optional<std::vector<Ref<BasicAdNetwork>>>& list,
                       const std::string& liveLine, const std::string& defaultLine) {
    if (list) return;
    const std::optional<std::string> text = Read(row);
    if (!text) {
      BasicAdNetwork* mediation = Adapter("ZDMediation");
      BasicAdNetwork* videoAds = Adapter("ZDVideoAds");
      // Either entry may be null when the node lacks that adapter, so code that walks these lists
      // tests each entry.
      list = {Ref<BasicAdNetwork>(mediation), Ref<BasicAdNetwork>(videoAds)};
      ZD::Log(defaultLine);
      return;
    }
    // Makes the list present before any name is looked up. If no piece names an adapter it stays
    // present but empty, which keeps the defaults out and leaves this kind of advert without a
    // network to ask. "ZDVideoAds,Other" gives a list of one.
    list.emplace();
    for (const std::string& piece : SplitAtCommas(*text))
      if (BasicAdNetwork* network = Adapter(piece)) list->push_back(network);
    ZD::Log(liveLine);
    for (const Ref<BasicAdNetwork>& network : *list)
      if (network) ZD::Log(network->Type().name);
  }

  bool ApplyCrossPromotion() {
    const std::optional<std::string> placement = Require("crossPromoAdType");
    if (!placement) return false;
    // Collected in a local object and stored only after the last row has been read, so a missing
    // row never leaves a half-filled game in the service.
    CrossPromoGame game;
    const std::optional<std::string> name = Require("crossPromoGameName");
    if (!name) return false;
    game.Name = *name;
    const std::optional<std::string> bundle = Require("crossPromoGameBundle");
    if (!bundle) return false;
    game.Bundle = *bundle;
    const std::optional<std::string> appID = Require("crossPromoGameIOSID");
    if (!appID) return false;
    game.appID = *appID;
    const std::optional<std::string> consistent = Require("isConsistent");
    if (!consistent) return false;
    const std::optional<int> parsedConsistent = ParseInt32(*consistent);
    if (!parsedConsistent) return Reject("isConsistent '" + *consistent + "' is not a 32-bit whole number");
    service.local_isConsistent = *parsedConsistent == 1;
    // Stands until the last two rows are read; if one of them is missing, the placement stays
    // BannerBottom whatever the answer named.
    service.fetchedGameCrossPromoAdType = CrossPromoAdType::BannerBottom;
    const std::optional<std::string> image = Require("crossPromoBannerImageName");
    if (!image) return false;
    game.ImageURL = *image;
    const std::optional<std::string> video = Require("promoVideoName");
    if (!video) return false;
    game.videoName = *video;
    service.fetchedGameCrossPromoAdType = PlacementNamed(*placement);
    // Replaces the whole list, so the service holds just the one game from the latest complete
    // answer.
    service.Games = {game};
    service.FetchImages(service.fetchedGameCrossPromoAdType, service.local_isConsistent);
    return true;
  }

  ZDUtilities& service;
  const XmlDocument& document;
};

}  // namespace

// False covers both a text that is not XML and a document that stopped at a row. In the second
// case the rows before the stop remain applied.
bool ZDUtilities::ApplyConfiguration(const std::string& text, const std::string& source) {
  std::string error;
  const std::unique_ptr<XmlDocument> document = XmlDocument::Parse(text, error);
  if (!document) {
    Log::Warning("ZDUtilities: the configuration from " + source + " is not XML (" + error + "); nothing applied");
    return false;
  }
  return ConfigurationDocument(*this, *document).Apply();
}

Sequence ZDUtilities::SelectAdNetwork() {
  if (androidTarget == AndroidTarget::GooglePlay) platform = "Android";
  else if (androidTarget == AndroidTarget::Amazon) platform = "Amazon";
  const std::string url = baseUrl + "ADN/Seladn.php";
  ZD::Log("URL = " + url);
  // The sequence holds the transfer by shared pointer, which keeps it alive over the wait and
  // while its text is being read below.
  const std::shared_ptr<HttpTransfer> transfer =
      Http::PostForm(url, {{"bundle", gameBundle}, {"platform", platform}, {"domain", domain}});
  co_await WaitForTransfer(transfer);
  const std::string& text = transfer->text();
  ZD::Log("Xml Text = " + text);
  // An empty answer changes nothing and leaves the start to the timed fallback.
  if (text.empty()) co_return;
  // An answer that arrives after the fallback is still applied, for instance its interstitial
  // rate, but the priority lists are fixed by then and StartAdNetwork returns at once.
  if (ApplyConfiguration(text, url)) StartAdNetwork("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH");
}

Sequence ZDUtilities::StartAdNetworkAfterDelay() {
  co_await Wait(6.0f);
  if (!ADNETWORKSTARTED) StartAdNetwork("ADNETWORK INITIALIZED FROM TIME EXPIRATION");
}
