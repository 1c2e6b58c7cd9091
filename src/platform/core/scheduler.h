#pragma once

#include <memory>
#include <vector>

#include "platform/core/routine.h"

// Owns the running routines of one scene and resumes them at the frame's two resume points.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine's first step at once, then keeps it until it ends or is stopped.
  RoutineHandle Start(Routine routine, const void* owner);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const void* owner);
  void StopAll();

  // After the per-frame steps: routines whose game-time wait is over or that wait for a frame.
  void ResumeDue();
  // At the end of the frame, after drawing.
  void ResumeEndOfFrame();

  bool IsRunning(RoutineHandle handle) const;
  size_t count() const;
  size_t CountOwnedBy(const void* owner) const;

 private:
  void Resume(RoutineRecord& record);
  void Discard(RoutineRecord& record);
  void Sweep();

  std::vector<std::unique_ptr<RoutineRecord>> records_;
  uint64_t nextId_ = 1;
};
