// The video-ad network's SDK as the game sees it: after initialisation it loads its
// placements by itself and is asked, by placement name, whether an advert can be shown now.
// A show's outcome, when asked for, comes later on the main thread (AdSdks::DeliverDue).
// On the desktop the studio's house-ad network stands behind this port.
#pragma once

#include <functional>
#include <map>
#include <string>

enum class ShowResult { Failed, Skipped, Finished };

// A named record of key-value pairs, given to the SDK before initialisation.
struct VideoAdMetaData {
  std::string category;
  std::map<std::string, std::string> values;
  void Set(const std::string& key, const std::string& value) { values[key] = value; }
};

struct VideoAdShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoAdSdk {
 public:
  virtual ~VideoAdSdk() = default;

  // The SDK installed for this run; one with nothing ever ready until one is installed.
  static VideoAdSdk& Current();
  static void Install(VideoAdSdk* sdk);

  virtual void SetMetaData(const VideoAdMetaData& metaData) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual void Show(const std::string& placement, const VideoAdShowOptions& options) = 0;
};
