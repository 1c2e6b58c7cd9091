#pragma once

#include <string>

#include "platform/core/anim.h"

// Small animation states the scenes share.
namespace clips {
AnimState Fade(const std::string& name, const AnimTarget& target, float from, float to, float seconds);
// Grows a little and settles back: a pulse.
AnimState Pulse(const std::string& name, const AnimTarget& target, float peak, float seconds);
// Swells and fades away: a burst.
AnimState Burst(const std::string& name, const AnimTarget& target, float from, float to, float seconds);
}  // namespace clips
