// The renderer's shortcuts (scaled textures resampled once and reused, the clear skipped under
// an opaque background) against the long way, on the shipped game's screens at four phone
// sizes: every compared frame must be the same to the last byte, while the round plays on
// with tweens, bursts and a sliding tray.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "app/Application.h"
#include "app/DataDirectory.h"
#include "scenarios/Scenario.h"
#include "game/audio/SoundManager.h"
#include "game/play/Gameplay_Burger.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIRenderer.h"

namespace {

// Few frames a second: the screens move in bigger steps, and the large sizes stay quick to draw.
constexpr int fps = 5;

struct Size {
  int width, height;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class ResampledFrames : public ::testing::TestWithParam<Size> {
 protected:
  ResampledFrames() {
    Singleton<GameManager>::ResetForTests();
    Singleton<SoundManager>::ResetForTests();
    GameNavigationController::SetInstance(nullptr);
  }

  // Draws the scene as it stands with both renderers; false (with a failure) when they differ.
  bool SameFrame(const std::string& where) {
    Camera::RenderAll(application.scene());
    shortcut.Render(application.scene(), Screen::FrameBuffer());
    const Image fast = Screen::FrameBuffer();
    Camera::RenderAll(application.scene());
    reference.Render(application.scene(), Screen::FrameBuffer());
    const Image& slow = Screen::FrameBuffer();
    ++compared;
    for (int y = 0; y < slow.Height(); ++y)
      if (std::memcmp(fast.Row(y), slow.Row(y), size_t(slow.Width()) * 4) != 0) {
        int x = 0;
        while (fast.Row(y)[x] == slow.Row(y)[x]) ++x;
        ADD_FAILURE() << where << ": pixel (" << x << ", " << y << ") is " << std::hex << fast.Row(y)[x]
                      << " with the shortcuts and " << slow.Row(y)[x] << " without";
        return false;
      }
    return true;
  }

  // Plays `seconds`, comparing every `every`-th frame; `each` runs before every frame.
  template <typename EachFrame>
  void Play(const std::string& where, float seconds, int every, EachFrame each) {
    const int frames = int(seconds * fps + 0.5f);
    for (int i = 1; i <= frames; ++i) {
      each(i);
      application.Frame();
      if (i % every == 0 && !SameFrame(where + " frame " + std::to_string(i))) return;
    }
  }
  void Play(const std::string& where, float seconds, int every) {
    Play(where, seconds, every, [](int) {});
  }

  // The button of the next item the order on the card asks for.
  Node* NextButton() {
    const Gameplay_Burger* timer = application.scene().FindObjectOfType<Gameplay_Burger>();
    if (!timer) return nullptr;
    int item = 0;
    if (!timer->itemsInOption.empty()) item = timer->itemsInOption.front();
    else if (!timer->adonsInOption.empty()) item = timer->adonsInOption.front();
    return item ? application.scene().FindPath("UIRoot/Camera/TimerMode/Buttons/" + std::to_string(item)) : nullptr;
  }

  TempDirectory data;
  LogCapture log;
  HeadlessBackend backend{{GetParam().width, GetParam().height}, fps};
  Application application{backend};
  UIRenderer shortcut;
  UIRenderer reference{false};
  int compared = 0;
};

TEST_P(ResampledFrames, EveryScreenMatchesTheLongWayToTheByte) {
  StartAsLaterRun(application, data.Path());
  if (HasFatalFailure()) return;
  PlayerPrefs::SetInt("TimerModeTarget", 1000000);  // the round goes on while it is watched
  PlayerPrefs::SetInt("TimerModeTimer", 1000);
  Play("main menu", 0.6f, 1);
  GameNavigationController::Instance()->PushPanel(GameState::ModeSelection);
  Play("mode selection", 0.6f, 1);
  GameNavigationController::Instance()->PushPanel(GameState::TimerMode);
  Play("ready count", 5.0f, 5);
  Play("Timer round", 4.0f, 1, [&](int frame) {
    if (frame % 2 == 0)
      if (Node* button = NextButton()) button->GetComponent<BoxCollider>()->Click();
  });
  GameNavigationController::Instance()->PushPanel(GameState::ScoreBoard);
  Play("score board", 1.0f, 1);
  GameNavigationController::Instance()->PushPanel(GameState::CalenderScene);
  Play("career calendar", 0.6f, 1);
  GameNavigationController::Instance()->PushPanel(GameState::MakerMode);
  Play("Maker mode", 0.6f, 1);
  EXPECT_GE(compared, 40);
  // Static pictures were made once and served again: the shortcut was really taken.
  EXPECT_GT(shortcut.Resampled().Count(), 0u);
  EXPECT_GT(shortcut.Resampled().Bytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ResampledFrames,
                         ::testing::Values(Size{540, 960}, Size{720, 1280}, Size{1080, 1920}, Size{1440, 2560}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
