/*
 * Turns times and pitches into samples and shapes float buffers in place. Osc, Noise and Svf carry
 * state from one call to the next, so each sound needs its own instance, called once per sample in
 * order. Pluck and Swell depend only on the time passed in. Echo and Reverb never lengthen a
 * buffer, so a caller leaves silence at the end for their tails, and FoldLoop can then wrap those
 * tails onto the start.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double Seconds(int sample) { return static_cast<double>(sample) / kRate; }
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Xorshift maps zero to zero forever, which is why the constructor replaces a zero seed. The state
// is therefore at least 1, and dividing by 2^31 spreads it over -1..1.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

namespace {

// Residual that smooths a unit step at phase 0 over one sample either side.
double PolyBlep(double t, double dt) {
  // Just after the edge this runs from -1 at t = 0 up to 0 at t = dt; the branch below mirrors it
  // just before the edge. At phase 0 a naive saw gives -1, and subtracting -1 lands it on 0,
  // midway through the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float Osc::Next(double hz) {
  const double dt = hz / kRate;
  double out = 0.0;
  switch (shape_) {
    case Shape::kSine:
      out = std::sin(2.0 * kPi * phase_);
      break;
    case Shape::kSaw:
      out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Shape::kSquare:
      out = phase_ < 0.5 ? 1.0 : -1.0;
      out += PolyBlep(phase_, dt);
      // The falling edge sits at phase 0.5, so the phase is shifted to bring it to 0, and the sign
      // is reversed.
      out -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
      break;
    case Shape::kTriangle:
      // Shifted a quarter cycle so it starts at zero and rises, like the sine.
      out = 4.0 * std::fabs(std::fmod(phase_ + 0.75, 1.0) - 0.5) - 1.0;
      break;
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return static_cast<float>(out);
}

Svf::Out Svf::Next(float in, double cutoff_hz, double resonance) {
  // The Chamberlin form goes unstable near a sixth of the rate; stay well below.
  const double f = 2.0 * std::sin(kPi * std::min(cutoff_hz, kRate / 7.0) / kRate);
  const double q = 1.0 / std::max(resonance, 0.5);
  // The order matters: high uses the previous sample's low and band, then band takes the new high
  // and low the new band.
  const float high = static_cast<float>(in - low_ - q * band_);
  band_ = static_cast<float>(band_ + f * high);
  low_ = static_cast<float>(low_ + f * band_);
  return {low_, band_, high};
}

float Pluck(double t, double attack, double tau) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

// Both attack and hold count from the start: attack 1.4 with hold 4.6 gives 3.2 seconds at full
// level.
float Swell(double t, double attack, double hold, double release) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / attack));
  if (t < hold) return 1.0f;
  if (t < hold + release) return static_cast<float>(1.0 - (t - hold) / release);
  return 0.0f;
}

void MixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
  const std::size_t start = static_cast<std::size_t>(std::max(offset, 0));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void Echo(Buffer& buf, double delay_seconds, float feedback, float wet) {
  const std::size_t d = static_cast<std::size_t>(Samples(delay_seconds));
  Buffer line(buf.size(), 0.0f);
  // The line feeds itself, so repeats arrive at wet, wet * feedback, wet * feedback² and so on.
  // Feedback must stay below 1 for them to die away.
  for (std::size_t i = d; i < buf.size(); ++i) line[i] = buf[i - d] + feedback * line[i - d];
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += wet * line[i];
}

void Reverb(Buffer& buf, float wet, float room) {
  // Mutually prime lengths so the combs do not ring in step.
  constexpr std::array<int, 4> kCombs{1557, 1617, 1491, 1422};
  constexpr std::array<int, 2> kAllpasses{556, 341};
  Buffer sum(buf.size(), 0.0f);
  for (int len : kCombs) {
    Buffer line(static_cast<std::size_t>(len), 0.0f);
    float damp = 0.0f;
    std::size_t at = 0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
      const float out = line[at];
      damp = 0.6f * out + 0.4f * damp;  // high frequencies die first, like in a real room
      // Damping passes steady signals at full strength, so room must be below 1 or the comb never
      // decays.
      line[at] = buf[i] + room * damp;
      sum[i] += out * 0.25f;
      at = (at + 1) % line.size();
    }
  }
  for (int len : kAllpasses) {
    Buffer line(static_cast<std::size_t>(len), 0.0f);
    std::size_t at = 0;
    for (float& s : sum) {
      const float delayed = line[at];
      line[at] = s + 0.5f * delayed;
      s = delayed - 0.5f * line[at];
      at = (at + 1) % line.size();
    }
  }
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += wet * sum[i];
}

void LowPass(Buffer& buf, double cutoff_hz) {
  const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff_hz / kRate));
  float y = 0.0f;
  for (float& s : buf) s = y += a * (s - y);
}

void HighPass(Buffer& buf, double cutoff_hz) {
  const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff_hz / kRate));
  float y = 0.0f;
  for (float& s : buf) {
    y += a * (s - y);
    s -= y;
  }
}

void FoldLoop(Buffer& buf, int length) {
  const std::size_t n = static_cast<std::size_t>(length);
  // The modulo wraps tails longer than a whole pass too: with n = 4, sample 9 lands on 1. Length
  // must be above zero.
  for (std::size_t i = n; i < buf.size(); ++i) buf[i % n] += buf[i];
  buf.resize(n, 0.0f);
}

void FadeEnd(Buffer& buf, double seconds) {
  const std::size_t ramp = std::min(buf.size(), static_cast<std::size_t>(Samples(seconds)));
  for (std::size_t i = 0; i < ramp; ++i)
    buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
}

void Declick(Buffer& buf) {
  // The fade-in is kept very short so that taps and ticks keep their snap.
  const std::size_t ramp = std::min(buf.size() / 2, static_cast<std::size_t>(Samples(0.001)));
  for (std::size_t i = 0; i < ramp; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(ramp);
  FadeEnd(buf, std::min(0.005, Seconds(static_cast<int>(buf.size() / 2))));
}

float Peak(const Buffer& buf) {
  float peak = 0.0f;
  for (float s : buf) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalize(Buffer& buf, float peak) {
  const float p = Peak(buf);
  // Silence has no peak to scale by, and dividing by it would fill the buffer with NaN.
  if (p <= 0.0f) return;
  for (float& s : buf) s *= peak / p;
}

}  // namespace soundgen
