#pragma once

#include <cstddef>
#include <functional>

// Work handed to the main loop by other threads: the services' outcomes touch scene objects, which
// only the main loop may do. Each frame runs what was posted before it began, in the order posted.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Called by the frame loop; returns how many pieces of work ran.
  static size_t RunPosted();
  // A test starting over forgets what an earlier one left behind.
  static void DiscardPosted();
};
