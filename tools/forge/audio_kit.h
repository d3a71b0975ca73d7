// Shared helpers of the sound and music makers: a mono sample buffer, filters, loudness
// measurement and levelling, and encoding to (and decoding from) WAV or MP3 in memory through
// libsndfile.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "kit.h"

namespace vk::forge {

struct Pcm {
  int rate = 44100;
  std::vector<float> samples;  // mono, nominally within [-1, 1]

  Pcm() = default;
  Pcm(int sample_rate, double seconds)
      : rate(sample_rate), samples(static_cast<std::size_t>(seconds * sample_rate + 0.5), 0.0f) {}
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  // The sample index of time t, never past the end.
  std::size_t at(double t) const {
    if (t <= 0) return 0;
    return std::min(samples.size(), static_cast<std::size_t>(t * rate + 0.5));
  }
  // How many samples of `length` seconds fit from sample `from` on.
  std::size_t span(std::size_t from, double length) const {
    if (from >= samples.size() || length <= 0) return 0;
    return std::min(samples.size() - from, static_cast<std::size_t>(length * rate + 0.5));
  }
};

// While alive, the calling thread treats denormal floats as zero: filters and halls ringing
// down through silence otherwise crawl through denormal arithmetic, tens of times slower.  The
// thread's previous mode comes back on destruction, so painters sharing the thread see no
// change.
class FlushDenormals {
 public:
  FlushDenormals();
  ~FlushDenormals();
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
  unsigned saved_ = 0;
};

// dB relative to full scale and back.
double to_db(double amplitude);
double from_db(double db);
// -1 dBFS: the ceiling every sound's peak is held under.
inline constexpr double kCeilingMinus1Db = 0.891250938;

double peak_of(const Pcm& pcm);

// Loudness on a K-weighted (ear-like: less bass, a little more treble) signal, in dB of
// mean square.  `momentary_max` is the loudest 100 ms, the measure for short sounds;
// `integrated` averages 400 ms blocks louder than -50 dB and within 15 dB of the loudest
// block, the measure for music.
double momentary_max_db(const Pcm& pcm);
double integrated_db(const Pcm& pcm);

// Holds every sample under `ceiling` with a look-ahead limiter: the gain dips smoothly just
// around the peaks (no clipping, no distortion of the rest) and recovers within ~40 ms.
void limit_peaks(Pcm& pcm, double ceiling);

// Brings the sound to `target_db` by `measure` (one of the two above), then limits its peaks
// to `ceiling`.  Sounds of one role come out equally loud whatever their crest factor.
using LoudnessMeasure = double (*)(const Pcm&);
void fit_loudness(Pcm& pcm, LoudnessMeasure measure, double target_db, double ceiling);

// Ramps the first and last moments to zero (raised cosine) so a sound starts and stops without
// a click.
void soften_edges(Pcm& pcm, double fade_in_s, double fade_out_s);

// ---- filters ---------------------------------------------------------------------------------

// One-pole low-pass (and its complementary high-pass).
class OnePole {
 public:
  void set_lowpass(double cutoff_hz, int rate);
  float lowpass(float x) { return y_ += static_cast<float>(a_) * (x - y_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  double a_ = 1;
  float y_ = 0;
};

// State-variable filter (trapezoidal form): stable at any cutoff below Nyquist, so it may be
// swept per sample.  One call gives low-, band- and high-pass at once.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(double cutoff_hz, double q, int rate);
  Out step(float x);
  float band(float x) { return step(x).band; }
  float low(float x) { return step(x).low; }
  float high(float x) { return step(x).high; }

 private:
  double k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// Second-order section (direct form I), for the loudness weighting.
class Biquad {
 public:
  static Biquad high_shelf(double f0, double gain_db, int rate);
  static Biquad high_pass(double f0, double q, int rate);
  float step(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// ---- files -----------------------------------------------------------------------------------

// The file bytes: 16-bit PCM WAV, or MP3 (MPEG layer III) at a compression from 0 (best) to 1.
Bytes encode_wav16(const Pcm& pcm);
Bytes encode_mp3(const Pcm& pcm, double compression);
// Reads any file libsndfile knows (WAV, MP3, ...) back into mono samples (channels averaged).
Pcm decode_audio(const Bytes& file);

}  // namespace vk::forge
