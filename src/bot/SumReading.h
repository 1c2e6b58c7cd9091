#pragma once

#include <optional>
#include <string_view>

#include "bot/ScreenView.h"

// Works out a banner's sum as a player reads it: whole numbers joined by "+", "-" and "x", the
// products first. Nothing for a text that is not such a sum (a word, an empty banner).
std::optional<long> SolveSum(std::string_view text);

// A box's number as drawn ("12", "-3"); nothing for any other text.
std::optional<long> ReadNumber(std::string_view text);

// Whether a player can read a banner's sum or word now: the banner whole in the window's height and
// clear of the band the HUD paints over, or its text shown by the HUD itself.
bool CanRead(const ScreenView& view, const ScreenView::Gate& banner, float screenHeight);
