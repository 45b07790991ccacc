// The wanted pictures and their decoding, on the decoding thread or in steps of a few rows.
#include "platform/resources/PicturePrefetch.h"

#include "platform/time/Time.h"

namespace {

// Rows decoded between two looks at the clock: a 720-pixel row takes a few microseconds.
constexpr int rowsPerStep = 16;

// What the first step of a picture may take: its file is read and all its memory is touched
// once, about a millisecond for a 720 x 1280 picture; a generous 2 GB a second.
PicturePrefetch::Clock::duration FirstStep(const Texture2D& picture) {
  const double bytes = double(picture.width()) * double(picture.height()) * 4;
  return std::chrono::duration_cast<PicturePrefetch::Clock::duration>(std::chrono::duration<double>(bytes / 2e9));
}

std::vector<std::shared_ptr<Texture2D>>& Wanted() {
  static std::vector<std::shared_ptr<Texture2D>> wanted;
  return wanted;
}

// The first wanted picture not yet decoded: the ones before it are done.
std::size_t& NextToDecode() {
  static std::size_t next = 0;
  return next;
}

// The pictures wanted before the last Want and not by it, while they hold a drawing copy.
std::vector<std::shared_ptr<Texture2D>>& LeftBehind() {
  static std::vector<std::shared_ptr<Texture2D>> left;
  return left;
}

// Time::frameCount() at the last Want.
long& WantedAt() {
  static long frame = 0;
  return frame;
}

// True while decoding ahead waits for the pictures left behind to go.
bool Waiting() {
  std::erase_if(LeftBehind(), [](const std::shared_ptr<Texture2D>& picture) { return !picture->IsLeftBehind(); });
  return !LeftBehind().empty() && Time::frameCount() - WantedAt() < PicturePrefetch::kMostWaitFrames;
}

// Every wanted picture queued on the decoding thread, and those it has finished taken over.
void HandToTheThread() {
  std::vector<std::shared_ptr<Texture2D>>& wanted = Wanted();
  std::size_t& next = NextToDecode();
  for (std::size_t i = next; i < wanted.size(); ++i)
    if (wanted[i]->DecodeAside() && i == next) ++next;
}

}  // namespace

void PicturePrefetch::Want(std::vector<std::shared_ptr<Texture2D>> pictures) {
  std::erase(pictures, nullptr);
  for (const std::shared_ptr<Texture2D>& picture : Wanted()) picture->KeepDecoded(false);
  for (const std::shared_ptr<Texture2D>& picture : pictures) picture->KeepDecoded(true);
  for (const std::shared_ptr<Texture2D>& picture : Wanted())
    if (picture->IsLeftBehind()) LeftBehind().push_back(picture);
  Wanted() = std::move(pictures);
  NextToDecode() = 0;
  WantedAt() = Time::frameCount();
}

void PicturePrefetch::Work(Clock::time_point until) {
  if (Waiting()) return;
  if (PictureDecodeThread::Running()) return HandToTheThread();
  std::vector<std::shared_ptr<Texture2D>>& wanted = Wanted();
  std::size_t& next = NextToDecode();
  // One step at least, so that frames slower than the time given still make progress; a
  // picture's first step only when the frame has time for it, so no step runs far past `until`.
  for (bool first = true; next < wanted.size(); first = false) {
    Texture2D& picture = *wanted[next];
    const Clock::time_point now = Clock::now();
    if (!first &&
        (now >= until || (!picture.IsDecoded() && !picture.IsDecoding() && now + FirstStep(picture) >= until)))
      return;
    if (picture.DecodeAhead(rowsPerStep)) ++next;
  }
}

// With the decoding thread, the thread takes the pictures from the front and this one from the back.
void PicturePrefetch::Finish() {
  std::vector<std::shared_ptr<Texture2D>>& wanted = Wanted();
  std::size_t& next = NextToDecode();
  if (PictureDecodeThread::Running())
    for (std::size_t i = next; i < wanted.size(); ++i) wanted[i]->DecodeAside();
  for (std::size_t i = wanted.size(); i > next; --i) wanted[i - 1]->DecodeAhead(wanted[i - 1]->height());
  next = wanted.size();
}

bool PicturePrefetch::Done() { return NextToDecode() >= Wanted().size(); }

void PicturePrefetch::Clear() {
  Want({});
  LeftBehind().clear();
}
