// Sound effects ("sound:<role>"): short synthesized sounds, 44.1 kHz 16-bit mono WAV,
// normalised to just under full scale.  Every variation (pitch, noise, colour) is seeded by
// the sound's name, so two swings or two skills never sound quite the same.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio_kit.h"
#include "paint.h"

namespace vk::forge {

namespace {

constexpr int kRate = 44100;
constexpr double kPeak = 0.89;  // -1 dBFS

float noise(Rng& rng) {
  return static_cast<float>(rng.uniform(-1.0, 1.0));
}

// Adds a sine whose frequency glides from f0 to f1 (exponentially) with an exponential decay.
void add_glide(Pcm& p, double start, double length, double f0, double f1, double decay,
               double gain) {
  double phase = 0;
  const std::size_t a = p.at(start), n = std::min(p.samples.size() - a, p.at(length));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    const double f = f0 * std::pow(f1 / f0, t / length);
    phase += 2 * M_PI * f / p.rate;
    const double attack = std::min(1.0, t / 0.002);
    p.samples[a + i] += static_cast<float>(gain * attack * std::exp(-t * decay) * std::sin(phase));
  }
}

// Adds a bell-like partial set (inharmonic ratios) at pitch f.
void add_bell(Pcm& p, double start, double f, double decay, double gain) {
  static constexpr std::pair<double, double> kPartials[] = {
      {1.0, 1.0}, {2.0, 0.45}, {2.76, 0.35}, {5.4, 0.12}};
  for (const auto& [ratio, amp] : kPartials) {
    add_glide(p, start, p.seconds() - start, f * ratio, f * ratio, decay * (0.8 + ratio * 0.3),
              gain * amp);
  }
}

// Adds band-passed noise whose centre sweeps from c0 to c1 under a rise-and-fall envelope.
void add_whoosh(Pcm& p, Rng& rng, double start, double length, double c0, double c1, double q,
                double gain) {
  BandPass bp;
  const std::size_t a = p.at(start), n = std::min(p.samples.size() - a, p.at(length));
  for (std::size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    const double env = std::sin(M_PI * std::pow(u, 0.7));
    const double c = c0 * std::pow(c1 / c0, u);
    p.samples[a + i] += static_cast<float>(gain * env * bp.step(noise(rng), c, q, p.rate));
  }
}

// Adds a burst of noise, high- or low-passed, with an exponential decay.
void add_burst(Pcm& p, Rng& rng, double start, double length, double cutoff, bool high,
               double decay, double gain) {
  OnePole f;
  f.set_lowpass(cutoff, p.rate);
  const std::size_t a = p.at(start), n = std::min(p.samples.size() - a, p.at(length));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    const float x = noise(rng);
    const float y = high ? f.highpass(x) : f.lowpass(x);
    p.samples[a + i] += static_cast<float>(gain * std::exp(-t * decay) * y);
  }
}

Pcm hit(Rng& rng) {
  Pcm p(kRate, 0.32);
  // Thud: a low body dropping in pitch; crack: a sharp bright burst on top.
  add_glide(p, 0, 0.3, rng.uniform(95, 125), rng.uniform(42, 55), 16, 1.0);
  add_burst(p, rng, 0, 0.3, 180, false, 20, 0.9);
  add_burst(p, rng, 0.004, 0.06, rng.uniform(2500, 4000), true, 70, 0.8);
  return p;
}

Pcm hurt(Rng& rng) {
  Pcm p(kRate, 0.4);
  const double f = rng.uniform(260, 320);
  // A falling groan with a little vibrato, on a dull impact.
  double phase = 0;
  for (std::size_t i = 0; i < p.samples.size(); ++i) {
    const double t = static_cast<double>(i) / p.rate;
    const double freq = f * std::pow(0.5, t / 0.35) * (1 + 0.03 * std::sin(2 * M_PI * 18 * t));
    phase += 2 * M_PI * freq / p.rate;
    const double tone = std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
    p.samples[i] += static_cast<float>(0.6 * std::min(1.0, t / 0.01) * std::exp(-t * 7) * tone);
  }
  add_burst(p, rng, 0, 0.15, 600, false, 30, 0.7);
  return p;
}

Pcm confirm(Rng& rng) {
  Pcm p(kRate, 0.7);
  // Two bell notes a fifth apart: a bright "accepted".
  const double f = rng.uniform(780, 900);
  add_bell(p, 0, f, 7, 0.6);
  add_bell(p, 0.09, f * 1.5, 7, 0.5);
  return p;
}

Pcm swing(Rng& rng) {
  Pcm p(kRate, 0.3);
  const double c0 = rng.uniform(500, 900), c1 = rng.uniform(2200, 3600);
  add_whoosh(p, rng, 0, 0.28, c0, c1, 1.6, 1.0);
  return p;
}

// Skill sounds take their colour from the element in the name.
bool has_any(std::string_view name, std::initializer_list<std::string_view> words) {
  for (const auto w : words) {
    if (name.find(w) != std::string_view::npos) return true;
  }
  return false;
}

Pcm skill(std::string_view name, Rng& rng) {
  Pcm p(kRate, 0.8);
  if (has_any(name, {"火", "焰", "烈", "嗜血", "升龙"})) {
    // Fire: a roaring band of noise rising, with a low swell.
    add_whoosh(p, rng, 0, 0.75, 200, 1800, 0.9, 1.0);
    add_glide(p, 0, 0.7, 80, 140, 4, 0.5);
  } else if (has_any(name, {"冰", "水", "甘露", "幻影", "玄"})) {
    // Water and ice: a run of falling droplets over a shimmer.
    for (int k = 0; k < 6; ++k) {
      const double f = rng.uniform(900, 1600);
      add_glide(p, 0.08 * k, 0.12, f, f * 0.55, 25, 0.5);
    }
    add_bell(p, 0.02, rng.uniform(1300, 1600), 9, 0.2);
  } else if (has_any(name, {"雷", "电", "刺", "覆海"})) {
    // Thunder: crackles over a rumble.
    add_glide(p, 0, 0.8, 60, 40, 4, 0.6);
    for (int k = 0; k < 7; ++k) {
      add_burst(p, rng, rng.uniform(0, 0.5), 0.05, rng.uniform(2000, 5000), true, 60, 0.7);
    }
  } else if (has_any(name, {"土", "石", "盾", "地", "圣"})) {
    // Earth: a deep impact and rumbling gravel.
    add_glide(p, 0, 0.6, 110, 38, 8, 1.0);
    add_burst(p, rng, 0, 0.7, 300, false, 5, 0.6);
  } else if (has_any(name, {"木", "毒", "麻痹", "娃娃", "腾空", "沙悟净", "剧毒"})) {
    // Wood and poison: an airy sweep with a hollow pluck.
    add_whoosh(p, rng, 0, 0.5, 1500, 500, 3, 0.7);
    add_glide(p, 0.02, 0.4, rng.uniform(300, 380), rng.uniform(280, 300), 12, 0.6);
  } else {
    // Anything else: a rising magical sweep with its octave.
    const double f = rng.uniform(300, 500);
    add_glide(p, 0, 0.7, f, f * 2.5, 4, 0.6);
    add_glide(p, 0, 0.7, f * 2, f * 5, 5, 0.25);
  }
  return p;
}

Pcm blip(Rng& rng) {
  Pcm p(kRate, 0.25);
  const double f = rng.uniform(400, 900);
  add_glide(p, 0, 0.12, f, f, 25, 0.6);
  add_glide(p, 0.08, 0.17, f * 1.26, f * 1.26, 25, 0.6);
  return p;
}

}  // namespace

Bytes make_sound(const AssetEntry& e, std::string_view role) {
  Rng rng(fnv1a(e.name, fnv1a("sound")));
  Pcm p = role == "hit"       ? hit(rng)
          : role == "hurt"    ? hurt(rng)
          : role == "confirm" ? confirm(rng)
          : role == "swing"   ? swing(rng)
          : role == "skill"   ? skill(e.name, rng)
                              : blip(rng);
  soften_edges(p, 0.001, 0.01);
  normalise(p, kPeak);
  return encode_wav16(p);
}

}  // namespace vk::forge
