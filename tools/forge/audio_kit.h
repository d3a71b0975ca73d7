// Shared helpers of the sound and music makers: a mono sample buffer, small filters and
// envelopes, normalising, and encoding to WAV or MP3 in memory through libsndfile.
#pragma once

#include <vector>

#include "kit.h"

namespace vk::forge {

struct Pcm {
  int rate = 44100;
  std::vector<float> samples;  // mono, nominally within [-1, 1]

  Pcm(int sample_rate, double seconds)
      : rate(sample_rate), samples(static_cast<std::size_t>(seconds * sample_rate + 0.5), 0.0f) {}
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  std::size_t at(double t) const { return static_cast<std::size_t>(t * rate); }
};

// Scales so the loudest sample sits at `peak` (no clipping, every sound equally loud).
void normalise(Pcm& pcm, double peak);
// Ramps the first and last moments to zero so the sound starts and stops without a click.
void soften_edges(Pcm& pcm, double fade_in_s, double fade_out_s);

// One-pole filters and a state-variable band-pass, enough for thuds, whooshes and crackles.
class OnePole {
 public:
  void set_lowpass(double cutoff_hz, int rate);
  float lowpass(float x) { return y_ += static_cast<float>(a_) * (x - y_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  double a_ = 1;
  float y_ = 0;
};

class BandPass {
 public:
  // Call per sample when the centre moves; q around 1..8.
  float step(float x, double centre_hz, double q, int rate);

 private:
  double low_ = 0, band_ = 0;
};

// The file bytes: 16-bit PCM WAV, or MP3 (MPEG layer III) at a quality from 0 (best) to 1.
Bytes encode_wav16(const Pcm& pcm);
Bytes encode_mp3(const Pcm& pcm, double compression);

}  // namespace vk::forge
