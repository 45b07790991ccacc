// The behaviour of the demonstration scene (assets/scenes/demo.json), which shows the UI
// toolkit at work: the play button counts taps into a label and bounces it with a scale
// tween and a fading toast, the burst button throws confetti, the sound button swaps its
// own icon, a tap on a shelf picture names it and squashes it, the star opens a store
// address, and the back key ends the program.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

class DemoController : public Behaviour {
  GRILLORY_BEHAVIOUR(DemoController)

 public:
  Ref<Label> counterLb;
  Ref<TweenScale> counterTween;
  Ref<TweenAlpha> toastTween;
  Ref<Label> pickedLb;
  Ref<ParticleBurst> burst;
  Ref<Node> burstButton;
  std::string storeUrl = "market://details?id=com.grillory.demo";

  void PlayClicked();
  void BurstClicked();
  // The sound button passes itself: its icon flips between "button_sound" and "button_mute".
  void SoundClicked(Node* button);
  // Each shelf picture passes itself; its node name is the item number.
  void ItemClicked(Node* item);
  void RateClicked();

  void Update() override;

  int taps() const { return tapCount; }

 private:
  int tapCount = 0;
  bool muted = false;
};
