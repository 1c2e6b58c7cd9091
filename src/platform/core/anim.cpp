/*
 * Plays keyed states on the properties of scene objects. Binding turns each track's child path
 * into an object, and Play then starts a state on a layer by noting the first values and writing
 * the opening frame. EngineLateUpdate moves each layer on, firing the events that are due, writing
 * the tracks and then looping, holding or going to the next state. SetBool stores a flag and plays
 * the states whose transitions match it.
 */
#include "platform/core/anim.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/ui.h"
#include "platform/os/log.h"

namespace {

// Keys must be in order of time. `first` stands in for the first key's value, and before the first
// key or after the last the nearest value holds. Two keys at the same time make a jump: the
// earlier one holds at that instant, the later one just after it.
float Sample(const std::vector<AnimKey>& keys, float first, Ease ease, float t) {
  if (keys.empty()) return 0;
  const auto value = [&](size_t i) { return i == 0 ? first : keys[i].value; };
  if (t <= keys.front().time) return first;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float a = value(i - 1), b = keys[i].value;
      const float span = keys[i].time - keys[i - 1].time;
      return span <= 0 ? b : a + (b - a) * Eased(ease, (t - keys[i - 1].time) / span);
    }
  }
  return value(keys.size() - 1);
}

// Walks one child name at a time: "a/b" looks for a, then for b under it. An empty path gives the
// root itself, and a name not found gives null.
GameObject* Resolve(GameObject& root, const std::string& path) {
  Transform* t = &root.transform();
  size_t start = 0;
  while (t && start < path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view name(path.data() + start,
                                (slash == std::string::npos ? path.size() : slash) - start);
    t = t->Find(name);
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return t ? &t->gameObject() : nullptr;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

// A group without a picture of its own fades everything under it.
void SetAlpha(GameObject& o, float alpha) {
  if (auto* g = o.GetComponent<Graphic>()) {
    g->color.a = alpha;
  } else if (auto* s = o.GetComponent<SpriteRenderer>()) {
    s->color.a = alpha;
  } else {
    for (Graphic* child : o.GetComponentsInChildren<Graphic>(true)) child->color.a = alpha;
    for (SpriteRenderer* child : o.GetComponentsInChildren<SpriteRenderer>(true)) child->color.a = alpha;
  }
}

void SetAxis(GameObject& o, AnimProperty property, float v) {
  Transform& t = o.transform();
  switch (property) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY: {
      auto* rt = o.GetComponent<RectTransform>();
      // Both coordinates are read and only one is replaced, so separate X and Y tracks can move
      // the same object.
      Vector2 p = rt ? rt->anchoredPosition() : t.localPosition();
      (property == AnimProperty::PositionX ? p.x : p.y) = v;
      if (rt) {
        rt->SetAnchoredPosition(p);
      } else {
        t.SetLocalPosition(p);
      }
      break;
    }
    case AnimProperty::ScaleX:
      t.SetLocalScale({v, t.localScale().y});
      break;
    case AnimProperty::ScaleY:
      t.SetLocalScale({t.localScale().x, v});
      break;
    case AnimProperty::Scale:
      t.SetLocalScale({v, v});
      break;
    case AnimProperty::Alpha:
      SetAlpha(o, v);
      break;
    case AnimProperty::Active:
      o.SetActive(v > 0.5f);
      break;
  }
}

// What SetAxis would have to write to leave the object as it is; nullopt where that is not one
// number (a group fading the pictures under it).
std::optional<float> GetAxis(const GameObject& o, AnimProperty property) {
  const Transform& t = o.transform();
  switch (property) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY: {
      const auto* rt = o.GetComponent<RectTransform>();
      const Vector2 p = rt ? rt->anchoredPosition() : t.localPosition();
      return property == AnimProperty::PositionX ? p.x : p.y;
    }
    case AnimProperty::ScaleX:
    case AnimProperty::Scale:
      return t.localScale().x;
    case AnimProperty::ScaleY:
      return t.localScale().y;
    case AnimProperty::Alpha:
      if (const auto* g = o.GetComponent<Graphic>()) return g->color.a;
      if (const auto* s = o.GetComponent<SpriteRenderer>()) return s->color.a;
      // Play then falls back to the value written in the track's first key.
      return std::nullopt;
    case AnimProperty::Active:
      return o.activeSelf() ? 1.0f : 0.0f;
  }
  return std::nullopt;
}

}  // namespace

float Eased(Ease ease, float f) {
  switch (ease) {
    case Ease::Linear:
      return f;
    case Ease::OutCubic:
      return 1 - (1 - f) * (1 - f) * (1 - f);
    case Ease::InCubic:
      return f * f * f;
    case Ease::InOutCubic:
      return f < 0.5f ? 4 * f * f * f : 1 - 4 * (1 - f) * (1 - f) * (1 - f);
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      const float g = f - 1;
      // Runs from 0 to 1 but passes 1 on the way: halfway it is already about 1.09, so a move from
      // 0 to 10 stands near 10.9 before it settles.
      return 1 + g * g * ((kOvershoot + 1) * g + kOvershoot);
    }
  }
  return f;
}

AnimTarget::AnimTarget(GameObject& object) : object_(object) {}

GameObject* AnimTarget::get() const { return object_.get(); }

Animator& Animator::AddState(AnimState state) {
  states_.push_back(std::move(state));
  // Once EngineBind has run, a new state has to find its targets here, as no later step does it
  // for it.
  if (bound_) Bind(states_.back());
  return *this;
}

void Animator::Bind(AnimState& state) {
  for (AnimTrack& track : state.tracks) {
    AnimTarget& target = track.target;
    if (target.bound()) continue;
    GameObject* found = Resolve(gameObject(), target.path_);
    if (!found) {
      // A wrong path stops with the animator, state and path named, instead of leaving a track
      // that silently moves nothing.
      throw std::runtime_error("the animator on " + PathOf(gameObject()) + ", state " + state.name +
                               ", finds no " + target.path_);
    }
    target.object_ = found;
  }
}

// Made in a build, the animator is bound as the build ends; made outside one, it binds as it wakes,
// and a state it is given afterwards binds as it comes.
void Animator::EngineBind() {
  bound_ = true;
  for (AnimState& state : states_) Bind(state);
}

void Animator::Awake() { EngineBind(); }

Animator& Animator::AddTransition(AnimTransition transition) {
  transitions_.push_back(std::move(transition));
  return *this;
}

const AnimState* Animator::Find(std::string_view name) const {
  for (const auto& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const AnimState* s = Find(state);
  if (!s) {
    Debug::Log("Animator on " + gameObject().name + " has no state " + std::string(state));
    return;
  }
  Playback& p = layers_[layer < 0 ? s->layer : layer];
  p.state = s;
  // Starting at 0.5 in a state of 2 seconds sets the time to 1. Events before 1 are skipped, while
  // one at exactly 1 still fires on the next Advance; Play itself fires none.
  p.time = normalizedTime * s->length;
  p.nextEvent = 0;
  p.finished = false;
  p.firstValues.clear();
  // Values are read before Apply writes anything, so they show where the objects stood. Each track
  // adds one entry, even a track without keys, because Apply looks them up by the track's index.
  for (const AnimTrack& track : s->tracks) {
    std::optional<float> first;
    if (track.fromCurrent && !track.keys.empty()) {
      if (const GameObject* target = track.target.get()) first = GetAxis(*target, track.property);
    }
    p.firstValues.push_back(first.value_or(track.keys.empty() ? 0 : track.keys.front().value));
  }
  while (p.nextEvent < s->events.size() && s->events[p.nextEvent].time < p.time) ++p.nextEvent;
  Apply(p);
}

std::string Animator::currentState(int layer) const {
  const auto it = layers_.find(layer);
  return it != layers_.end() && it->second.state ? it->second.state->name : std::string();
}

// A finished state that holds its last frame still counts, since its playback keeps the state.
bool Animator::isPlaying(std::string_view state) const {
  for (const auto& [layer, p] : layers_) {
    if (p.state && p.state->name == state) return true;
  }
  return false;
}

void Animator::SetBool(std::string_view flag, bool value) {
  auto it = flags_.find(flag);
  if (it == flags_.end()) it = flags_.emplace(std::string(flag), false).first;
  it->second = value;
  // Matching transitions play on every call, even when the flag already had this value, so setting
  // it again restarts their states. When several match on one layer, the last one added wins.
  for (const auto& t : transitions_) {
    if (t.flag == flag && t.value == value) Play(t.to);  // on the target state's own layer
  }
}

bool Animator::GetBool(std::string_view flag) const {
  const auto it = flags_.find(flag);
  return it != flags_.end() && it->second;
}

void Animator::Start() {
  // A state played before Start is kept; the default only fills an empty place.
  if (!defaultState.empty() && currentState().empty()) Play(defaultState);
}

void Animator::Apply(const Playback& p) {
  const auto& tracks = p.state->tracks;
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (GameObject* target = tracks[i].target.get())
      SetAxis(*target, tracks[i].property, Sample(tracks[i].keys, p.firstValues[i], tracks[i].ease, p.time));
  }
}

void Animator::Advance(int layer, Playback& p, float dt) {
  const AnimState* s = p.state;
  if (p.finished) return;
  p.time += dt;
  // Events may play another state on this layer; stop as soon as the playback changed under us.
  while (p.nextEvent < s->events.size() && s->events[p.nextEvent].time <= p.time) {
    // The index moves on before the call, because an event that plays another state on this layer
    // resets it for that state.
    const auto& fn = s->events[p.nextEvent++].fn;
    if (fn) fn();
    if (p.state != s) return;
  }
  if (p.time < s->length) {
    Apply(p);
    return;
  }
  // The length check keeps fmod from dividing by zero; a looping state without length ends like
  // any other.
  if (s->loop && s->length > 0) {
    // Keeps the overrun so that the loop stays in step: 2.3 in a state of 2 seconds goes on from
    // 0.3. Events inside the overrun fire on the next Advance, and tracks keep the first values
    // noted by Play.
    p.time = std::fmod(p.time, s->length);
    p.nextEvent = 0;
    Apply(p);
  } else {
    // A finished state leaves its last frame in place and stops writing, so game code may take over.
    p.time = s->length;
    Apply(p);
    // Set before Play, which clears it for the next state; set afterwards, it would freeze that
    // state. The next state takes over this layer, whatever its own is, and starts from 0.
    p.finished = true;
    if (!s->next.empty()) Play(s->next, layer);
  }
}

void Animator::EngineLateUpdate(float deltaTime) {
  const float dt = unscaledTime ? Time::unscaledDeltaTime() : deltaTime;
  // An event or a move to the next state may add a layer during this loop, so the container has to
  // keep its iterators and references valid on insertion, as std::map does.
  for (auto& [layer, p] : layers_) {
    if (p.state) Advance(layer, p, dt);
  }
}
