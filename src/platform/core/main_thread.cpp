#include "platform/core/main_thread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Posted {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
};

Posted& Queue() {
  static Posted queue;
  return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  Posted& q = Queue();
  const std::lock_guard lock(q.mutex);
  q.work.push_back(std::move(work));
}

size_t MainThread::RunPosted() {
  std::vector<std::function<void()>> ready;
  {
    Posted& q = Queue();
    const std::lock_guard lock(q.mutex);
    ready.swap(q.work);
  }
  // Work posted while these run waits for the next frame, so a handler that posts again cannot stall one.
  for (auto& work : ready) work();
  return ready.size();
}

void MainThread::DiscardPosted() {
  Posted& q = Queue();
  const std::lock_guard lock(q.mutex);
  q.work.clear();
}
