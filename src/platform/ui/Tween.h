// The base of the tweens: moves a value from `from` to `to` over `duration` seconds of
// game time after `delay`, shaped by `ease`, and repeats by `style`:
//
//   style     forward reaches to        reverse reaches from
//   Once      stops there, finished     stops there, finished
//   Loop      jumps back to from        jumps back to to
//   PingPong  turns round               turns round
//
// A tween runs only while enabled and active; playing enables it and a finished Once
// tween disables itself, then calls `onFinishedAction` and the `onFinished` bindings.
// NOTE: "the beginning" is always `from` (progress 0), whichever way the tween last ran.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/ui/Easing.h"
#include "platform/ui/EventBinding.h"

enum class TweenStyle { Once, Loop, PingPong };

class Tween : public Behaviour {
  GRILLORY_BEHAVIOUR(Tween)

 public:
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  std::vector<EventBinding> onFinished;
  std::function<void()> onFinishedAction;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Runs from the current progress towards `to` (forward) or `from`, after the delay.
  void Play(bool forward);
  // Back to progress 0 and its value, with the delay to wait again.
  void ResetToBeginning();
  // Shows the value at progress `factor` (0 = from, 1 = to).
  void Sample(float factor);
  // Back to the beginning, then forward: a pop, a slide or a flash played again.
  void Restart() {
    ResetToBeginning();
    PlayForward();
  }
  // Restarts the tween of type T on `node`, when there is one.
  template <class T>
  static void RestartOn(Node* node) {
    if (T* tween = node ? node->GetComponent<T>() : nullptr) tween->Restart();
  }

  float factor() const { return progress; }
  bool isForward() const { return direction > 0; }

  void OnEnable() override { delayLeft = delay; }
  void Animate() override;

 protected:
  // Writes the value at eased progress `t` (may leave [0, 1] for Back).
  virtual void Apply(float t) = 0;

  // The tween of type T on `node` (added when missing) set to run once from the current
  // value to `target` over `seconds`.
  template <class T, class V>
  static T* Begin(Node& node, float seconds, V current, V target) {
    T* tween = node.GetComponent<T>();
    if (!tween) tween = node.AddComponent<T>();
    tween->from = current;
    tween->to = target;
    tween->duration = seconds;
    tween->delay = 0;
    tween->style = TweenStyle::Once;
    tween->Restart();
    return tween;
  }

 private:
  // Moves the progress by `step`; true when a Once tween reached its end.
  bool Advance(float step);
  void Finish();

  float progress = 0;
  float direction = 1;
  float delayLeft = 0;
};
