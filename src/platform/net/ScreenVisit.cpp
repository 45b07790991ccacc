// The visit count of the screen in front.
#include "platform/net/ScreenVisit.h"

namespace {
long& Count() {
  static long count = 0;
  return count;
}
}  // namespace

void ScreenVisit::Begin() { ++Count(); }

long ScreenVisit::Current() { return Count(); }
