// One thread, one lock: a queue of jobs, taken from the front, and a heap of pictures to let go,
// which go first, so that the memory of a screen left behind is back before the next is decoded.
#include "platform/resources/PictureDecodeThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/render/PictureRows.h"

namespace {

using Job = PictureDecodeThread::Job;

// Rows decoded between two premultiplying passes, which then find them still in the cache.
constexpr int rowsPerPass = 32;

struct Worker {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Job>> queue;
  std::vector<Image> toLetGo;
  std::thread thread;
  bool stopping = false;

  // Lets the thread end once it has finished its job, and forgets the rest.
  void End() {
    if (!thread.joinable()) return;
    {
      std::lock_guard held(lock);
      stopping = true;
    }
    changed.notify_all();
    thread.join();
    std::lock_guard held(lock);
    stopping = false;
    queue.clear();
    toLetGo.clear();
  }
  // A run that ends without Stop still ends the thread before the rest goes.
  ~Worker() { End(); }
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

class PictureDecodeLoop {
 public:
  // The thread's life: pictures to let go first, then the next job still wanted.
  static void Run() {
    Worker& worker = TheWorker();
    std::unique_lock held(worker.lock);
    for (;;) {
      worker.changed.wait(held, [&] { return worker.stopping || !worker.queue.empty() || !worker.toLetGo.empty(); });
      if (!worker.toLetGo.empty()) {
        std::vector<Image> going = std::exchange(worker.toLetGo, {});
        held.unlock();
        going.clear();
        held.lock();
        continue;
      }
      if (worker.stopping) return;
      std::shared_ptr<Job> job = std::move(worker.queue.front());
      worker.queue.pop_front();
      if (job->state != Job::State::Queued) continue;
      job->state = Job::State::Decoding;
      held.unlock();
      Image decoded = job->DecodeHere();
      held.lock();
      job->decoded = std::move(decoded);
      job->state = Job::State::Finished;
      worker.changed.notify_all();
      // A job nobody holds any more lets its picture go here, outside the lock.
      held.unlock();
      job.reset();
      held.lock();
    }
  }
};

void PictureDecodeThread::Start() {
  Worker& worker = TheWorker();
  if (!worker.thread.joinable()) worker.thread = std::thread(&PictureDecodeLoop::Run);
}

void PictureDecodeThread::Stop() { TheWorker().End(); }

bool PictureDecodeThread::Running() { return TheWorker().thread.joinable(); }

std::shared_ptr<Job> PictureDecodeThread::Decode(std::filesystem::path file, int width, int height) {
  auto job = std::make_shared<Job>(std::move(file), width, height);
  if (!Running()) return job;
  Worker& worker = TheWorker();
  {
    std::lock_guard held(worker.lock);
    worker.queue.push_back(job);
  }
  worker.changed.notify_all();
  return job;
}

void PictureDecodeThread::LetGo(Image picture) {
  if (picture.Empty() || !Running()) return;
  Worker& worker = TheWorker();
  {
    std::lock_guard held(worker.lock);
    worker.toLetGo.push_back(std::move(picture));
  }
  worker.changed.notify_all();
}

bool Job::Finished() const {
  std::lock_guard held(TheWorker().lock);
  return state == State::Finished;
}

Image Job::Take() {
  Worker& worker = TheWorker();
  std::unique_lock held(worker.lock);
  if (state == State::Queued) {
    state = State::Over;
    held.unlock();
    return DecodeHere();
  }
  worker.changed.wait(held, [&] { return state != State::Decoding; });
  state = State::Over;
  return std::move(decoded);
}

void Job::Cancel() {
  Worker& worker = TheWorker();
  {
    std::lock_guard held(worker.lock);
    if (state == State::Finished) worker.toLetGo.push_back(std::move(decoded));
    if (state != State::Decoding) state = State::Over;
  }
  worker.changed.notify_all();
}

// The same bytes as decoding the rows a few at a time on the frame, premultiplied as they come.
Image Job::DecodeHere() const {
  std::string error;  // the caller decodes a broken file again, whole, which says what is wrong
  const std::unique_ptr<PictureRows> rows = PictureRows::Open(file.string(), error);
  if (!rows || rows->Width() != width || rows->Height() != height) return {};
  Image picture(width, height);
  while (!rows->Done())
    if (!rows->DecodePremultipliedRows(picture, rowsPerPass, error)) return {};
  picture.MarkPremultiplied();
  return picture;
}
