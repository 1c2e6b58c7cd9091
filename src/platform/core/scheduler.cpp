/*
 * Keeps each routine in a record and runs it one step at a time. The two resume passes pick the
 * due records by wait kind, frame and stamp and hand them to Resume. Stopping marks a record and
 * destroys its coroutine, but the record itself leaves the list only in Sweep, after a pass or in
 * StopAll.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/loop.h"

namespace {
// Moves on at every resume pass, so that a pass never resumes what suspended during it.
uint64_t gStamp = 0;
}  // namespace

// The wake time counts only for game-time waits: 0.5 seconds asked for at time 2.0 gives 2.5, and
// the first due pass of a later frame at or past 2.5 resumes it.
void detail::Suspend(RoutineRecord& record, WaitKind kind, float seconds) {
  record.kind = kind;
  record.wakeTime = Time::time() + seconds;
  record.suspendFrame = Time::frameCount();
  record.suspendStamp = gStamp;
}

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(Routine routine, const void* owner) {
  auto record = std::make_unique<RoutineRecord>();
  record->id = nextId_++;
  record->handle = routine.Release();
  record->owner = owner;
  record->handle.promise().record = record.get();
  RoutineRecord& r = *record;
  records_.push_back(std::move(record));
  const RoutineHandle handle{r.id};
  Resume(r);
  return handle;
}

void Scheduler::Resume(RoutineRecord& r) {
  const Ref<Object>& maker = r.handle.promise().maker;
  // A maker that was set and is now gone ends the routine without another step.
  if (maker.assigned() && !maker) {
    Discard(r);
    return;
  }
  r.running = true;
  r.handle.resume();
  r.running = false;
  // Copied out first, because Discard destroys the promise that holds the exception.
  const std::exception_ptr thrown = r.handle.done() ? r.handle.promise().thrown : nullptr;
  if (r.stopped || r.handle.done()) Discard(r);
  if (thrown) std::rethrow_exception(thrown);
}

void Scheduler::Discard(RoutineRecord& r) {
  r.stopped = true;
  // A routine that stops itself is still executing, so it is only marked here; Resume destroys it
  // once the step returns.
  if (r.handle && !r.running) {
    r.handle.destroy();
    r.handle = {};
  }
}

void Scheduler::Stop(RoutineHandle handle) {
  for (auto& r : records_) {
    if (r->id == handle.id) Discard(*r);
  }
}

void Scheduler::StopAllOwnedBy(const void* owner) {
  for (auto& r : records_) {
    if (r->owner == owner) Discard(*r);
  }
}

void Scheduler::StopAll() {
  for (auto& r : records_) Discard(*r);
  Sweep();
}

void Scheduler::Sweep() {
  // A stopped record that still has a handle is in use by Resume and has to stay.
  std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped && !r->handle; });
}

void Scheduler::ResumeDue() {
  const uint64_t frame = Time::frameCount();
  const double now = Time::time();
  ++gStamp;
  // Routines started during the pass land at the end and are not due this frame.
  for (size_t i = 0; i < records_.size(); ++i) {
    // Reached by index, as a resumed routine may start others and make the vector reallocate; the
    // record itself stays put behind its pointer.
    RoutineRecord& r = *records_[i];
    if (r.stopped || r.kind == WaitKind::EndOfFrame || r.suspendFrame >= frame) continue;
    if (r.kind == WaitKind::GameTime && r.wakeTime > now) continue;
    Resume(r);
  }
  Sweep();
}

void Scheduler::ResumeEndOfFrame() {
  const uint64_t stamp = ++gStamp;
  for (size_t i = 0; i < records_.size(); ++i) {
    RoutineRecord& r = *records_[i];
    // A routine that waits for the end of the frame again during this pass carries this pass's
    // stamp and is left for the next.
    if (r.stopped || r.kind != WaitKind::EndOfFrame || r.suspendStamp >= stamp) continue;
    Resume(r);
  }
  Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

size_t Scheduler::count() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->stopped; }));
}

size_t Scheduler::CountOwnedBy(const void* owner) const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                           [&](const auto& r) { return r->owner == owner && !r->stopped; }));
}
