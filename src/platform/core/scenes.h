#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Scene;

// A background scene load: progress reaches 0.9 once the scene is built and waits there until
// activation is allowed; isDone once the new scene is the active one.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

// Scenes by name and build index. Loads take effect at the end of the frame that asks for them.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(std::string name, int buildIndex, Builder builder);
  static bool IsRegistered(std::string_view name);

  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  static Scene* GetActiveScene();

  // Loads the named scene now, outside the frame loop (program start, tests).
  static Scene& Open(std::string_view name);
  // The frame loop's end-of-frame step: builds and activates what was asked for.
  static void AdvanceLoading();
  // Ends the active scene and forgets any load in progress.
  static void Close();
  // Called with the scene's name just before each scene is built, so that a bot can seed the run
  // the scene begins. An empty function removes it.
  static void SetBeforeBuild(std::function<void(std::string_view)> hook);
  // Called with the scene's name once the old scene has ended and just before the new one wakes.
  static void SetBeforeActivate(std::function<void(std::string_view)> hook);
};
