#include "instruments.h"

#include <array>
#include <cmath>

namespace soundgen {

Buffer Bell(double hz, double seconds, double tau) {
  struct Partial {
    double ratio, gain, decay;
  };
  // The slightly stretched upper partials keep it from sounding like an organ.
  constexpr std::array<Partial, 4> kPartials{
      {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.55}, {3.01, 0.22, 0.35}, {4.23, 0.12, 0.2}}};
  Buffer out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  for (const Partial& p : kPartials) {
    if (hz * p.ratio > kRate / 2.5) continue;
    Osc osc(Shape::kSine);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = Seconds(static_cast<int>(i));
      out[i] += static_cast<float>(p.gain) * Pluck(t, 0.002, tau * p.decay) * osc.Next(hz * p.ratio);
    }
  }
  FadeEnd(out, 0.01);
  return out;
}

Buffer Blip(Shape shape, double hz, double seconds, double attack, double tau) {
  Buffer out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  Osc osc(shape);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = Pluck(Seconds(static_cast<int>(i)), attack, tau) * osc.Next(hz);
  }
  FadeEnd(out, 0.005);
  return out;
}

Buffer Pad(const std::vector<double>& notes_hz, double seconds, double attack, double release,
           double cutoff_hz) {
  constexpr std::array<double, 3> kDetune{-0.09, 0.0, 0.11};  // in semitones
  const std::size_t n = static_cast<std::size_t>(Samples(seconds + release));
  Buffer out(n, 0.0f);
  int voice = 0;
  for (double hz : notes_hz) {
    for (double d : kDetune) {
      // Spread starting phases so the voices do not all begin with the same edge.
      Osc osc(Shape::kSaw, 0.37 * ++voice);
      const double f = hz * std::pow(2.0, d / 12.0);
      for (std::size_t i = 0; i < n; ++i) out[i] += osc.Next(f);
    }
  }
  Svf filter;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = Seconds(static_cast<int>(i));
    const float env = Swell(t, attack, seconds, release);
    // The filter opens as the chord swells, which sounds like breath more than a switch.
    out[i] = env * filter.Next(out[i], cutoff_hz * (0.5 + 0.5 * env), 0.8).low;
  }
  const float scale = 1.0f / static_cast<float>(notes_hz.size() * kDetune.size());
  for (float& s : out) s *= scale;
  return out;
}

}  // namespace soundgen
