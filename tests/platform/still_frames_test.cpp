#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/loop.h"
#include "platform/paths.h"
#include "platform/scenes.h"
#include "platform/sdl/sdl_backend.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

// The real game drawn off screen: a screen on which nothing moves is not drawn again, and the
// next input is.
class StillFramesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Paths::SetAssetsDir(SUMFALL_BUILT_ASSETS_DIR);  // with the fonts, which the build copies in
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
  void TearDown() override {
    SceneManager::Close();
    backend.reset();
    GameTest::TearDown();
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

TEST_F(StillFramesTest, APausedGameIsDrawnOnceUntilTheNextTouch) {
  OpenGame();
  EXPECT_GT(Drawn(30), 20) << "the waiting screen's hint moves";
  manager().PauseBtn();
  EXPECT_EQ(Drawn(3), 1) << "the pause panel comes up";
  EXPECT_EQ(Drawn(60), 0) << "a second of a still screen";
  Press({10, 10});
  EXPECT_EQ(Drawn(1), 1) << "a touch is answered with a frame";
  Release({10, 10});
  EXPECT_EQ(Drawn(1), 1);
  EXPECT_EQ(Drawn(60), 0);
}

}  // namespace
