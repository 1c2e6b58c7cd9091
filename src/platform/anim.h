#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/geometry.h"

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

// One property of one object over time. `path` names a descendant by child names joined with
// '/', empty for the animator's own object.
struct AnimTrack {
  std::string path;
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

  void Start() override;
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

  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::map<std::string, bool, std::less<>> flags_;
  std::map<int, Playback> layers_;
};
