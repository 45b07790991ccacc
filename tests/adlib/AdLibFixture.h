// A fresh run for the ad library's tests (TestRun: a real preference store in a temporary
// directory installed), a new scene (clock at 0), and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CurrentScene.h"
#include "TempDirectory.h"
#include "TestRun.h"
#include "adlib/ZDUtilities.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/AdSdks.h"
#include "platform/backend/housead/HouseAdNetwork.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/render/Image.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

class AdLibFixture : public ::testing::Test {
 protected:
  // The texts of the information lines written since the last Clear.
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> texts;
    for (const LogCapture::Line& line : log.Lines())
      if (line.level == LogLevel::Info) texts.push_back(line.text);
    return texts;
  }

  // Adds the library service to `node` (created inactive, so that the settings are in place
  // when it wakes), with a consent pop-up child "ConsentPopUp" and whatever `configure`
  // sets, then activates the node.
  template <class Configure>
  ZDUtilities& AddService(Node& node, Configure configure) {
    node.SetActive(false);
    Node* popUp = node.FindChild("ConsentPopUp");
    if (!popUp) popUp = scene.CreateNode("ConsentPopUp", &node);
    popUp->SetActive(false);
    ZDUtilities& service = *node.AddComponent<ZDUtilities>();
    service.consentPopUpPortrait = popUp;
    configure(service);
    node.SetActive(true);
    return service;
  }
  ZDUtilities& AddService(Node& node) {
    return AddService(node, [](ZDUtilities&) {});
  }

  // The bytes of a PNG picture of one colour, as the studio server serves a creative.
  static std::string PngBytes(int width, int height) {
    TempDirectory folder;
    const std::string file = (folder.Path() / "picture.png").string();
    std::string error;
    EXPECT_TRUE(Image(width, height, {200, 40, 40, 255}).SavePng(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Steps whole frames of 1/16 s, which add up exactly, until the real clock reaches
  // `seconds`; the game clock is the same while nothing froze the game (an advert does).
  void AdvanceTo(double seconds) {
    while (Time::unscaledTime() < seconds) Step(0.0625f);
  }
  // One frame with the ad SDKs' events handed over after the clock, as the game's frame does.
  void Step(float delta) { scene.Frame(delta, AdSdks::DeliverDue); }

  // The house-ad network behind both ad SDK ports and the frame's hand-over while it lives,
  // as the game installs it; the run's stand-in (no adverts) goes back in its place after.
  struct InstalledAdNetwork {
    InstalledAdNetwork(HouseAdNetwork& network, NoAdSdks& after) : after(after) {
      MediationSdk::Install(&network);
      VideoAdSdk::Install(&network);
      AdSdks::Install(&network);
    }
    ~InstalledAdNetwork() { after.InstallAll(); }
    NoAdSdks& after;
    InstalledAdNetwork(const InstalledAdNetwork&) = delete;
    InstalledAdNetwork& operator=(const InstalledAdNetwork&) = delete;
  };

  TestRun run;
  TempDirectory& directory = run.directory;
  SqlitePreferenceStore& store = run.store;
  LogCapture log;
  Scene scene;
  CurrentScene installedScene{scene};
};
