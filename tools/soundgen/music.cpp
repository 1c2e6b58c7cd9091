#include <vector>

#include "clips.h"
#include "instruments.h"

namespace soundgen {

namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBars = 8;

struct Section {
  std::vector<double> pad;  // MIDI notes
  double arp[4];            // the four notes the arpeggio walks over
  double bass;
  double bell;  // a single high note to mark the second bar
};

// i - VI - III - VII in A minor, two bars each; the last chord leans back into the first, so the
// loop point sounds like a downbeat rather than a restart.
const Section kSections[] = {
    {{57, 60, 64, 69}, {69, 72, 76, 81}, 45, 88},
    {{53, 57, 60, 64}, {65, 69, 72, 76}, 41, 84},
    {{55, 60, 64, 67}, {67, 72, 76, 79}, 48, 91},
    {{55, 59, 62, 69}, {67, 71, 74, 79}, 43, 86},
};

// Index into Section::arp for each eighth of a bar; the second bar turns the figure around.
constexpr int kPattern[2][8] = {{0, 1, 2, 3, 2, 1, 2, 1}, {0, 2, 1, 3, 2, 3, 1, 2}};

std::vector<double> Hz(const std::vector<double>& notes) {
  std::vector<double> out;
  for (double n : notes) out.push_back(NoteHz(n));
  return out;
}

}  // namespace

Buffer MusicPlayed(int passes) {
  // Room for the last tails to ring out.
  Buffer pads(static_cast<std::size_t>(passes * MusicLoopLength() + Samples(6.0)), 0.0f);
  Buffer arp = pads, low = pads;
  const double section_length = kBar * kBars / 4;
  for (int s = 0; s < 4 * passes; ++s) {
    const Section& sec = kSections[s % 4];
    const double start = s * section_length;
    MixInto(pads, Pad(Hz(sec.pad), section_length - 0.4, 1.4, 2.0, 1400.0), Samples(start), 1.0f);
    for (int bar = 0; bar < 2; ++bar) {
      const double bar_start = start + bar * kBar;
      for (int e = 0; e < 8; ++e) {
        const double hz = NoteHz(sec.arp[kPattern[bar][e]]);
        const float accent = e % 2 == 0 ? 1.0f : 0.7f;
        const int at = Samples(bar_start + e * kBeat / 2);
        MixInto(arp, Blip(Shape::kTriangle, hz, 0.9, 0.006, 0.22), at, 0.5f * accent);
        MixInto(arp, Blip(Shape::kSine, hz * 2.0, 0.6, 0.004, 0.12), at, 0.12f * accent);
      }
      for (int half = 0; half < 2; ++half) {
        const int at = Samples(bar_start + half * 2 * kBeat);
        MixInto(low, Blip(Shape::kSine, NoteHz(sec.bass), 1.4, 0.03, 0.5), at, 0.8f);
        MixInto(low, Blip(Shape::kTriangle, NoteHz(sec.bass + 12), 1.0, 0.03, 0.3), at, 0.12f);
      }
    }
    MixInto(arp, Bell(NoteHz(sec.bell), 2.5, 0.7), Samples(start + kBar), 0.22f);
  }
  LowPass(arp, 5000.0);
  Echo(arp, 3.0 * kBeat / 4.0, 0.38f, 0.4f);  // dotted eighth: the echoes fall between the notes
  Buffer out(pads.size(), 0.0f);
  MixInto(out, pads, 0, 0.9f);
  MixInto(out, arp, 0, 0.45f);
  MixInto(out, low, 0, 0.5f);
  Reverb(out, 0.35f, 0.82f);
  HighPass(out, 30.0);
  return out;
}

int MusicLoopLength() { return Samples(kBars * kBar); }

Buffer Music() {
  Buffer out = MusicPlayed(1);
  FoldLoop(out, MusicLoopLength());
  return out;
}

}  // namespace soundgen
