// Tests of the headless sound record: a ring of the recent events that counts what it let go.
#include "platform/audio/AudioRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
AudioEvent Played(const std::string& clip, long frame) {
  AudioEvent event;
  event.kind = AudioEvent::OneShot;
  event.clip = clip;
  event.frame = frame;
  return event;
}
}  // namespace

TEST(AudioRecorder, KeepsTheLatestEventsInOrderAndCountsTheDroppedOnes) {
  AudioRecorder recorder(3);
  for (long frame = 1; frame <= 5; ++frame) recorder.Heard(Played(frame % 2 ? "coin" : "click", frame));
  ASSERT_EQ(recorder.Events().size(), 3u);
  EXPECT_EQ(recorder.Events().front().frame, 3);
  EXPECT_EQ(recorder.Events().back().frame, 5);
  EXPECT_EQ(recorder.Dropped(), 2);
  EXPECT_EQ(recorder.CountPlays("coin"), 2) << "frames 3 and 5; frame 1 is gone";
  recorder.Clear();
  EXPECT_TRUE(recorder.Events().empty());
  EXPECT_EQ(recorder.Dropped(), 0);
}
