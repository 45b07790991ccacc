// The journal of the Probe test double and its tables.
#include "platform/scene/Probe.h"

#include <algorithm>

#include "platform/scene/Reflect.h"

GRILLORY_REGISTER(Probe, Behaviour) {
  type.Field("value", &Probe::value);
  type.Field("target", &Probe::target);
  type.Field("partner", &Probe::partner);
  type.Method("Tick", &Probe::Tick);
  type.Method("Tock", &Probe::Tock);
  type.Method("Take", &Probe::Take);
}

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> Probe::EntriesOf(const std::string& nodeName) {
  std::vector<std::string> entries;
  const std::string prefix = nodeName + ":";
  for (const std::string& entry : Journal())
    if (entry.starts_with(prefix)) entries.push_back(entry.substr(prefix.size()));
  return entries;
}

int Probe::Count(const std::string& entry) {
  return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
}

Sequence Probe::EveryFrame() {
  // Every step reads the behaviour: one resumed after its behaviour is gone would read
  // freed memory, which the sanitised build reports.
  for (;;) {
    Note("Step");
    co_await NextFrame();
  }
}

Sequence Probe::WaitThenNote(float seconds) {
  co_await Wait(seconds);
  Note("Waited");
}

Sequence Probe::StartsAnother() {
  Note("Outer before");
  StartSequence(EveryFrame());
  Note("Outer after");
  co_await NextFrame();
}
