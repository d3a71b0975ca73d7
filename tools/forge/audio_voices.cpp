// The instruments (see audio_voices.h).
#include "audio_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace vk::forge {

namespace {

constexpr double kTau = 2 * M_PI;

// White noise. Each call advances the generator, so changing how many a voice draws changes
// whatever is made from the same generator afterwards.
float noise(Rng& rng) {
  return static_cast<float>(rng.uniform(-1.0, 1.0));
}

// A raised-cosine ramp 0 -> 1 over [0, len].
double ramp(double t, double len) {
  if (t <= 0) return 0;
  // Also covers a len of 0: a t above 0 is then past the end, and the division below is not
  // reached.
  if (t >= len) return 1;
  return 0.5 - 0.5 * std::cos(M_PI * t / len);
}

// One cycle of a waveform in a table, read with linear interpolation: a tune calls its
// oscillators tens of millions of times, far too often for std::sin.
constexpr int kTableSize = 4096;
using Table = std::array<float, kTableSize + 1>;

// Built on first use and shared by the oscillators. The extra last entry closes the cycle, so that
// read can interpolate from entry 4095 to its neighbour.
const Table& sine_table() {
  static const Table table = [] {
    Table t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(kTau * i / kTableSize));
    return t;
  }();
  return table;
}

// Phase is in cycles and only its fraction counts: 2.25 gives x = 1024, a quarter of the way
// through the table.
double read(const Table& table, double cycles) {
  const double x = (cycles - std::floor(cycles)) * kTableSize;
  const auto i = static_cast<int>(x);
  const double f = x - i;
  return table[i] + f * (table[i + 1] - table[i]);
}

double sine(double cycles) {
  return read(sine_table(), cycles);
}

class WaveTable {
 public:
  // The sum of harmonics 1, 2, ... with the given amplitudes.
  explicit WaveTable(std::initializer_list<double> harmonics) {
    const Table& base = sine_table();
    for (int i = 0; i <= kTableSize; ++i) {
      double v = 0;
      int h = 1;
      // Harmonic h steps through the sine h entries at a time, wrapping round: h = 3 at i = 2000
      // reads entry 6000 % 4096 = 1904. The sum is not normalised, so callers scale it.
      for (const double a : harmonics) v += a * base[(h++ * i) % kTableSize];
      table_[i] = static_cast<float>(v);
    }
  }
  double at(double cycles) const { return read(table_, cycles); }

 private:
  Table table_{};
};

// An exponential decay with time constant `tau`, one multiply per sample.
class Decay {
 public:
  Decay(double tau, double rate) : k_(std::exp(-1.0 / (tau * rate))) {}
  // Returns the level before the step, so the first value is exactly 1. Call it once per sample,
  // or the time constant no longer holds.
  double next() {
    const double v = v_;
    v_ *= k_;
    return v;
  }

 private:
  double v_ = 1, k_;
};

}  // namespace

// A Karplus-Strong string: a delay line about one period long starts out full of noise and is fed
// back through a low-pass, a loss and a tuning all-pass. Like the other voices it adds to what is
// already in the buffer and is cut at the buffer's end.
void pluck(Pcm& out, Rng& rng, double start, double freq, double length, double gain,
           const PluckTone& tone) {
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  // At most a quarter of the rate, so a period has at least 4 samples and leaves room for the
  // delay line and the filters; the lower bound limits the line's length.
  freq = std::clamp(freq, 20.0, rate / 4);
  const double period = rate / freq;
  // Loop filter (1 - s) + s z^-1: a gentle low-pass that dulls the upper partials each trip
  // round the string; s = 0.5 is the classic average, smaller is brighter.
  const double s = 0.5 - 0.3 * std::clamp(tone.brightness, 0.0, 1.0);
  const double w0 = kTau / period;
  // The loop filter's own loss at the fundamental. Dividing it out below makes the string ring for
  // t60 whatever its brightness.
  const double loop_mag = std::sqrt((1 - s) * (1 - s) + s * s + 2 * s * (1 - s) * std::cos(w0));
  // The loss per trip that gives -60 dB after t60: 2 s at 200 Hz is 400 trips of 10^(-3/400) =
  // 0.983 each. The cap matters because the loop filter passes DC unchanged, so a gain above 1
  // would make the string grow instead of decay.
  const double rho = std::min(0.99995, std::pow(10.0, -3.0 / (tone.t60 * freq)) / loop_mag);
  // The rest of the period: a whole delay line plus an all-pass for the fraction.
  const double rest = period - s;
  // Taking 0.1 off first keeps frac between 0.1 and 1.1, so c stays at or below 0.82 and the
  // all-pass settles quickly. At 44100 Hz, 440 Hz and s = 0.35: rest = 99.877, delay = 99, frac =
  // 0.877, c = 0.066.
  const auto delay = static_cast<std::size_t>(std::max(2.0, std::floor(rest - 0.1)));
  const double frac = rest - delay;
  const double c = (1 - frac) / (1 + frac);

  // The pluck: noise, dulled by how softly it is plucked, with the comb of the pick position.
  std::vector<float> line(delay);
  OnePole soft;
  soft.set_lowpass(freq * (1.5 + 18 * tone.brightness), out.rate);
  std::vector<float> raw(delay);
  for (auto& v : raw) v = soft.lowpass(noise(rng));
  // Subtracting a copy shifted by this much cancels the harmonics that repeat over the shift: a
  // pick of 0.25 on a line of 100 shifts by 25 and removes every fourth harmonic.
  const auto pick = static_cast<std::size_t>(std::max(1.0, tone.pick * delay));
  // The tiny starting peak keeps the division for scale finite when the line is all zeros.
  double mean = 0, peak = 1e-6;
  for (std::size_t i = 0; i < delay; ++i) {
    line[i] = raw[i] - raw[(i + pick) % delay];
    mean += line[i];
  }
  // An offset would outlast the notes' partials, since the loop's low-pass does not weaken it, so
  // it is taken out before the string starts.
  mean /= delay;
  for (auto& v : line) {
    v -= static_cast<float>(mean);
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
  }
  // Noise bursts differ in height; scaling by the peak makes equal gains start equally loud.
  const double scale = gain / peak;

  const std::size_t sounding = out.span(a, length);
  // A 60 ms fade after the note's length, like a hand laid on the string; it shrinks to nothing if
  // the buffer ends first.
  const std::size_t damp = out.span(a + sounding, 0.06);
  const std::size_t total = sounding + damp;
  const std::size_t attack = std::max<std::size_t>(1, static_cast<std::size_t>(rate * 0.0015));
  std::size_t idx = 0;
  double prev = 0, ap_x = 0, ap_y = 0, loudest = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double y = line[idx];
    const double filtered = rho * ((1 - s) * y + s * prev);
    prev = y;
    // First-order all-pass: it delays by frac without changing the level, which tunes the string
    // between whole samples.
    const double ap = c * filtered + ap_x - c * ap_y;
    ap_x = filtered;
    ap_y = ap;
    // Written into the slot just read, so it comes back after exactly delay samples.
    line[idx] = static_cast<float>(ap);
    if (++idx == delay) idx = 0;
    double env = i < attack ? static_cast<double>(i) / attack : 1.0;
    if (i >= sounding) env *= 1.0 - ramp(static_cast<double>(i - sounding), damp);
    out.samples[a + i] += static_cast<float>(scale * env * y);
    // Stop once the string has died away (checked once per period).
    loudest = std::max(loudest, std::fabs(y));
    if (idx == 0) {
      // Tested before scale is applied, so the stopping point does not depend on gain.
      if (loudest < 2e-4 && i > rate * 0.05) break;
      loudest = 0;
    }
  }
}

// A table waveform plus filtered breath noise. Glide, vibrato and sag all act on the frequency,
// which is summed into phase, so the wave stays continuous while the pitch moves.
void flute(Pcm& out, Rng& rng, double start, double freq, double length, double gain,
           const FluteTone& tone) {
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  const std::size_t total = out.span(a, length + tone.release);
  const double b = tone.brightness;
  const WaveTable wave{1.0, 0.38 * b, 0.16 * b, 0.07 * b};
  // Offsets most of the level the harmonics add as brightness rises.
  const double norm = gain / (1.0 + 0.5 * b);
  const double vib_rate = rng.uniform(4.8, 5.8), vib_phase = rng.unit();
  Svf breath;
  breath.set(std::min(freq * 2.2, 7000.0), 1.2, out.rate);
  Decay puff(0.045, rate);
  const double sag_from = length * 0.66;
  double phase = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / rate;
    double f = freq;
    // A glide_from of 0 means no glide; otherwise the pitch slides to freq within 90 ms.
    if (tone.glide_from > 0 && t < 0.09) {
      f = tone.glide_from + (freq - tone.glide_from) * ramp(t, 0.09);
    }
    // Vibrato waits 0.22 s and reaches full depth at 0.57 s, so short notes stay straight.
    if (t > 0.22) f *= 1.0 + tone.vibrato * ramp(t - 0.22, 0.35) * sine(vib_rate * t + vib_phase);
    if (tone.sag != 0 && t > sag_from) {
      // u runs from 0 at 66% of the note to 1 at the end of the release. Squared, it starts the
      // fall gently; a sag of 12 semitones ends at half the frequency.
      const double u = std::min(1.0, (t - sag_from) / (length - sag_from + tone.release));
      f *= 1.0 - (1.0 - std::exp2(-tone.sag / 12.0)) * u * u;
    }
    phase += f / rate;
    if (phase >= 1) phase -= 1;
    // Swell in, a slight bloom while held, then release.
    double env = ramp(t, tone.attack) * (0.92 + 0.08 * ramp(t - tone.attack, 0.4));
    if (t > length) env *= 1.0 - ramp(t - length, tone.release);
    // The breath is strongest at the onset, its weight falling from 0.35 + 1.6 = 1.95 towards
    // 0.35.
    const double air = tone.breath * (0.35 + 1.6 * puff.next()) * ramp(t, 0.01);
    const double chiff = air * breath.band(noise(rng)) * 3.0;
    out.samples[a + i] += static_cast<float>(norm * env * (wave.at(phase) + chiff));
  }
}

// Each kind mixes decaying partials, with filtered noise in all but Block. Lengths are fixed in
// seconds and do not change with pitch.
void drum(Pcm& out, Rng& rng, double start, Drum kind, double gain, double pitch) {
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  switch (kind) {
    case Drum::Big: {
      const std::size_t n = out.span(a, 0.8);
      const double f0 = 66 * pitch;
      OnePole skin;
      skin.set_lowpass(900, out.rate);
      Decay body(0.24, rate), ring(0.09, rate), slap(0.018, rate), drop(0.025, rate);
      double p1 = 0, p2 = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        // The pitch drops from 1.8 times f0 as the stroke settles: at pitch 1, from about 119 Hz
        // towards 66 Hz.
        const double f = f0 * (1 + 0.8 * drop.next());
        p1 += f / rate;
        // Not a whole multiple of the first partial, so the two sound like a skin rather than a
        // note.
        p2 += f * 1.59 / rate;
        const double head = body.next() * sine(p1) + 0.3 * ring.next() * sine(p2);
        const double hit = 0.6 * slap.next() * skin.lowpass(noise(rng));
        out.samples[a + i] += static_cast<float>(gain * ramp(t, 0.0015) * (head + hit));
      }
      break;
    }
    case Drum::Small: {
      const std::size_t n = out.span(a, 0.3);
      Svf snap;
      snap.set(2600 * pitch, 0.9, out.rate);
      Decay body(0.07, rate), rattle(0.045, rate), drop(0.012, rate);
      double p = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        p += 230 * pitch * (1 + 0.35 * drop.next()) / rate;
        const double head = body.next() * sine(p);
        // The band-passed noise outlives neither the head nor the hit by much: it is the snare
        // rattle over the tuned body.
        const double buzz = 1.1 * rattle.next() * snap.band(noise(rng));
        out.samples[a + i] += static_cast<float>(gain * ramp(t, 0.001) * (0.8 * head + buzz));
      }
      break;
    }
    case Drum::Block: {
      const std::size_t n = out.span(a, 0.15);
      const double f = 1150 * pitch;
      Decay low(0.03, rate), high(0.012, rate);
      for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        // The pitch is constant here, so the phase comes straight from t with no running sum.
        const double v = low.next() * sine(f * t) + 0.45 * high.next() * sine(f * 2.71 * t);
        out.samples[a + i] += static_cast<float>(gain * ramp(t, 0.0008) * v);
      }
      break;
    }
    case Drum::Cymbal: {
      const std::size_t n = out.span(a, 1.2);
      static constexpr std::array<double, 6> kRatios{1.0, 1.342, 1.697, 2.163, 2.451, 2.874};
      std::array<double, 6> phases{};
      Svf hiss;
      hiss.set(6500, 0.7, out.rate);
      Decay fade(0.3, rate);
      for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        double metal = 0;
        for (std::size_t k = 0; k < kRatios.size(); ++k) {
          phases[k] += 3100 * pitch * kRatios[k] / rate;
          // This wrap is needed: the square wave below compares the phase itself with 0.5, while
          // sine takes the fraction on its own.
          if (phases[k] >= 1) phases[k] -= 1;
          metal += phases[k] < 0.5 ? 1.0 : -1.0;  // square partials: a clangy ring
        }
        const double sizzle = hiss.high(noise(rng));
        const double v = fade.next() * (0.08 * metal + 0.9 * sizzle);
        out.samples[a + i] += static_cast<float>(gain * ramp(t, 0.002) * v);
      }
      break;
    }
  }
}

void gong(Pcm& out, Rng& rng, double start, double freq, double t60, double gain, double bend) {
  // ratio multiplies freq, amp is the starting level and life is the share of t60 the partial
  // takes to fall by 60 dB.
  struct Partial {
    double ratio, amp, life;
  };
  static constexpr std::array<Partial, 8> kPartials{{{1.00, 1.00, 1.00},
                                                     {1.48, 0.70, 0.80},
                                                     {1.97, 0.55, 0.70},
                                                     {2.46, 0.42, 0.55},
                                                     {2.93, 0.34, 0.50},
                                                     {3.58, 0.24, 0.40},
                                                     {4.21, 0.17, 0.34},
                                                     {5.13, 0.11, 0.28}}};
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  const std::size_t n = out.span(a, t60);
  std::array<double, kPartials.size()> detune{}, phase{}, env{}, fall{};
  for (std::size_t k = 0; k < kPartials.size(); ++k) {
    // Up to 1.5% of random detuning per partial, so strokes drawn from one generator differ
    // slightly.
    detune[k] = kPartials[k].ratio * rng.uniform(0.985, 1.015);
    env[k] = kPartials[k].amp;
    fall[k] = std::exp(-6.9 / (t60 * kPartials[k].life) / rate);  // e^-6.9 = -60 dB
  }
  OnePole mallet;
  mallet.set_lowpass(260, out.rate);
  Decay thump(0.03, rate);
  // The amplitudes add up to 3.53, so gain is not a hard ceiling when partials peak together.
  const double norm = gain / 2.2;
  // The pitch starts at freq and settles bend semitones away, 63% of the way there after 0.22 s; a
  // bend of 2 ends near 1.12 times freq.
  double f = freq;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / rate;
    // The pitch glide, recomputed every 32 samples.
    if (i % 32 == 0) f = freq * std::exp2(bend / 12.0 * (1.0 - std::exp(-t / 0.22)));
    double v = 0;
    for (std::size_t k = 0; k < kPartials.size(); ++k) {
      phase[k] += f * detune[k] / rate;
      if (phase[k] >= 1) phase[k] -= 1;
      env[k] *= fall[k];
      v += env[k] * sine(phase[k]);
    }
    // The upper partials bloom a moment after the stroke: the gong's swell.
    if (t < 0.4) {
      double upper = 0;
      for (std::size_t k = 2; k < kPartials.size(); ++k) {
        // Partial k starts at 30% of its level and recovers with a time constant of 40 ms times k:
        // 80 ms for k = 2, 280 ms for k = 7.
        upper += env[k] * sine(phase[k]) * 0.7 * std::exp(-t / (0.04 * k));
      }
      v -= upper;
    }
    v += 1.5 * thump.next() * mallet.lowpass(noise(rng));
    // A last fade so the tail ends at zero exactly when the ring is cut.
    const double tail = 1.0 - ramp(t - t60 * 0.85, t60 * 0.15);
    out.samples[a + i] += static_cast<float>(norm * ramp(t, 0.004) * tail * v);
  }
}

// Adds the partials one after another, each over the whole ring. It draws no random numbers, so a
// bell leaves the generator's sequence alone.
void bell(Pcm& out, double start, double freq, double t60, double gain) {
  static constexpr std::array<std::array<double, 2>, 5> kPartials{
      {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.38}, {5.4, 0.14}, {8.93, 0.06}}};
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  const std::size_t n = out.span(a, t60);
  for (std::size_t k = 0; k < kPartials.size(); ++k) {
    const double f = freq * kPartials[k][0];
    // Partials near or above half the rate would alias to wrong pitches: at 44100 Hz a 2500 Hz
    // bell drops its top one, 22325 Hz.
    if (f > rate * 0.45) continue;
    // Higher partials die sooner: the first falls 60 dB in t60, the fifth 3.8 times as fast.
    const double decay = 6.9 * (1 + 0.7 * k) / t60;
    // A rotating phasor: one multiply-add per sample instead of a sine.
    const double w = kTau * f / rate;
    const double cw = std::cos(w), sw = std::sin(w);
    double re = 1, im = 0;
    const double amp = gain * kPartials[k][1] / 1.7;
    const double fall = std::exp(-decay / rate);
    double env = 1;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = i / rate;
      // Held in nre because the next line still needs the old re.
      const double nre = re * cw - im * sw;
      im = re * sw + im * cw;
      re = nre;
      env *= fall;
      const double tail = 1.0 - ramp(t - t60 * 0.8, t60 * 0.2);
      out.samples[a + i] += static_cast<float>(amp * env * tail * ramp(t, 0.0015) * im);
    }
  }
}

void pad(Pcm& out, double start, double freq, double length, double gain) {
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  // The release follows length, so the note lasts length + release. Both ramps shrink for short
  // notes: a length of 1 s gets 0.4 s each.
  const double release = std::min(0.6, length * 0.4);
  const std::size_t n = out.span(a, length + release);
  const double attack = std::min(0.5, length * 0.4);
  // A reed's spectrum: odd harmonics a little stronger.
  static const WaveTable kReed{1.0, 0.23, 0.25, 0.098, 0.134};
  double p1 = 0, p2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / rate;
    // Two reeds a hair apart beat slowly, like a mouth organ's pipes.
    p1 += freq * 1.0015 / rate;
    // At 220 Hz the reeds are 0.66 Hz apart, one beat about every 1.5 s.
    p2 += freq * 0.9985 / rate;
    if (p1 >= 1) p1 -= 1;
    if (p2 >= 1) p2 -= 1;
    double env = ramp(t, attack);
    if (t > length) env *= 1.0 - ramp(t - length, release);
    // The reed's harmonics sum to 1.712, so two reeds times 0.28 peak at no more than 0.96 of
    // gain.
    out.samples[a + i] += static_cast<float>(gain * 0.28 * env * (kReed.at(p1) + kReed.at(p2)));
  }
}

// Band-passed noise under two slow sines of random rate and phase, one moving the filter and one
// the level.
void wind(Pcm& out, Rng& rng, double start, double length, double centre_hz, double gain) {
  const std::size_t a = out.at(start);
  const double rate = out.rate;
  const std::size_t n = out.span(a, length);
  Svf f;
  const double p1 = rng.unit(), p2 = rng.unit();
  const double r1 = rng.uniform(0.05, 0.11), r2 = rng.uniform(0.13, 0.21);
  // At most a third of the length, so the fade-in is over before the fade-out begins.
  const double fade = std::min(1.5, length / 3);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / rate;
    // Retuning takes a tangent, so it is done every 64 samples; i = 0 is included, which sets the
    // filter before its first use.
    if (i % 64 == 0) {
      f.set(centre_hz * (1 + 0.45 * sine(r1 * t + p1)), 2.5, out.rate);
    }
    // Swings between 0.1 and 1, so the wind sinks but does not stop.
    const double swell = 0.55 + 0.45 * sine(r2 * t + p2);
    const double env = ramp(t, fade) * (1.0 - ramp(t - (length - fade), fade));
    out.samples[a + i] += static_cast<float>(gain * 2.5 * env * swell * f.band(noise(rng)));
  }
}

// Returns the echoes without the dry sound, at the same length as send: a tail running past the
// end is cut, so send needs silence after its last note.
Pcm reverb(const Pcm& send, double size, double damping) {
  // Eight damped feedback combs in parallel, then four all-passes in series: enough
  // resonances, closely spaced, that a held note with vibrato does not pulse against them.
  // Delays in samples at 44.1 kHz, scaled to the buffer's rate.
  static constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr std::array<int, 4> kAllPasses{556, 441, 341, 225};
  const double scale = send.rate / 44100.0;
  // Between 0.72 and 0.98. It must stay below 1, since the damping filter passes low frequencies
  // unchanged and the combs would otherwise never die away.
  const double feedback = 0.72 + 0.26 * std::clamp(size, 0.0, 1.0);
  const double damp = 0.15 + 0.6 * std::clamp(damping, 0.0, 1.0);
  const std::size_t n = send.samples.size();
  Pcm hall;
  hall.rate = send.rate;
  std::vector<float>& sum = hall.samples;
  sum.assign(n, 0.0f);
  for (const int d : kCombs) {
    std::vector<float> line(static_cast<std::size_t>(d * scale), 0.0f);
    std::size_t idx = 0;
    float store = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const float y = line[idx];
      store = static_cast<float>(y * (1 - damp) + store * damp);
      line[idx] = static_cast<float>(send.samples[i] + store * feedback);
      if (++idx == line.size()) idx = 0;
      // Adds the delayed sample, so the first echo comes after the shortest comb, about 25 ms. The
      // eight combs are summed without scaling.
      sum[i] += y;
    }
  }
  for (const int d : kAllPasses) {
    std::vector<float> line(static_cast<std::size_t>(d * scale), 0.0f);
    std::size_t idx = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const float y = line[idx];
      // The same 0.5 must appear here and in the output below; together they spread echoes in time
      // while leaving the level of each frequency unchanged.
      const float v = sum[i] + y * 0.5f;
      line[idx] = v;
      if (++idx == line.size()) idx = 0;
      sum[i] = y - v * 0.5f;
    }
  }
  return hall;
}

}  // namespace vk::forge
