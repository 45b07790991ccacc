// The ring of recent events and queries over it.
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

// Keeps the latest events by letting the oldest go once `capacity` are held, so plays are counted
// among the kept events only.
void AudioRecorder::Heard(const AudioEvent& event) {
  // Checked first because a ring of capacity 0 is full while empty, and pop_front on an empty
  // deque is undefined.
  if (capacity == 0) {
    ++dropped;
    return;
  }
  if (events.size() == capacity) {
    events.pop_front();
    ++dropped;
  }
  events.push_back(event);
}

int AudioRecorder::CountPlays(const std::string& clip) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&clip](const AudioEvent& event) {
    return event.kind != AudioEvent::Stop && event.clip == clip;
  }));
}
