#pragma once

#include "platform/core/backend.h"

// No window: frames run, nothing is drawn, and input comes only from what is queued.
class HeadlessBackend : public Backend {
 public:
  void PumpEvents() override {}
  void Draw(Scene&) override {}
  bool quitRequested() const override { return false; }
};
