// Runs the timed sequences and delayed calls of one scene on the main thread.
//
// Sequences belong to a behaviour and end when its node is deactivated or destroyed;
// delayed calls name a method of the behaviour's method table and end with the
// behaviour's destruction or cancellation. Both count scaled game-clock seconds.
// A delayed call finds its method when it is scheduled; the name stays for cancelling.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/time/Sequence.h"

class Behaviour;
struct MethodInfo;

class Scheduler {
 public:
  // Runs the first step at once (or, when asked from inside a running sequence, right after
  // that sequence's current step), then one step per wake-up.
  SequenceId Start(Behaviour& owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAll(const Behaviour& owner);
  int RunningCount(const Behaviour& owner) const;

  void Invoke(Behaviour& owner, const std::string& method, float delay, float period = -1);
  void CancelInvoke(const Behaviour& owner, const std::string& method);
  void CancelAllInvokes(const Behaviour& owner);
  bool IsInvoking(const Behaviour& owner, const std::string& method) const;

  // One frame's due steps and calls, after the clock advanced.
  void Tick();

  std::size_t PendingCount() const { return sequences.size() + calls.size(); }

 private:
  struct SequenceEntry {
    SequenceId id;
    const Behaviour* owner;
    Ref<Behaviour> ownerRef;
    Sequence sequence;
    SequenceWait::Kind kind;
    double until;
    long frame;  // the frame of the last step: a wake-up never comes in the same frame
    bool stopped;
  };
  struct CallEntry {
    const Behaviour* owner;
    Ref<Behaviour> ownerRef;
    std::string method;
    const MethodInfo* info;  // the method table's entry, which lives as long as the program
    double due;
    float period;
    bool cancelled;
  };

  void StepEntry(std::size_t index);
  void RunDeferredStarts();
  bool IsDue(const SequenceEntry& entry, long frame) const;
  void RunCall(std::size_t index);
  void Compact();

  std::vector<SequenceEntry> sequences;
  std::vector<CallEntry> calls;
  std::vector<std::size_t> deferredStarts;
  SequenceId nextId = 1;
  int stepping = 0;
  bool needsCompaction = false;
};
