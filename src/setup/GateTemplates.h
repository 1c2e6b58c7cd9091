#pragma once

#include "platform/template.h"

// The objects of an answer gate: the falling row with its boxes, the banner, the burst effect.
Template BoxTemplate();
Template RowTemplate();
Template BannerTemplate();
Template BurstTemplate();
