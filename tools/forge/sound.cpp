// Sound effects ("sound:<role>"): short synthesized sounds, 44.1 kHz 16-bit mono WAV.
//
// Each role has its own recipe: a blow landing is a thud plus a crack, being hit a dull punch
// with a grunt, the menu confirm a wood tick and two bells.  Swings sound like the hero's
// weapon.  A skill is built from its name: the element its characters name (火 fire, 冰 ice,
// 雷 thunder, 水 water, 土 earth, 木 wood, 毒 poison, 圣 holy light, 阴阳 ...) laid under the
// action they name (斩 a slash, 刺 a thrust, 射 a bow shot, 爆 a blast, 阵 a field, ...); a name
// without an element takes its hero's.  Every sound of a role is brought to the same loudness
// with its peak held under -1 dBFS, and all variation is seeded by the name.
//
// Random draws meant for one call are taken into locals, one statement each: C++ leaves the
// order of a call's arguments open and compilers differ, so drawing inside the argument list
// would make the output depend on the compiler.  The draws keep the order they always had,
// which is why later arguments are often drawn first.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "audio_kit.h"
#include "audio_voices.h"
#include "data/startup_tables.h"
#include "kit.h"
#include "paint.h"

namespace vk::forge {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * M_PI;

float noise(Rng& rng) {
  return static_cast<float>(rng.uniform(-1.0, 1.0));
}

// ---- building blocks -------------------------------------------------------------------------

// An envelope: a quick raised-cosine attack, an optional hold, then an exponential decay with
// time constant `decay`.
struct Env {
  double attack = 0.002;
  double decay = 0.1;
  double hold = 0;
};

// A short fade over the last moments of a layer of n samples (at most 30 ms, a fifth of
// it), so no layer is cut off while it still sounds.
double tail_at(std::size_t i, std::size_t n, int rate) {
  const std::size_t fade = std::max<std::size_t>(1, std::min<std::size_t>(n / 5, rate * 3 / 100));
  return i + fade >= n ? static_cast<double>(n - i) / fade : 1.0;
}

double env_at(const Env& e, double t) {
  if (t < 0) return 0;
  if (t < e.attack) return 0.5 - 0.5 * std::cos(M_PI * t / e.attack);
  t -= e.attack;
  if (t < e.hold) return 1;
  return std::exp(-(t - e.hold) / e.decay);
}

// A sine (plus `overtones` of its 2nd and 3rd harmonics) gliding exponentially from f0 to f1.
void tone(Pcm& p, double start, double length, double f0, double f1, const Env& env, double gain,
          double overtones = 0) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    phase += kTau * f0 * std::pow(f1 / f0, t / length) / p.rate;
    const double v =
        std::sin(phase) + overtones * (0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase));
    p.samples[a + i] += static_cast<float>(gain * env_at(env, t) * tail_at(i, n, p.rate) * v);
  }
}

enum class Filter { Low, Band, High };

// Noise through a filter whose cutoff (or centre) moves exponentially from c0 to c1.
void hiss(Pcm& p, Rng& rng, double start, double length, Filter kind, double c0, double c1,
          double q, const Env& env, double gain) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  Svf f;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    if (i % 16 == 0) f.set(c0 * std::pow(c1 / c0, t / length), q, p.rate);
    const Svf::Out o = f.step(noise(rng));
    const float y = kind == Filter::Low ? o.low : kind == Filter::Band ? o.band : o.high;
    p.samples[a + i] += static_cast<float>(gain * env_at(env, t) * tail_at(i, n, p.rate) * y);
  }
}

// Air moving past: band-passed noise sweeping c0 -> c1 under a rise-and-fall envelope that
// peaks at `peak_at` of its length.
void whoosh(Pcm& p, Rng& rng, double start, double length, double c0, double c1, double q,
            double gain, double peak_at = 0.45) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  Svf f;
  for (std::size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / std::max<std::size_t>(1, n);
    if (i % 16 == 0) f.set(c0 * std::pow(c1 / c0, u), q, p.rate);
    const double env = u < peak_at ? std::sin(M_PI / 2 * u / peak_at)
                                   : std::cos(M_PI / 2 * (u - peak_at) / (1 - peak_at));
    p.samples[a + i] += static_cast<float>(gain * env * env * 2.2 * f.band(noise(rng)));
  }
}

// Sparse clicks, each a tiny decaying burst, band-passed at `centre`; their level fades with
// time constant `fade` (fire crackle, gravel, leaves).
void crackle(Pcm& p, Rng& rng, double start, double length, double density, double centre,
             double gain, double fade) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  Svf f;
  f.set(centre, 1.2, p.rate);
  const double chance = density / p.rate;
  double burst = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    if (rng.unit() < chance) burst = rng.uniform(0.4, 1.0);
    burst *= 0.985;
    const double y = f.band(static_cast<float>(burst * noise(rng)));
    p.samples[a + i] +=
        static_cast<float>(gain * 3.0 * std::exp(-t / fade) * tail_at(i, n, p.rate) * y);
  }
}

// Short sine blips rising in pitch: bubbles.
void bubbles(Pcm& p, Rng& rng, double start, double length, int count, double f_lo, double f_hi,
             double gain) {
  for (int k = 0; k < count; ++k) {
    const double t0 = start + rng.uniform(0, length * 0.85);
    const double f = rng.uniform(f_lo, f_hi), life = rng.uniform(0.03, 0.07);
    const double g = gain * rng.uniform(0.5, 1.0);
    const double f1 = f * rng.uniform(1.5, 2.2);
    tone(p, t0, life * 2, f, f1, Env{0.003, life * 0.45}, g);
  }
}

// Many short high pings: glittering ice or light.
void sparkle(Pcm& p, Rng& rng, double start, double length, int count, double f_lo, double f_hi,
             double gain) {
  for (int k = 0; k < count; ++k) {
    // Crowded at the start, thinning out: a burst of crystals.
    const double u = rng.unit();
    const double t0 = start + length * 0.8 * u * u;
    const double g = gain * rng.uniform(0.4, 1.0);
    const double ring = rng.uniform(0.12, 0.35);
    const double f = rng.uniform(f_lo, f_hi);
    bell(p, t0, f, ring, g);
  }
}

// Electricity: a jittering sawtooth, band-passed and switched on and off in ragged bursts.
void buzz(Pcm& p, Rng& rng, double start, double length, double f, double gain) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  Svf band;
  band.set(1800, 0.8, p.rate);
  double phase = 0, gate = 1, level = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    if (i % 220 == 0) gate = rng.unit() < 0.7 ? rng.uniform(0.5, 1.0) : 0.0;
    level += (gate - level) * 0.02;
    phase += f * rng.uniform(0.6, 1.6) / p.rate;
    phase -= std::floor(phase);
    const double saw = 2 * phase - 1;
    const double fade = 1.0 - t / length;
    p.samples[a + i] +=
        static_cast<float>(gain * level * fade * 1.6 * band.band(static_cast<float>(saw)));
  }
}

// A low rumble: low-passed noise whose level churns slowly.
void rumble(Pcm& p, Rng& rng, double start, double length, double cutoff, double gain) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  Svf lo;
  lo.set(cutoff, 0.9, p.rate);
  const double rate1 = rng.uniform(5, 9), ph = rng.uniform(0, kTau);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    const double churn = 0.7 + 0.3 * std::sin(kTau * rate1 * t + ph);
    const double env = env_at(Env{0.02, length * 0.38}, t);
    p.samples[a + i] +=
        static_cast<float>(gain * 3.0 * churn * env * tail_at(i, n, p.rate) * lo.low(noise(rng)));
  }
}

// ---- the fixed sounds --------------------------------------------------------------------------

Pcm hit(Rng& rng) {
  Pcm p(kRate, 0.3);
  // Thud: a low body dropping in pitch; crack: a sharp bright burst and snap on top.
  const double thud_to = rng.uniform(45, 52);
  const double thud_from = rng.uniform(120, 145);
  tone(p, 0, 0.28, thud_from, thud_to, Env{0.001, 0.07}, 1.0, 0.3);
  hiss(p, rng, 0, 0.2, Filter::Low, 420, 160, 0.7, Env{0.001, 0.035}, 0.8);
  hiss(p, rng, 0.002, 0.06, Filter::Band, rng.uniform(2800, 3600), 1800, 0.6, Env{0.0005, 0.011},
       1.2);
  tone(p, 0.001, 0.03, rng.uniform(1700, 2100), 900, Env{0.0005, 0.006}, 0.35);
  return p;
}

// A short "ugh": a glottal buzz through two vowel formants, falling in pitch.
void grunt(Pcm& p, Rng& rng, double start, double length, double f0, double gain) {
  const std::size_t a = p.at(start), n = p.span(a, length);
  Svf f1, f2;
  f1.set(rng.uniform(560, 660), 4.5, p.rate);
  f2.set(rng.uniform(980, 1150), 6.0, p.rate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / p.rate;
    phase += f0 * std::pow(0.7, t / length) / p.rate;
    phase -= std::floor(phase);
    const double pulse = std::pow(std::sin(M_PI * phase), 8) - 0.2;  // a breathy glottal pulse
    const float src = static_cast<float>(pulse + 0.06 * noise(rng));
    const double v = f1.band(src) + 0.6 * f2.band(src);
    const double env = env_at(Env{0.012, length * 0.35}, t) * tail_at(i, n, p.rate);
    p.samples[a + i] += static_cast<float>(gain * 2.5 * env * v);
  }
}

Pcm hurt(Rng& rng) {
  Pcm p(kRate, 0.38);
  // A dull punch into the body, a crunch, and the hero's grunt.
  tone(p, 0, 0.25, rng.uniform(95, 110), 48, Env{0.001, 0.06}, 0.9, 0.2);
  hiss(p, rng, 0, 0.15, Filter::Low, 600, 250, 0.7, Env{0.001, 0.045}, 0.7);
  hiss(p, rng, 0.003, 0.05, Filter::Band, 1500, 1100, 1.0, Env{0.001, 0.015}, 0.4);
  grunt(p, rng, 0.015, 0.3, rng.uniform(135, 160), 0.75);
  return p;
}

Pcm confirm(Rng& rng) {
  Pcm p(kRate, 0.55);
  // A wood tick and two bells a fifth apart (sol, then re above): a bright "accepted".
  drum(p, rng, 0, Drum::Block, 0.5, 1.4);
  const double f = 784.0 * std::pow(2.0, rng.range(-1, 1) / 12.0);
  bell(p, 0.005, f, 0.5, 0.55);
  bell(p, 0.075, f * 1.5, 0.45, 0.5);
  return p;
}

// ---- swings ------------------------------------------------------------------------------------

// Metal rings jangling on a staff: tiny bells in a cluster.
void jingle(Pcm& p, Rng& rng, double start, double spread, int rings, double gain) {
  for (int k = 0; k < rings; ++k) {
    const double t = start + spread * std::pow(rng.unit(), 1.5);
    const double g = gain * rng.uniform(0.5, 1.0);
    const double ring = rng.uniform(0.12, 0.28);
    const double f = rng.uniform(2400, 4600);
    bell(p, t, f, ring, g);
  }
}

// A bow's string released: a short bright pluck with the arrow's whizz.
void twang(Pcm& p, Rng& rng, double start, double f, double whizz_len, double gain) {
  pluck(p, rng, start, f, 0.3, gain, PluckTone{0.35, 0.95, 0.08});
  tone(p, start, 0.02, 2400, 1500, Env{0.0005, 0.004}, gain * 0.3);  // the string's slap
  whoosh(p, rng, start + 0.008, whizz_len, 2600, 5400, 3.0, gain * 0.55, 0.15);
}

Pcm swing(std::string_view name, Rng& rng) {
  const int hero = [&] {
    for (std::size_t i = 0; i < data::k四人.size(); ++i) {
      if (name.starts_with(data::k四人[i])) return static_cast<int>(i);
    }
    return -1;
  }();
  const bool second = !name.empty() && name.back() == '2';
  Pcm p(kRate, 0.42);
  switch (hero) {
    case 0:  // the staff: a deep, round whoosh with the hum of a heavy pole
      if (!second) {
        whoosh(p, rng, 0, 0.3, 320, 1400, 1.1, 1.0, 0.55);
        tone(p, 0.03, 0.26, 95, 130, Env{0.1, 0.06}, 0.25);
      } else {  // a spin: two quick passes
        whoosh(p, rng, 0, 0.17, 450, 1700, 1.2, 0.8, 0.6);
        whoosh(p, rng, 0.13, 0.2, 400, 1500, 1.2, 1.0, 0.5);
      }
      break;
    case 1:  // the monk's ringed staff: a soft swipe and its rings chiming
      whoosh(p, rng, 0, 0.26, 600, 2000, 1.0, 0.55, 0.5);
      jingle(p, rng, second ? 0.1 : 0.06, 0.12, second ? 8 : 6, 0.4);
      break;
    case 2:  // the rake: a slow heavy sweep that lands with a thump and the tines' clank
    {
      const double land = second ? 0.17 : 0.22;
      whoosh(p, rng, 0, land + 0.02, 200, 700, 0.9, 0.9, 0.7);
      tone(p, land, 0.18, second ? 85 : 100, 42, Env{0.001, 0.05}, 1.0, 0.3);
      hiss(p, rng, land, 0.1, Filter::Low, 500, 200, 0.7, Env{0.001, 0.03}, 0.5);
      for (int k = 0; k < 3; ++k) {
        bell(p, land + 0.004 * k, rng.uniform(700, 1700), 0.14, 0.18);
      }
      break;
    }
    case 3:  // the bow: the string's twang and the arrow away
      twang(p, rng, 0, second ? rng.uniform(125, 140) : rng.uniform(100, 115), second ? 0.26 : 0.2,
            1.0);
      break;
    case 4:  // the spear: a sharp thrust with a whistle and the tip's glint
      if (!second) {
        whoosh(p, rng, 0, 0.15, 1300, 3800, 2.2, 1.0, 0.3);
        hiss(p, rng, 0.01, 0.12, Filter::Band, 2600, 4300, 9, Env{0.01, 0.04}, 0.6);
        bell(p, 0.1, rng.uniform(3000, 3400), 0.16, 0.15);
      } else {  // a double jab
        whoosh(p, rng, 0, 0.1, 1400, 3600, 2.2, 0.8, 0.3);
        whoosh(p, rng, 0.1, 0.13, 1500, 4000, 2.2, 1.0, 0.3);
        bell(p, 0.19, rng.uniform(3000, 3400), 0.16, 0.15);
      }
      break;
    default: {
      const double c1 = rng.uniform(2200, 3600);
      const double c0 = rng.uniform(500, 900);
      whoosh(p, rng, 0, 0.28, c0, c1, 1.6, 1.0);
      break;
    }
  }
  return p;
}

// ---- skills ------------------------------------------------------------------------------------

enum class Element { Fire, Ice, Thunder, Water, Earth, Wood, Poison, Holy, YinYang, None };

// The element a name's characters call for; the order settles names with two ("冰龙波" is ice,
// not water).
Element element_in(std::string_view name) {
  if (has_any(name, {"火", "焰", "炎", "灼", "嗜血"})) return Element::Fire;
  if (has_any(name, {"冰", "寒", "雪", "霜"})) return Element::Ice;
  if (has_any(name, {"雷", "电", "霆"})) return Element::Thunder;
  if (has_any(name, {"水", "雨", "波", "海", "露", "浪"})) return Element::Water;
  if (has_any(name, {"土", "石", "沙", "山", "岩", "地"})) return Element::Earth;
  if (has_any(name, {"毒", "麻痹", "巫"})) return Element::Poison;
  if (has_any(name, {"木", "叶", "藤", "绿", "林"})) return Element::Wood;
  if (has_any(name, {"圣", "佛", "光", "金"})) return Element::Holy;
  if (has_any(name, {"阴", "阳"})) return Element::YinYang;
  return Element::None;
}

// Each hero's own element, for skills whose names carry none.
constexpr std::array<Element, 5> kHeroElements{Element::Fire, Element::Water, Element::Earth,
                                               Element::Wood, Element::Thunder};

// Which hero a sound belongs to: by the hero's name in it, else by the skill rows (a row's
// skill named exactly, or sharing the first two characters: "腾空射" goes with "腾空击").
int hero_of(std::string_view name) {
  for (std::size_t i = 0; i < data::k四人.size(); ++i) {
    if (name.starts_with(data::k四人[i])) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < data::k技名.size(); ++i) {
    for (const auto s : data::k技名[i]) {
      if (s == name) return static_cast<int>(i);
    }
  }
  const std::size_t two = std::min<std::size_t>(name.size(), 6);  // two CJK characters
  for (std::size_t i = 0; i < data::k技名.size(); ++i) {
    for (const auto s : data::k技名[i]) {
      if (two == 6 && s.size() >= 6 && s.substr(0, 6) == name.substr(0, 6)) {
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}

enum class Action {
  Slash,
  Thrust,
  Shot,
  Blast,
  Field,
  Wave,
  Shield,
  Storm,
  Charge,
  Flash,
  Dance,
  Change,
  Chant,
  PowerUp,
  Curse,
  Cast
};

Action action_in(std::string_view bare, int hero) {
  if (has_any(bare, {"风暴"})) return Action::Storm;
  if (has_any(bare, {"爆", "破"})) return Action::Blast;
  if (has_any(bare, {"阵"})) return Action::Field;
  if (has_any(bare, {"盾"})) return Action::Shield;
  if (has_any(bare, {"射"})) return Action::Shot;
  if (has_any(bare, {"斩"})) return Action::Slash;
  if (has_any(bare, {"刺"})) return Action::Thrust;
  if (has_any(bare, {"波", "翻"})) return Action::Wave;
  if (has_any(bare, {"闪"})) return Action::Flash;
  if (has_any(bare, {"舞"})) return Action::Dance;
  if (has_any(bare, {"变", "幻", "影"})) return Action::Change;
  if (has_any(bare, {"诀", "咒", "经"})) return Action::Chant;
  if (has_any(bare, {"眼", "吼", "怒"})) return Action::PowerUp;
  if (has_any(bare, {"娃娃", "麻痹"})) return Action::Curse;
  if (has_any(bare, {"突", "击"})) return Action::Charge;
  // A hero's extra basic attack ("…普攻3") sounds like the hero's weapon.
  if (has_any(bare, {"普攻"})) return hero == 3 ? Action::Shot : Action::Slash;
  return Action::Cast;
}

double length_of(Action a) {
  switch (a) {
    case Action::Thrust:
      return 0.45;
    case Action::Flash:
      return 0.5;
    case Action::Slash:
    case Action::Shot:
      return 0.6;
    case Action::Charge:
      return 0.75;
    case Action::Wave:
    case Action::Shield:
    case Action::Dance:
      return 0.9;
    case Action::Blast:
    case Action::Change:
    case Action::Chant:
    case Action::Curse:
    case Action::Cast:
      return 1.0;
    case Action::Field:
    case Action::PowerUp:
      return 1.15;
    case Action::Storm:
      return 1.4;
  }
  return 0.8;
}

// The element's own colour, over `len` seconds from t0, at `k` strength.
void element_layer(Pcm& p, Rng& rng, Element el, double t0, double len, double k) {
  switch (el) {
    case Element::Fire:  // a roaring rush of flame, crackling, over a low swell
      whoosh(p, rng, t0, len, 250, 1700, 0.6, 0.9 * k, 0.35);
      hiss(p, rng, t0, len, Filter::Low, 200, 120, 0.7, Env{0.04, len * 0.45}, 0.5 * k);
      crackle(p, rng, t0 + 0.03, len * 0.9, 45, 3200, 0.5 * k, len * 0.5);
      tone(p, t0, len, 70, 110, Env{0.08, len * 0.4}, 0.3 * k, 0.3);
      break;
    case Element::Ice:  // glassy crystals forming, a bell-like shimmer and a cold breath
      sparkle(p, rng, t0, len, 18, 2600, 7000, 0.35 * k);
      bell(p, t0, rng.uniform(1650, 1850), std::min(0.9, len), 0.35 * k);
      bell(p, t0 + 0.05, rng.uniform(2500, 2750), std::min(0.7, len), 0.22 * k);
      hiss(p, rng, t0, len, Filter::High, 5000, 7500, 0.7, Env{len * 0.3, len * 0.3}, 0.22 * k);
      break;
    case Element::Thunder: {  // a crack, crackling electricity, and the rumble after
      hiss(p, rng, t0, 0.1, Filter::Band, 3200, 1400, 0.5, Env{0.0008, 0.02}, 1.1 * k);
      buzz(p, rng, t0 + 0.01, len * 0.5, rng.uniform(60, 85), 0.5 * k);
      rumble(p, rng, t0 + 0.02, len, 150, 0.9 * k);
      const double second = t0 + rng.uniform(0.08, 0.2);
      hiss(p, rng, second, 0.08, Filter::Band, 2600, 1500, 0.6, Env{0.0008, 0.015}, 0.6 * k);
      break;
    }
    case Element::Water:  // a splash, bubbles, and the wash of a wave
      hiss(p, rng, t0, 0.35, Filter::Band, 2800, 600, 0.7, Env{0.004, 0.12}, 0.8 * k);
      bubbles(p, rng, t0 + 0.03, len * 0.8, 12, 300, 900, 0.35 * k);
      whoosh(p, rng, t0, len, 400, 1200, 0.5, 0.45 * k, 0.3);
      break;
    case Element::Earth:  // a deep impact, rumbling ground and falling gravel
      tone(p, t0, std::min(len, 0.5), 90, 34, Env{0.002, 0.16}, 1.0 * k, 0.2);
      rumble(p, rng, t0, len, 140, 0.9 * k);
      crackle(p, rng, t0 + 0.02, len * 0.85, 60, 1300, 0.45 * k, len * 0.4);
      break;
    case Element::Wood: {  // rustling leaves and hollow wooden knocks
      crackle(p, rng, t0, len, 260, 4600, 0.22 * k, len * 0.5);
      whoosh(p, rng, t0, len * 0.7, 1500, 600, 1.5, 0.4 * k, 0.4);
      const int knocks = rng.range(2, 3);
      for (int i = 0; i < knocks; ++i) {
        const double f = rng.uniform(480, 760);
        const double at = t0 + 0.07 * i;
        tone(p, at, 0.12, f, f * 0.98, Env{0.001, 0.035}, 0.45 * k, 0.4);
      }
      break;
    }
    case Element::Poison:  // slow bubbling and a queasy, beating drone
      bubbles(p, rng, t0, len, 10, 140, 420, 0.5 * k);
      tone(p, t0, len, 196, 180, Env{0.06, len * 0.4}, 0.25 * k, 0.5);
      tone(p, t0, len, 207, 189, Env{0.06, len * 0.4}, 0.25 * k, 0.5);
      hiss(p, rng, t0, len, Filter::Band, 1100, 900, 2.0, Env{0.1, len * 0.3}, 0.25 * k);
      break;
    case Element::Holy: {  // bright bells in a pentatonic chord and a glow of light
      static constexpr std::array<double, 4> kChord{1046.5, 1318.5, 1568.0, 2093.0};
      for (std::size_t i = 0; i < kChord.size(); ++i) {
        bell(p, t0 + 0.035 * i, kChord[i], std::min(1.2, len + 0.2), 0.3 * k);
      }
      for (const double f : {523.25, 659.25, 783.99}) {
        tone(p, t0, len, f, f, Env{0.15, len * 0.45}, 0.12 * k, 0.2);
      }
      sparkle(p, rng, t0 + 0.05, len * 0.8, 10, 3000, 6000, 0.15 * k);
      break;
    }
    case Element::YinYang:  // two voices passing each other, meeting in a bell
      tone(p, t0, len, 220, 880, Env{0.1, len * 0.5}, 0.35 * k, 0.3);
      tone(p, t0, len, 880, 220, Env{0.1, len * 0.5}, 0.35 * k, 0.3);
      bell(p, t0 + len * 0.45, 1318.5, 0.6, 0.3 * k);
      whoosh(p, rng, t0, len, 400, 2400, 1.2, 0.35 * k);
      break;
    case Element::None: {  // a rising magical sweep with its octave
      const double f = rng.uniform(300, 500);
      tone(p, t0, len, f, f * 2.5, Env{0.05, len * 0.4}, 0.5 * k);
      tone(p, t0, len, f * 2, f * 5, Env{0.05, len * 0.4}, 0.2 * k);
      break;
    }
  }
}

// The movement the name describes, at the start of the sound.
void action_layer(Pcm& p, Rng& rng, Action a, double len) {
  switch (a) {
    case Action::Slash:  // the blade through the air and its ring
      whoosh(p, rng, 0, 0.22, 700, 3600, 1.6, 0.9, 0.6);
      bell(p, 0.12, rng.uniform(2100, 2500), 0.35, 0.18);
      break;
    case Action::Thrust:  // a sharp jab with a whistle
      whoosh(p, rng, 0, 0.14, 1300, 3800, 2.2, 0.9, 0.3);
      hiss(p, rng, 0.01, 0.12, Filter::Band, 2600, 4300, 9, Env{0.01, 0.04}, 0.5);
      break;
    case Action::Shot:
      twang(p, rng, 0, rng.uniform(105, 130), 0.28, 0.9);
      break;
    case Action::Blast:  // a heavy low boom and its blast of air
      tone(p, 0.01, 0.6, 75, 28, Env{0.002, 0.22}, 1.0, 0.3);
      hiss(p, rng, 0.01, 0.5, Filter::Low, 2400, 350, 0.7, Env{0.002, 0.18}, 0.9);
      break;
    case Action::Field:  // a field opening: a bell and a held fifth swelling up
      bell(p, 0, 1046.5, 0.9, 0.2);
      tone(p, 0, len, 130.8, 130.8, Env{0.2, len * 0.5}, 0.25, 0.4);
      tone(p, 0, len, 196.0, 196.0, Env{0.2, len * 0.5}, 0.18, 0.4);
      break;
    case Action::Wave:  // a wave rolling out
      whoosh(p, rng, 0, len * 0.8, 300, 2000, 0.8, 0.6, 0.5);
      break;
    case Action::Shield:  // a resonant hum and a clear bell: the shield rising
      tone(p, 0, 0.8, 174.6, 174.6, Env{0.03, 0.3}, 0.35, 0.4);
      tone(p, 0, 0.8, 261.6, 261.6, Env{0.03, 0.3}, 0.25, 0.4);
      bell(p, 0, 1396.9, 0.8, 0.35);
      bell(p, 0.03, 2093.0, 0.6, 0.2);
      break;
    case Action::Storm:  // two swirling gusts
      whoosh(p, rng, 0, len * 0.7, 300, 1500, 0.7, 0.6, 0.5);
      whoosh(p, rng, len * 0.3, len * 0.65, 500, 2200, 0.7, 0.6, 0.4);
      break;
    case Action::Charge:  // rushing forward
      whoosh(p, rng, 0, 0.38, 400, 2400, 1.0, 0.8, 0.7);
      break;
    case Action::Flash:  // a bright flash of light and speed
      hiss(p, rng, 0, 0.1, Filter::High, 4000, 4000, 0.7, Env{0.0008, 0.04}, 0.5);
      whoosh(p, rng, 0, 0.18, 1500, 5000, 1.5, 0.6, 0.3);
      break;
    case Action::Dance:  // a flurry of three sweeps
      for (int i = 0; i < 3; ++i) {
        const double c1 = rng.uniform(2000, 3200);
        const double c0 = rng.uniform(500, 900);
        whoosh(p, rng, 0.16 * i, 0.2, c0, c1, 1.4, 0.6, 0.5);
      }
      break;
    case Action::Change:  // a shimmer of transformation
      sparkle(p, rng, 0, len * 0.8, 12, 1800, 5000, 0.18);
      tone(p, 0, len * 0.7, 300, 900, Env{0.08, len * 0.3}, 0.25, 0.3);
      break;
    case Action::Chant:  // an incantation: three bells climbing the scale
      for (int i = 0; i < 3; ++i) {
        static constexpr std::array<double, 3> kNotes{880.0, 1046.5, 1318.5};
        bell(p, 0.06 * i, kNotes[i], 0.45, 0.22);
      }
      break;
    case Action::PowerUp:  // power gathering: a low rising growl and two heartbeats
      tone(p, 0, len * 0.8, 55, 110, Env{0.15, len * 0.35}, 0.5, 0.6);
      drum(p, rng, 0.02, Drum::Big, 0.6, 1.0);
      drum(p, rng, 0.26, Drum::Big, 0.5, 1.0);
      break;
    case Action::Curse:  // a wobbling, sinking tone
      tone(p, 0, len * 0.8, 320, 150, Env{0.04, len * 0.3}, 0.3, 0.5);
      tone(p, 0, len * 0.8, 337, 158, Env{0.04, len * 0.3}, 0.3, 0.5);
      break;
    case Action::Cast:  // a short rising chime
      bell(p, 0, 1174.7, 0.5, 0.2);
      bell(p, 0.07, 1568.0, 0.5, 0.2);
      whoosh(p, rng, 0, 0.3, 500, 2200, 1.2, 0.4);
      break;
  }
}

Pcm skill(std::string_view name, Rng& rng) {
  const int hero = hero_of(name);
  // The hero's own name says nothing about the element ("沙悟净" holds 沙, sand).
  std::string_view bare = name;
  if (hero >= 0 && name.starts_with(data::k四人[hero]))
    bare.remove_prefix(data::k四人[hero].size());
  Element el = element_in(bare);
  double strength = 1.0;
  if (el == Element::None && hero >= 0) {
    el = kHeroElements[hero];
    strength = 0.45;  // a hint of the hero's element under the movement
  }
  const Action act = action_in(bare, hero);
  // The stages of a move: the first lighter, the third the heaviest (it lands with a blast).
  const bool stage1 = has_any(bare, {"一段"}), stage3 = has_any(bare, {"三段"});
  double len = length_of(act) * (stage1 ? 0.85 : 1.0);
  if (stage3) len = std::max(len, 0.95);
  Pcm p(kRate, len + 0.15);
  action_layer(p, rng, act, len);
  const double offset = act == Action::Shot || act == Action::Thrust ? 0.03 : 0.0;
  element_layer(p, rng, el, offset, len - offset, strength * (stage1 ? 0.8 : 1.0));
  if (stage3 && act != Action::Blast) action_layer(p, rng, Action::Blast, len);
  return p;
}

Pcm blip(Rng& rng) {
  Pcm p(kRate, 0.25);
  const double f = rng.uniform(400, 900);
  bell(p, 0, f, 0.2, 0.6);
  bell(p, 0.08, f * 1.26, 0.17, 0.6);
  return p;
}

struct Level {
  std::string_view role;
  double loudness_db;  // the loudest 100 ms, K-weighted
};

// Blows and skills sit forward, swings a little under them, the menu chime politely below.
constexpr std::array<Level, 5> kLevels{
    {{"hit", -9.0}, {"hurt", -10.0}, {"skill", -10.0}, {"swing", -12.0}, {"confirm", -13.0}}};

}  // namespace

Bytes make_sound(const AssetEntry& e, std::string_view role) {
  const FlushDenormals fast_floats;
  Rng rng(fnv1a(e.name, fnv1a("sound")));
  Pcm p = role == "hit"       ? hit(rng)
          : role == "hurt"    ? hurt(rng)
          : role == "confirm" ? confirm(rng)
          : role == "swing"   ? swing(e.name, rng)
          : role == "skill"   ? skill(e.name, rng)
                              : blip(rng);
  double target = -13.0;
  for (const auto& l : kLevels) {
    if (l.role == role) target = l.loudness_db;
  }
  soften_edges(p, 0.0015, 0.04);
  fit_loudness(p, momentary_max_db, target, kCeilingMinus1Db);
  return encode_wav16(p);
}

}  // namespace vk::forge
