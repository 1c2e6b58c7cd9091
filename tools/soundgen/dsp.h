#pragma once

#include <cstdint>
#include <vector>

// Building blocks for the game's sound clips. Everything works on mono float buffers in -1..1 at a
// fixed rate, and nothing here draws on a clock or a random device, so every build makes the same bytes.
namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

int Samples(double seconds);
double Seconds(int sample);
// Frequency of a MIDI note number; 69 is A4 at 440 Hz.
double NoteHz(double midi);

// Xorshift noise with a fixed seed per clip.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();  // uniform in -1..1

 private:
  std::uint32_t state_;
};

enum class Shape { kSine, kTriangle, kSaw, kSquare };

// Oscillator; saw and square edges are polyBLEP-corrected, since naive ones alias into harsh whistles.
class Osc {
 public:
  explicit Osc(Shape shape, double phase = 0.0) : shape_(shape), phase_(phase) {}
  float Next(double hz);

 private:
  Shape shape_;
  double phase_;
};

// Chamberlin state-variable filter; cutoff may change every sample for sweeps.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Next(float in, double cutoff_hz, double resonance);

 private:
  float low_ = 0.0f, band_ = 0.0f;
};

// Linear attack then exponential decay with time constant tau.
float Pluck(double t, double attack, double tau);
// Attack, sustain at full level until `hold`, then linear release.
float Swell(double t, double attack, double hold, double release);

void MixInto(Buffer& dst, const Buffer& src, int offset, float gain);
void Echo(Buffer& buf, double delay_seconds, float feedback, float wet);
// Small Schroeder room: four combs into two allpasses.
void Reverb(Buffer& buf, float wet, float room);
void LowPass(Buffer& buf, double cutoff_hz);
void HighPass(Buffer& buf, double cutoff_hz);
// Makes a clip that repeats without a seam: whatever rings past `length` is folded back onto the start,
// which is what the start hears from the previous pass.
void FoldLoop(Buffer& buf, int length);
// Fades the last `seconds` to nothing, so a voice cut off mid-ring ends without a click.
void FadeEnd(Buffer& buf, double seconds);
// Fade-in and fade-out short enough to be inaudible, so clips never start or stop with a click.
void Declick(Buffer& buf);
void Normalize(Buffer& buf, float peak);
float Peak(const Buffer& buf);

}  // namespace soundgen
