/*
 * Synthesises the game's sound effects and lists them, with the music, in one table. A clip is
 * built either by mixing ready-made notes into a buffer at sample offsets, or by filling a buffer
 * sample by sample from oscillators and filtered noise shaped by an envelope; some use both, and
 * echo or reverb comes last. Oscillators, noise sources and filters carry state from one Next call
 * to the next, so a clip makes its own and the order of calls is part of the sound. Times are in
 * seconds and pitches in hertz, with note numbers counting semitones.
 */
#include "clips.h"

#include <cmath>

#include "instruments.h"

namespace soundgen {

namespace {

// Two bells a fourth apart, the higher one 0.07 s later, louder and longer, so the ear settles on
// it.
Buffer Coin() {
  Buffer out;
  MixInto(out, Bell(NoteHz(83), 0.3, 0.05), 0, 0.7f);
  MixInto(out, Bell(NoteHz(88), 0.6, 0.13), Samples(0.07), 1.0f);
  return out;
}

Buffer Collect() {
  // Pentatonic, so any two neighbours blend instead of clashing.
  constexpr double kNotes[] = {84, 86, 88, 91, 93, 96};
  Buffer out;
  int at = 0;
  for (double n : kNotes) {
    MixInto(out, Bell(NoteHz(n), 0.35, 0.12), at, 0.6f);
    // The six notes start 45 ms apart, at 0 to 0.225 s, and overlap because each bell lasts 0.35
    // s.
    at += Samples(0.045);
  }
  Noise noise(0x5eed01u);
  Svf shimmer;
  Buffer air(static_cast<std::size_t>(Samples(0.5)), 0.0f);
  for (std::size_t i = 0; i < air.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    air[i] = 0.15f * Pluck(t, 0.2, 0.08) * shimmer.Next(noise.Next(), 6000.0, 1.0).high;
  }
  MixInto(out, air, 0, 1.0f);
  // Silence is added before the echo so that its repeats have room to ring after the last note.
  out.resize(out.size() + static_cast<std::size_t>(Samples(0.3)), 0.0f);
  Echo(out, 0.09, 0.3f, 0.3f);
  return out;
}

Buffer Correct() {
  constexpr double kNotes[] = {72, 76, 79, 84};  // C major, then the octave on top
  Buffer out;
  for (int i = 0; i < 4; ++i) MixInto(out, Bell(NoteHz(kNotes[i]), 0.8, 0.28), Samples(0.05 * i), 0.6f);
  Reverb(out, 0.18f, 0.7f);
  return out;
}

Buffer Wrong() {
  Buffer out(static_cast<std::size_t>(Samples(0.42)), 0.0f);
  // Two low saws a few hertz apart beat against each other: a shrug rather than an alarm.
  Osc a(Shape::kSaw), b(Shape::kSaw, 0.5);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // The pitch sags by 8% per second, so over 0.42 s the 98 Hz saw drops to about 94.7 Hz. Both
    // saws share the bend, which keeps their ratio.
    const double bend = 1.0 - 0.08 * t;
    const float raw = a.Next(98.0 * bend) + b.Next(104.0 * bend);
    out[i] = Swell(t, 0.015, 0.26, 0.15) * filter.Next(raw, 700.0, 0.7).low;
  }
  return out;
}

Buffer Explosion() {
  Buffer out(static_cast<std::size_t>(Samples(1.1)), 0.0f);
  Noise noise(0xb00au);
  Svf rumble;
  Osc thump(Shape::kSine);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // The noise starts bright and dulls quickly: the cutoff is 3400 Hz at t = 0, about 1377 Hz at
    // 0.12 s, and settles towards 200 Hz.
    const double cutoff = 200.0 + 3200.0 * std::exp(-t / 0.12);
    const float blast = Pluck(t, 0.004, 0.22) * rumble.Next(noise.Next(), cutoff, 0.9).low;
    // The thump falls from 118 Hz towards 38 Hz, passing about 67 Hz at 0.07 s.
    const float low = Pluck(t, 0.003, 0.16) * thump.Next(38.0 + 80.0 * std::exp(-t / 0.07));
    out[i] = 0.9f * blast + 1.1f * low;
  }
  // Scattered debris crackle in the first half.
  Noise scatter(0xde6u);
  for (int k = 0; k < 14; ++k) {
    // Noise in -1..1 is mapped to 0..1, so grains start between 0.05 and 0.5 s. Below 0.6 s the
    // gain two lines down stays positive: about 0.11 for the earliest grain, 0.02 for the latest.
    const int start = Samples(0.05 + 0.45 * (0.5 + 0.5 * scatter.Next()));
    Buffer grain = Blip(Shape::kSine, 900.0 + 500.0 * scatter.Next(), 0.03, 0.001, 0.006);
    MixInto(out, grain, start, 0.12f * static_cast<float>(1.0 - Seconds(start) / 0.6));
  }
  Reverb(out, 0.15f, 0.6f);
  return out;
}

Buffer Click() {
  Buffer out = Blip(Shape::kSine, 1500.0, 0.06, 0.0008, 0.012);
  // An octave below the first blip and slower to fade, which gives the click some body.
  MixInto(out, Blip(Shape::kTriangle, 750.0, 0.06, 0.0008, 0.02), 0, 0.6f);
  return out;
}

Buffer Tick() { return Blip(Shape::kSine, 2600.0, 0.03, 0.0005, 0.006); }

Buffer Powerup() {
  Buffer out(static_cast<std::size_t>(Samples(0.6)), 0.0f);
  Osc body(Shape::kSquare), top(Shape::kSine), wobble(Shape::kSine);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // Climbs two octaves in 0.45 s and then holds: 220 Hz at the start, 440 Hz at 0.225 s, 880 Hz
    // from 0.45 s on. The last factor is a vibrato of 1.2% at 7 Hz.
    const double hz = 220.0 * std::pow(4.0, std::min(t / 0.45, 1.0)) * (1.0 + 0.012 * wobble.Next(7.0));
    // The cutoff follows the pitch at three times its frequency, so the tone does not grow duller
    // as it climbs.
    const float tone = filter.Next(body.Next(hz), hz * 3.0, 0.9).low + 0.5f * top.Next(hz * 2.0);
    out[i] = Swell(t, 0.02, 0.42, 0.16) * tone;
  }
  out.resize(out.size() + static_cast<std::size_t>(Samples(0.35)), 0.0f);
  Echo(out, 0.11, 0.35f, 0.35f);
  return out;
}

Buffer Levelup() {
  constexpr double kRun[] = {67, 72, 76, 79};
  Buffer out;
  int at = 0;
  for (double n : kRun) {
    MixInto(out, Blip(Shape::kTriangle, NoteHz(n), 0.3, 0.004, 0.12), at, 0.7f);
    MixInto(out, Blip(Shape::kSquare, NoteHz(n), 0.2, 0.004, 0.06), at, 0.12f);
    // After the fourth note this stands at 0.34 s, which is where the chord and its top bell come
    // in.
    at += Samples(0.085);
  }
  std::vector<double> chord;
  for (double n : {72.0, 76.0, 79.0, 84.0}) chord.push_back(NoteHz(n));
  MixInto(out, Pad(chord, 0.35, 0.02, 0.4, 2600.0), at, 1.6f);
  MixInto(out, Bell(NoteHz(84), 0.8, 0.3), at, 0.45f);
  Reverb(out, 0.2f, 0.72f);
  return out;
}

Buffer Shock() {
  Buffer out(static_cast<std::size_t>(Samples(0.5)), 0.0f);
  Noise noise(0x5a0cu), timing(0x71e5u);
  Svf band;
  Osc hum(Shape::kSquare);
  // Arcs strike in short irregular bursts; the gaps are what make it read as electricity.
  double next = 0.0, until = 0.0, centre = 3000.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // True on the first sample, so the clip opens with a burst. Each burst lasts 6 to 24 ms and is
    // followed by a gap of 4 to 34 ms, then a new filter centre between 400 and 4000 Hz is drawn.
    if (t >= next) {
      until = t + 0.006 + 0.018 * (0.5 + 0.5 * timing.Next());
      next = until + 0.004 + 0.03 * (0.5 + 0.5 * timing.Next());
      centre = 2200.0 + 1800.0 * timing.Next();
    }
    // The gaps keep 12% of the level, so the hum and crackle never drop out entirely.
    const float gate = t < until ? 1.0f : 0.12f;
    const float crackle = band.Next(noise.Next(), centre, 2.5).band;
    out[i] = Pluck(t, 0.002, 0.25) * gate * (crackle + 0.25f * hum.Next(120.0));
  }
  // Rounds off the sharp edges left by the gate, which jumps between its two levels within one
  // sample.
  LowPass(out, 7000.0);
  return out;
}

Buffer Whoosh() {
  Buffer out(static_cast<std::size_t>(Samples(0.65)), 0.0f);
  Noise noise(0x3005u);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    const float env = Swell(t, 0.2, 0.26, 0.38);
    // One envelope drives both loudness and brightness: at 0 the band sits at 350 Hz, at 0.5 at
    // 1550 Hz, at 1 at 2750 Hz.
    out[i] = env * filter.Next(noise.Next(), 350.0 + 2400.0 * env, 1.8).band;
  }
  return out;
}

Buffer Laser() {
  Buffer out(static_cast<std::size_t>(Samples(0.85)), 0.0f);
  Osc a(Shape::kSaw), b(Shape::kSaw, 0.3), fizz(Shape::kSquare), wobble(Shape::kSine), zap(Shape::kSine);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // Slides from 180 Hz down to 126 Hz at 0.8 s, with a fast 28 Hz wobble of 2%.
    const double hz = 180.0 * (1.0 - 0.3 * std::min(t / 0.8, 1.0)) * (1.0 + 0.02 * wobble.Next(28.0));
    // The second saw is 0.8% sharp, 181.44 against 180 Hz, so the pair drifts slowly in and out of
    // phase.
    const float beam = a.Next(hz) + b.Next(hz * 1.008) + 0.4f * fizz.Next(hz * 2.0);
    const float body =
        Swell(t, 0.01, 0.52, 0.3) * filter.Next(beam, 1200.0 + 2800.0 * std::exp(-t / 0.2), 1.2).low;
    // The opening zap drops from 2000 Hz towards 200 Hz and is about 862 Hz after 0.04 s.
    const float charge = Pluck(t, 0.001, 0.05) * zap.Next(200.0 + 1800.0 * std::exp(-t / 0.04));
    out[i] = 0.45f * body + 0.6f * charge;
  }
  return out;
}

Buffer Hit() {
  // A bullet on armour: a dull knock under a short metallic ring.
  Buffer out(static_cast<std::size_t>(Samples(0.3)), 0.0f);
  Noise noise(0x417bu);
  Svf body;
  Osc knock(Shape::kSine);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    const float crack = Pluck(t, 0.001, 0.03) * body.Next(noise.Next(), 2400.0, 1.4).band;
    const float low = Pluck(t, 0.002, 0.06) * knock.Next(90.0 + 140.0 * std::exp(-t / 0.03));
    out[i] = 0.7f * crack + 0.9f * low;
  }
  // At 0.25 s the ring fits inside the 0.3 s buffer.
  MixInto(out, Bell(NoteHz(81), 0.25, 0.05), 0, 0.25f);
  return out;
}

Buffer Warning() {
  Buffer out(static_cast<std::size_t>(Samples(0.8)), 0.0f);
  // A falling fourth, both notes low enough that the filtered square sounds like a horn, not a whistle.
  constexpr double kTones[] = {74, 69};
  constexpr double kToneLength = 0.1;
  Osc horn(Shape::kSquare), body(Shape::kTriangle), wobble(Shape::kSine);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // Swaps notes every 0.1 s, eight in the 0.8 s: t = 0.25 gives 2 % 2 = 0, note 74, and t = 0.35
    // gives 3 % 2 = 1, note 69.
    const int tone = static_cast<int>(t / kToneLength) % 2;
    const double hz = NoteHz(kTones[tone]) * (1.0 + 0.004 * wobble.Next(5.0));
    // Each tone leans in and eases off, so the alternation pulses instead of snapping.
    const double into = std::fmod(t, kToneLength) / kToneLength;
    // Runs from 0.65 at a tone's edges to 1.0 at its middle.
    const float pulse = 0.65f + 0.35f * static_cast<float>(std::sin(kPi * into));
    const float voice = filter.Next(horn.Next(hz), 1600.0, 0.8).low + 0.7f * body.Next(hz);
    out[i] = Swell(t, 0.3, 0.5, 0.3) * pulse * voice;
  }
  out.resize(out.size() + static_cast<std::size_t>(Samples(0.15)), 0.0f);
  Reverb(out, 0.14f, 0.5f);
  return out;
}

Buffer Letter() {
  Buffer out(static_cast<std::size_t>(Samples(0.25)), 0.0f);
  Osc string(Shape::kSaw), shine(Shape::kSine);
  Svf filter;
  const double hz = NoteHz(81);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(static_cast<int>(i));
    // The filter closes much faster than the note dies: bright on the pluck, soft by the time the
    // next letter lands on it.
    const float string_tone = filter.Next(string.Next(hz), hz * (1.2 + 5.0 * std::exp(-t / 0.02)), 0.7).low;
    out[i] = Pluck(t, 0.002, 0.06) * (string_tone + 0.25f * shine.Next(hz * 2.0));
  }
  // The buffer stops at 0.25 s whatever level is left, and the fade keeps that cut from clicking.
  FadeEnd(out, 0.02);
  return out;
}

// The reminders' call back to the game: a bright rising third and its octave, then a sparkle, short
// and friendly enough to hear among other programs' notices.
Buffer Metoo() {
  Buffer out;
  MixInto(out, Bell(NoteHz(79), 0.5, 0.16), 0, 0.8f);
  MixInto(out, Bell(NoteHz(83), 0.6, 0.2), Samples(0.12), 0.9f);
  MixInto(out, Bell(NoteHz(91), 0.7, 0.3), Samples(0.24), 0.6f);
  // The sparkle is three quiet bells, notes 96, 98 and 100 at 0.3, 0.34 and 0.38 s, over the still
  // ringing third note.
  for (int i = 0; i < 3; ++i)
    MixInto(out, Bell(NoteHz(96 + 2 * i), 0.2, 0.05), Samples(0.3 + 0.04 * i), 0.25f);
  out.resize(out.size() + static_cast<std::size_t>(Samples(0.2)), 0.0f);
  Reverb(out, 0.15f, 0.6f);
  return out;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// table holds functions, and nothing is rendered here. The clip functions above are local to this
// file, so a new one can be reached only through an entry here. Music alone fills the last field.
const std::vector<Clip>& AllClips() {
  static const std::vector<Clip> kClips{
      {"coin", Coin, 0.7f, nullptr},
      {"collect", Collect, 0.7f, nullptr},
      {"correct", Correct, 0.75f, nullptr},
      {"wrong", Wrong, 0.5f, nullptr},
      {"explosion", Explosion, 0.85f, nullptr},
      {"click", Click, 0.5f, nullptr},
      {"powerup", Powerup, 0.6f, nullptr},
      {"levelup", Levelup, 0.75f, nullptr},
      {"tick", Tick, 0.35f, nullptr},
      {"shock", Shock, 0.6f, nullptr},
      {"whoosh", Whoosh, 0.6f, nullptr},
      {"laser", Laser, 0.7f, nullptr},
      {"hit", Hit, 0.6f, nullptr},
      {"warning", Warning, 0.5f, nullptr},
      {"letter", Letter, 0.45f, nullptr},
      {"metoo", Metoo, 0.6f, nullptr},
      {"music", Music, 0.35f, MusicPlayed},
  };
  return kClips;
}

}  // namespace soundgen
