// Queries over the recorded events.
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

int AudioRecorder::CountPlays(const std::string& clip) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&clip](const AudioEvent& event) {
    return event.kind != AudioEvent::Stop && event.clip == clip;
  }));
}
