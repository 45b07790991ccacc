// The scaled-time wait reads the clock at the moment it suspends.
#include "platform/time/Sequence.h"

#include "platform/time/Time.h"

void Wait::await_suspend(Sequence::Handle h) const {
  h.promise().wait = {SequenceWait::Kind::Seconds, Time::time() + seconds, {}};
}
