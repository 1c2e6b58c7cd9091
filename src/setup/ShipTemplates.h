#pragma once

#include "platform/core/template.h"

// The ship with its layers and trail, and one power-up bar of the in-run display.
Template ShipTemplate();
Template PowerUpBarTemplate();
