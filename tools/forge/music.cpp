// Music ("music:<mood>", and any MP3 the manifest names): a plucked pentatonic tune over a
// bass line, 30 to 40 seconds long, that loops without a click.  The tune starts from silence
// and every note dies away before the end, so the jump from the last sample back to the first
// (and the few silent frames an MP3 encoder adds) is silent to silent.  Mono 22.05 kHz keeps
// the MP3 encoding quick.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "audio_kit.h"
#include "paint.h"

namespace vk::forge {

namespace {

constexpr int kRate = 22050;
constexpr double kMinSeconds = 32;
constexpr double kPeak = 0.85;
constexpr double kMp3Compression = 0.6;  // about 64 kbit/s at this rate

// A plucked string: harmonics that die away, the higher ones faster.
void pluck(Pcm& p, double start, double freq, double length, double gain) {
  const std::size_t a = p.at(start);
  if (a >= p.samples.size()) return;
  const std::size_t n = std::min(p.samples.size() - a, p.at(length));
  for (int k = 1; k <= 6; ++k) {
    const double amp = gain / std::pow(k, 1.3);
    const double decay = 2.2 + 1.6 * k;
    const double w = 2 * M_PI * freq * k / p.rate;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / p.rate;
      const double attack = std::min(1.0, t / 0.004);
      // A short release at the note's end so a cut note never clicks.
      const double release = std::min(1.0, (n - i) / (0.03 * p.rate));
      p.samples[a + i] +=
          static_cast<float>(amp * attack * release * std::exp(-t * decay) * std::sin(w * i));
    }
  }
}

// A soft wooden knock.
void knock(Pcm& p, Rng& rng, double start, double gain) {
  const std::size_t a = p.at(start);
  const std::size_t n = std::min(p.samples.size() - std::min(a, p.samples.size()), p.at(0.08));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    const double tone = std::sin(2 * M_PI * 820 * t) + 0.3 * rng.uniform(-1, 1);
    p.samples[a + i] +=
        static_cast<float>(gain * std::min(1.0, t / 0.001) * std::exp(-t * 60) * tone);
  }
}

bool has_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (const auto w : words) {
    if (text.find(w) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

Bytes make_music(const AssetEntry& e, std::string_view mood) {
  Rng rng(fnv1a(e.name, fnv1a("music")));
  // Tempo and mode from the mood; the name decides the rest.
  double bpm = rng.uniform(82, 104);
  bool minor = rng.range(0, 1) == 1;
  bool drums = rng.range(0, 1) == 1;
  if (has_any(mood, {"battle", "boss", "fight", "战", "斗"})) {
    bpm = rng.uniform(108, 124), minor = true, drums = true;
  } else if (has_any(mood, {"calm", "map", "title", "menu", "town", "静"})) {
    bpm = rng.uniform(70, 84), minor = false, drums = false;
  }
  // Major pentatonic (do re mi sol la) or its relative minor (la do re mi sol), in semitones.
  const std::array<int, 5> major{0, 2, 4, 7, 9}, minor_scale{0, 3, 5, 7, 10};
  const auto& scale = minor ? minor_scale : major;
  const double tonic = 220.0 * std::pow(2.0, rng.range(0, 7) / 12.0);  // A3 .. E4
  const auto pitch = [&](int degree) {
    const int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
    const int step = degree - octave * 5;
    return tonic * std::pow(2.0, octave + scale[step] / 12.0);
  };

  const double beat = 60.0 / bpm, bar = 4 * beat;
  int bars = static_cast<int>(std::ceil(kMinSeconds / bar));
  bars += (4 - bars % 4) % 4;  // whole four-bar phrases
  Pcm p(kRate, bars * bar);

  // Eighth-note rhythms; a phrase is A A' B A'' with the last bar resting on the tonic.
  static constexpr std::array<std::array<int, 8>, 5> kRhythms{{
      {1, 0, 1, 0, 1, 0, 1, 0},
      {1, 0, 0, 1, 1, 0, 1, 0},
      {1, 1, 1, 0, 1, 0, 0, 0},
      {1, 0, 1, 1, 0, 0, 1, 0},
      {1, 0, 0, 0, 1, 1, 1, 0},
  }};
  std::array<std::array<int, 8>, 4> motif_steps{};
  std::array<int, 4> motif_rhythm{};
  for (int m = 0; m < 4; ++m) {
    motif_rhythm[m] = rng.range(0, 4);
    for (auto& s : motif_steps[m]) s = rng.range(-2, 2);
  }
  int degree = 5;  // the tonic an octave up: room to move both ways
  for (int b = 0; b < bars; ++b) {
    const double t0 = b * bar;
    const int in_phrase = b % 4;
    const bool last = b == bars - 1;
    // Bass: tonic or fifth on the first beat, held.
    const int bass_degree = (in_phrase == 2) ? 3 : 0;
    pluck(p, t0, pitch(bass_degree) / 2, last ? bar * 0.9 : bar, 0.55);
    if (!last) pluck(p, t0 + 2 * beat, pitch(bass_degree) / 2 * 1.5, 2 * beat, 0.3);
    if (last) {
      // Resolve: one long tonic, then let everything ring out before the loop point.
      pluck(p, t0, pitch(5), bar * 0.9, 0.6);
      break;
    }
    const int motif = in_phrase == 2 ? 2 + (b / 4) % 2 : (b / 4 + in_phrase) % 2;
    const auto& rhythm = kRhythms[motif_rhythm[motif]];
    for (int s = 0; s < 8; ++s) {
      if (!rhythm[s]) continue;
      degree =
          std::clamp(degree + motif_steps[motif][s] + (in_phrase == 1 && s == 0 ? 1 : 0), 2, 11);
      // Phrase ends lean home.
      if (in_phrase == 3 && s >= 6) degree = 5;
      int len = 1;
      while (s + len < 8 && !rhythm[s + len]) ++len;
      pluck(p, t0 + s * beat / 2, pitch(degree), std::min(len * beat / 2 + 0.4, bar), 0.42);
    }
    if (drums) {
      knock(p, rng, t0 + beat, 0.18);
      knock(p, rng, t0 + 3 * beat, 0.18);
    }
  }
  soften_edges(p, 0.0, 0.15);
  normalise(p, kPeak);
  return encode_mp3(p, kMp3Compression);
}

}  // namespace vk::forge
