// A scene as JSON, for tests and bug reports: every node of the live tree keyed by its path,
// with what the player would see of it and what a tap on it would call.
//
//   {
//     "frame": 42, "time": 0.7, "screen": [720, 1280], "audioPaused": false,   // the listener pause
//     "nodes": {
//       "Canvas/Play": {
//         "active": true,                       // active in the hierarchy
//         "position": [x, y], "scale": [x, y], "rotation": degrees,   // world / local / local z
//         "components": ["SpriteWidget", "ButtonWidget", "BoxCollider"],
//         "rect": [xMin, yMin, xMax, yMax],      // the widget's, reference units, y up
//         "alpha": 1, "depth": 3,
//         "text": "...",  "texture": "5",  "sprite": "button_play",
//         "tweens": {"TweenScale": {"playing": true, "factor": 0.25}},
//         "collider": {"enabled": true, "rect": [...],
//                      "clicks": [{"type": "DemoController", "method": "PlayClicked", "target": "Demo"}]}
//       }, ...
//     },
//     "sounds": [...],                           // see Sounds(); in headless runs
//     "soundsDropped": 0                         // older sounds no longer kept
//   }
//
// Keys appear only where they apply. A path shared by several siblings gets "[2]", "[3]"...
// on the later ones. Numbers are rounded to 1/1000, so dumps compare as text.
#pragma once

#include <nlohmann/json.hpp>

class AudioRecorder;
class Scene;

class SceneDump {
 public:
  static nlohmann::ordered_json Make(Scene& scene);
  // The recent sounds the recorder keeps: [{"frame": 12, "time": 0.2, "kind": "oneShot",
  // "source": "SoundManager", "clip": "button_click", "volume": 0.7}, ...], the volume as
  // heard (0 when muted); a dump lists it as "sounds".
  static nlohmann::ordered_json Sounds(const AudioRecorder& heard);
};
