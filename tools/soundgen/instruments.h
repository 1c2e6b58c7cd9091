#pragma once

#include <vector>

#include "dsp.h"

// Voices shared by the effects and the music.
namespace soundgen {

// Struck metal: a few partials, the high ones dying first, so notes start bright and end pure.
Buffer Bell(double hz, double seconds, double tau);
// One oscillator under a pluck envelope.
Buffer Blip(Shape shape, double hz, double seconds, double attack, double tau);
// Soft chord: detuned saws per note through a gentle low-pass, swelling in and out.
Buffer Pad(const std::vector<double>& notes_hz, double seconds, double attack, double release,
           double cutoff_hz);

}  // namespace soundgen
