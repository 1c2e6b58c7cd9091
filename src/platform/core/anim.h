#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/geometry.h"
#include "platform/core/ref.h"

enum class AnimProperty {
  PositionX,  // local (anchored, for interface rectangles) position
  PositionY,
  ScaleX,
  ScaleY,
  Scale,   // both axes
  Alpha,   // of the object's graphic, sprite or label
  Active,  // shown when the value is above 0.5
};

struct AnimKey {
  float time;
  float value;
};

// How a track moves between two keys: at an even pace, or settling into the later key (Out),
// leaving the earlier one slowly (In), both (InOut), or overshooting a little before it settles (OutBack).
enum class Ease { Linear, OutCubic, InCubic, InOutCubic, OutBack };
float Eased(Ease ease, float fraction);

// What a track moves: a descendant of the animator's object named by child names joined with '/'
// (empty for the object itself), or an object given directly. A path is looked up once, when the
// animator's build is over; a target removed later is passed over, as a Ref tests false.
class AnimTarget {
 public:
  AnimTarget() = default;
  AnimTarget(std::string path) : path_(std::move(path)) {}  // NOLINT: tracks are written as plain paths
  AnimTarget(const char* path) : path_(path) {}             // NOLINT
  AnimTarget(GameObject& object);                           // NOLINT: a builder that holds the object

  const std::string& path() const { return path_; }
  // The object, once found; null while a path waits to be looked up or after its object is gone.
  GameObject* get() const;
  bool bound() const { return object_.assigned(); }

 private:
  friend class Animator;
  std::string path_;
  Ref<GameObject> object_;
};

// One property of one object over time.
struct AnimTrack {
  AnimTarget target;
  AnimProperty property;
  std::vector<AnimKey> keys;
  Ease ease = Ease::Linear;
  // The first key takes the property's value as the state starts, so that a move begun anywhere,
  // even halfway through another, sets off from where the object stands instead of jumping.
  bool fromCurrent = false;
};

struct AnimEvent {
  float time;
  std::function<void()> fn;
};

// A named state made of small clips. At its end it loops, holds, or moves on to `next`.
struct AnimState {
  std::string name;
  float length = 0;
  bool loop = false;
  std::string next;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
  int layer = 0;  // states of different layers play side by side
};

// Moves to a state when a named flag takes a value.
struct AnimTransition {
  std::string flag;
  bool value = true;
  std::string to;
};

class Animator : public Component {
 public:
  bool unscaledTime = false;  // keeps playing while the game is paused
  std::string defaultState;

  // A state added once the animator is bound finds its targets at once.
  Animator& AddState(AnimState state);
  Animator& AddTransition(AnimTransition transition);
  bool HasState(std::string_view name) const;

  // Plays a state from its start (normalizedTime 0) on a layer; -1 means the state's own layer.
  // An unknown name is logged and ignored.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  std::string currentState(int layer = 0) const;
  bool isPlaying(std::string_view state) const;

  void SetBool(std::string_view flag, bool value);
  bool GetBool(std::string_view flag) const;

  const std::vector<AnimState>& states() const { return states_; }

  void Awake() override;
  void Start() override;
  void EngineBind() override;
  void EngineLateUpdate(float deltaTime) override;

 private:
  struct Playback {
    const AnimState* state = nullptr;
    float time = 0;
    size_t nextEvent = 0;
    bool finished = false;
    std::vector<float> firstValues;  // each track's first key, as it stood when the state started
  };
  void Apply(const Playback& p);
  void Advance(int layer, Playback& p, float dt);
  const AnimState* Find(std::string_view name) const;
  // Finds each track's target; throws, naming this animator, the state and the path, where a path
  // leads nowhere.
  void Bind(AnimState& state);

  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::map<std::string, bool, std::less<>> flags_;
  std::map<int, Playback> layers_;
  bool bound_ = false;
};
