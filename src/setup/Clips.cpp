/*
 * Builds one-shot animation states from a target, values and a length; none loops or names a
 * following state, and key times scale with the length.
 */
#include "setup/Clips.h"

namespace clips {

AnimState Fade(const std::string& name, const AnimTarget& target, float from, float to, float seconds) {
  return {name, seconds, false, {}, {{target, AnimProperty::Alpha, {{0, from}, {seconds, to}}}}, {}};
}

AnimState Pulse(const std::string& name, const AnimTarget& target, float peak, float seconds) {
  return {name,
          seconds,
          false,
          {},
          {{target, AnimProperty::Scale, {{0, 1}, {seconds * 0.4f, peak}, {seconds, 1}}}},
          {}};
}

AnimState Burst(const std::string& name, const AnimTarget& target, float from, float to, float seconds) {
  return {name,
          seconds,
          false,
          {},
          {{target, AnimProperty::Scale, {{0, from}, {seconds, to}}},
           {target, AnimProperty::Alpha, {{0, 1}, {seconds * 0.3f, 1}, {seconds, 0}}}},
          {}};
}

}  // namespace clips
