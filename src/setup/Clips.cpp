/*
 * Builds one-shot states for a single path, with key times scaled to the requested length; callers
 * add loop, layer, events or further tracks to the returned value.
 */
#include "setup/Clips.h"

namespace clips {

AnimState Fade(const std::string& name, const std::string& path, float from, float to, float seconds) {
  return {name, seconds, false, {}, {{path, AnimProperty::Alpha, {{0, from}, {seconds, to}}}}, {}};
}

AnimState Pulse(const std::string& name, const std::string& path, float peak, float seconds) {
  return {
      name, seconds, false, {}, {{path, AnimProperty::Scale, {{0, 1}, {seconds * 0.4f, peak}, {seconds, 1}}}},
      {}};
}

// Alpha stays 1 for the first 30 percent, so 0.15 of 0.5 seconds. Its track must stay last:
// BoxTemplate copies it through tracks.back().
AnimState Burst(const std::string& name, const std::string& path, float from, float to, float seconds) {
  return {name,
          seconds,
          false,
          {},
          {{path, AnimProperty::Scale, {{0, from}, {seconds, to}}},
           {path, AnimProperty::Alpha, {{0, 1}, {seconds * 0.3f, 1}, {seconds, 0}}}},
          {}};
}

}  // namespace clips
