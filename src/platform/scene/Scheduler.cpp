// Sequence wake-ups and delayed calls, checked once per frame in creation order.
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Time.h"

namespace {
// A repeating call whose period is shorter than a frame runs several times in that frame,
// so it keeps its pace at any frame rate; the cap bounds the catch-up after a stall.
constexpr int kMaximumCallsPerFrame = 8;
// Clock sums of float deltas and call times drift apart by far less than this.
constexpr double kSameMoment = 1e-4;

// Marks a stretch of code during which starting a sequence must not resume it directly.
struct SteppingScope {
  int& depth;
  explicit SteppingScope(int& d) : depth(d) { ++depth; }
  ~SteppingScope() { --depth; }
};
}  // namespace

SequenceId Scheduler::Start(Behaviour& owner, Sequence sequence) {
  if (!sequence.Valid()) return 0;
  const SequenceId id = nextId++;
  sequences.push_back({id, &owner, Ref<Behaviour>(&owner), std::move(sequence), SequenceWait::Kind::NextFrame, 0,
                       Time::frameCount(), false});
  const std::size_t index = sequences.size() - 1;
  if (stepping > 0) {
    deferredStarts.push_back(index);
  } else {
    StepEntry(index);
    RunDeferredStarts();
  }
  return id;
}

void Scheduler::StepEntry(std::size_t index) {
  {
    SteppingScope scope(stepping);
    sequences[index].sequence.Step();
  }
  SequenceEntry& entry = sequences[index];
  if (entry.sequence.Done()) {
    entry.stopped = true;
    needsCompaction = true;
    return;
  }
  const SequenceWait& wait = entry.sequence.Waiting();
  entry.kind = wait.kind;
  entry.until = wait.until;
  entry.frame = Time::frameCount();
}

void Scheduler::RunDeferredStarts() {
  while (!deferredStarts.empty()) {
    const std::size_t index = deferredStarts.front();
    deferredStarts.erase(deferredStarts.begin());
    if (!sequences[index].stopped && sequences[index].ownerRef) StepEntry(index);
  }
}

bool Scheduler::IsDue(const SequenceEntry& entry, long frame) const {
  if (entry.frame >= frame) return false;
  switch (entry.kind) {
    case SequenceWait::Kind::NextFrame: return true;
    case SequenceWait::Kind::Seconds: return Time::time() >= entry.until;
    // The condition may capture its owner: it is asked only while the owner lives.
    case SequenceWait::Kind::Condition: return entry.ownerRef && entry.sequence.Waiting().condition();
  }
  return true;
}

void Scheduler::Tick() {
  const long frame = Time::frameCount();
  const std::size_t sequenceCount = sequences.size();
  for (std::size_t i = 0; i < sequenceCount; ++i) {
    if (sequences[i].stopped || !IsDue(sequences[i], frame)) continue;
    if (!sequences[i].ownerRef) {
      sequences[i].stopped = true;
      needsCompaction = true;
      continue;
    }
    StepEntry(i);
    RunDeferredStarts();
  }
  const std::size_t callCount = calls.size();
  const double now = Time::time();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls[i].cancelled || now < calls[i].due) continue;
    RunCall(i);
    // Catch up only on calls that fell strictly behind, not on one due at this very moment.
    for (int run = 1; run < kMaximumCallsPerFrame && !calls[i].cancelled && now > calls[i].due + kSameMoment; ++run)
      RunCall(i);
  }
  Compact();
}

void Scheduler::RunCall(std::size_t index) {
  Behaviour* owner = calls[index].ownerRef.Get();
  if (!owner) {
    calls[index].cancelled = true;
    needsCompaction = true;
    return;
  }
  // The call may schedule others and move the list: take the method first.
  const MethodInfo* info = calls[index].info;
  if (calls[index].period > 0) calls[index].due += calls[index].period;
  else calls[index].cancelled = needsCompaction = true;
  info->call(*owner, nullptr);
}

void Scheduler::Compact() {
  if (stepping > 0 || !needsCompaction) return;
  needsCompaction = false;
  std::erase_if(sequences, [](const SequenceEntry& entry) { return entry.stopped || !entry.ownerRef; });
  std::erase_if(calls, [](const CallEntry& entry) { return entry.cancelled || !entry.ownerRef; });
}

void Scheduler::Stop(SequenceId id) {
  for (SequenceEntry& entry : sequences)
    if (entry.id == id) entry.stopped = needsCompaction = true;
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (SequenceEntry& entry : sequences)
    if (entry.owner == &owner) entry.stopped = needsCompaction = true;
}

int Scheduler::RunningCount(const Behaviour& owner) const {
  return static_cast<int>(std::count_if(sequences.begin(), sequences.end(), [&](const SequenceEntry& entry) {
    return entry.owner == &owner && !entry.stopped && entry.ownerRef;
  }));
}

void Scheduler::Invoke(Behaviour& owner, const std::string& method, float delay, float period) {
  const MethodInfo* info = owner.Type().FindMethod(method);
  if (!info) {
    Log::Error("Trying to Invoke method: " + owner.Type().name + "." + method + " couldn't be called.");
    return;
  }
  calls.push_back({&owner, Ref<Behaviour>(&owner), method, info, Time::time() + delay, period, false});
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string& method) {
  for (CallEntry& call : calls)
    if (call.owner == &owner && call.method == method) call.cancelled = needsCompaction = true;
}

void Scheduler::CancelAllInvokes(const Behaviour& owner) {
  for (CallEntry& call : calls)
    if (call.owner == &owner) call.cancelled = needsCompaction = true;
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string& method) const {
  return std::any_of(calls.begin(), calls.end(), [&](const CallEntry& call) {
    return call.owner == &owner && call.method == method && !call.cancelled && call.ownerRef;
  });
}
