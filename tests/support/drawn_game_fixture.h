#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/loop.h"
#include "platform/core/scenes.h"
#include "platform/os/paths.h"
#include "platform/sdl/sdl_backend.h"
#include "support/game_fixture.h"

// The real game drawn off screen, small, by the window backend.
class DrawnGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Paths::SetAssetsDir(SUMFALL_BUILT_ASSETS_DIR);  // with the fonts, which the build copies in
    OpenBackend();
  }
  void TearDown() override {
    SceneManager::Close();
    backend.reset();
    GameTest::TearDown();
  }
  // A backend made afresh, as every test's first one is.
  void OpenBackend() {
    SdlOptions options;
    options.offscreen = true;
    options.width = 270;
    options.height = 480;
    options.vsync = false;
    options.capFrameRate = false;
    options.audio = false;
    std::string error;
    backend = SdlBackend::Create(options, error);
    ASSERT_NE(backend, nullptr) << error;
  }
  // How many of the next frames were drawn.
  int Drawn(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      FrameLoop::RunFrame(kFrame, backend.get());
      if (backend->lastFrameStats().presented) ++drawn;
    }
    return drawn;
  }
  std::unique_ptr<SdlBackend> backend;
};
