// Shared helpers of the sound and music makers (see audio_kit.h).
#include "audio_kit.h"

#include <sndfile.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>

namespace vk::forge {

#if defined(__SSE__)
FlushDenormals::FlushDenormals() : saved_(_mm_getcsr()) {
  _mm_setcsr(saved_ | 0x8040);  // flush-to-zero and denormals-are-zero
}
FlushDenormals::~FlushDenormals() {
  _mm_setcsr(saved_);
}
#else
FlushDenormals::FlushDenormals() = default;
FlushDenormals::~FlushDenormals() = default;
#endif

double to_db(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

double from_db(double db) {
  return std::pow(10.0, db / 20.0);
}

double peak_of(const Pcm& pcm) {
  float loudest = 0;
  for (const float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
  return loudest;
}

namespace {

double mean_square_db(double ms) {
  return 10.0 * std::log10(std::max(ms, 1e-20));
}

// The K-weighted signal's energy summed over consecutive blocks of `block` samples (the last
// block may be shorter; its length is in `last`).  With `stride` 2 only every other sample is
// weighed (filters at half the rate): the mean square of a long tune barely changes, and it
// halves the cost of levelling a tune's voices.
std::vector<double> weighted_blocks(const Pcm& pcm, std::size_t block, std::size_t& last,
                                    std::size_t stride = 1) {
  const int rate = static_cast<int>(pcm.rate / stride);
  Biquad shelf = Biquad::high_shelf(1682.0, 4.0, rate);
  Biquad rumble = Biquad::high_pass(38.0, 0.5, rate);
  std::vector<double> blocks;
  double acc = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < pcm.samples.size(); i += stride) {
    const double y = rumble.step(shelf.step(pcm.samples[i]));
    acc += y * y;
    if (++count == block) {
      blocks.push_back(acc);
      acc = 0, count = 0;
    }
  }
  last = count == 0 ? block : count;
  if (count > 0) blocks.push_back(acc);
  return blocks;
}

}  // namespace

double momentary_max_db(const Pcm& pcm) {
  if (pcm.samples.empty()) return -200;
  // 100 ms windows stepped by 2.5 ms: sums of 40 consecutive 2.5 ms blocks.
  const std::size_t block = std::max<std::size_t>(1, pcm.rate / 400);
  std::size_t last = 0;
  const std::vector<double> b = weighted_blocks(pcm, block, last);
  const std::size_t per = std::min<std::size_t>(40, b.size());
  double window = 0, best = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    window += b[i];
    if (i >= per) window -= b[i - per];
    if (i + 1 >= per) best = std::max(best, window);
  }
  const double samples = per == b.size() ? static_cast<double>((per - 1) * block + last)
                                         : static_cast<double>(per * block);
  return mean_square_db(best / samples);
}

double integrated_db(const Pcm& pcm) {
  if (pcm.samples.empty()) return -200;
  // 400 ms blocks overlapping by three quarters: sums of four consecutive 100 ms blocks.
  const std::size_t stride = pcm.rate >= 32000 ? 2 : 1;
  const std::size_t block = std::max<std::size_t>(1, pcm.rate / 10 / stride);
  std::size_t last = 0;
  const std::vector<double> b = weighted_blocks(pcm, block, last, stride);
  if (b.size() < 4) {
    double all = 0;
    for (const double v : b) all += v;
    return mean_square_db(all / ((pcm.samples.size() + stride - 1) / stride));
  }
  std::vector<double> blocks;
  for (std::size_t i = 0; i + 4 <= b.size(); ++i) {
    if (i + 4 == b.size() && last != block) break;  // a short last block: not a full window
    const double ms = (b[i] + b[i + 1] + b[i + 2] + b[i + 3]) / (4.0 * block);
    if (mean_square_db(ms) > -70) blocks.push_back(ms);
  }
  if (blocks.empty()) return -200;
  double mean = 0;
  for (const double v : blocks) mean += v;
  mean /= blocks.size();
  const double gate = mean * 0.1;  // 10 dB under the mean of the audible blocks
  double kept = 0;
  int count = 0;
  for (const double v : blocks) {
    if (v >= gate) kept += v, ++count;
  }
  return mean_square_db(kept / count);
}

void limit_peaks(Pcm& pcm, double ceiling) {
  auto& x = pcm.samples;
  const std::size_t n = x.size();
  if (n == 0 || peak_of(pcm) <= ceiling) return;
  // The gain each sample needs on its own.
  std::vector<float> need(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float a = std::fabs(x[i]);
    need[i] = a > ceiling ? static_cast<float>(ceiling / a) : 1.0f;
  }
  // Its minimum over +-L samples (a sliding-window minimum), then averaged over L+1 samples:
  // every sample within L/2 of a peak then has a gain no higher than the peak needs, and the
  // gain glides down over ~1.5 ms before it instead of stepping.
  const auto look = static_cast<std::size_t>(std::max(2.0, pcm.rate * 0.0015));
  std::vector<float> low(n);
  std::deque<std::size_t> q;
  for (std::size_t j = 0; j < n + look; ++j) {
    if (j < n) {
      while (!q.empty() && need[q.back()] >= need[j]) q.pop_back();
      q.push_back(j);
    }
    if (j < look) continue;
    const std::size_t i = j - look;
    while (q.front() + 2 * look < j) q.pop_front();
    low[i] = need[q.front()];
  }
  const std::size_t half = look / 2;
  std::vector<double> prefix(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
  // Release: the gain comes back towards 1 with a 40 ms time constant, never above what the
  // peaks need.
  const double release = 1.0 - std::exp(-1.0 / (0.04 * pcm.rate));
  double g = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t a = i >= half ? i - half : 0, b = std::min(n, i + half + 1);
    const double smooth = (prefix[b] - prefix[a]) / (b - a);
    g = std::min(smooth, g + (1.0 - g) * release);
    x[i] = static_cast<float>(x[i] * g);
  }
  // Rounding can leave a hair over the ceiling: take it off the whole sound.
  const double p = peak_of(pcm);
  if (p > ceiling) {
    const auto k = static_cast<float>(ceiling / p);
    for (float& s : x) s *= k;
  }
}

void fit_loudness(Pcm& pcm, LoudnessMeasure measure, double target_db, double ceiling) {
  // Plain gain reaches the target exactly; when the limiter then has to hold the peaks down it
  // takes a little loudness off peaky sounds, and another round puts some back.
  for (int round = 0; round < 3; ++round) {
    const double now = measure(pcm);
    if (now < -120) return;  // silence stays silence
    const double change = std::clamp(target_db - now, -60.0, round == 0 ? 60.0 : 4.0);
    if (round > 0 && std::fabs(change) < 0.1) break;
    const auto k = static_cast<float>(from_db(change));
    for (float& s : pcm.samples) s *= k;
    if (peak_of(pcm) <= ceiling) break;
    limit_peaks(pcm, ceiling);
  }
}

void soften_edges(Pcm& pcm, double fade_in_s, double fade_out_s) {
  const std::size_t n = pcm.samples.size();
  const std::size_t in = pcm.span(0, fade_in_s), out = pcm.span(0, fade_out_s);
  for (std::size_t i = 0; i < in; ++i) {
    pcm.samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    pcm.samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / out));
  }
}

// ---- filters ---------------------------------------------------------------------------------

void OnePole::set_lowpass(double cutoff_hz, int rate) {
  a_ = 1.0 - std::exp(-2.0 * M_PI * std::max(1.0, cutoff_hz) / rate);
}

void Svf::set(double cutoff_hz, double q, int rate) {
  const double fc = std::clamp(cutoff_hz, 10.0, rate * 0.49);
  const double g = std::tan(M_PI * fc / rate);
  k_ = 1.0 / std::max(0.3, q);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Svf::Out Svf::step(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

Biquad Biquad::high_shelf(double f0, double gain_db, int rate) {
  const double a = std::pow(10.0, gain_db / 40.0), w = 2 * M_PI * f0 / rate;
  const double c = std::cos(w), alpha = std::sin(w) / 2 * std::sqrt(2.0);
  const double r = 2 * std::sqrt(a) * alpha;
  const double a0 = (a + 1) - (a - 1) * c + r;
  Biquad q;
  q.b0_ = a * ((a + 1) + (a - 1) * c + r) / a0;
  q.b1_ = -2 * a * ((a - 1) + (a + 1) * c) / a0;
  q.b2_ = a * ((a + 1) + (a - 1) * c - r) / a0;
  q.a1_ = 2 * ((a - 1) - (a + 1) * c) / a0;
  q.a2_ = ((a + 1) - (a - 1) * c - r) / a0;
  return q;
}

Biquad Biquad::high_pass(double f0, double quality, int rate) {
  const double w = 2 * M_PI * f0 / rate, c = std::cos(w), alpha = std::sin(w) / (2 * quality);
  const double a0 = 1 + alpha;
  Biquad q;
  q.b0_ = (1 + c) / 2 / a0;
  q.b1_ = -(1 + c) / a0;
  q.b2_ = (1 + c) / 2 / a0;
  q.a1_ = -2 * c / a0;
  q.a2_ = (1 - alpha) / a0;
  return q;
}

float Biquad::step(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

// ---- files -----------------------------------------------------------------------------------

namespace {

// libsndfile writes through these callbacks into memory, so a file can be hashed and compared
// before anything touches the disk.
struct MemoryFile {
  Bytes data;
  sf_count_t pos = 0;
};

sf_count_t vio_length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->data.size());
}

sf_count_t vio_seek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = m->pos;
  if (whence == SEEK_END) base = static_cast<sf_count_t>(m->data.size());
  m->pos = std::max<sf_count_t>(0, base + offset);
  return m->pos;
}

sf_count_t vio_read(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(m->data.size());
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - m->pos));
  if (n > 0) std::memcpy(ptr, m->data.data() + m->pos, static_cast<std::size_t>(n));
  m->pos += n;
  return n;
}

sf_count_t vio_write(const void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  const auto end = static_cast<std::size_t>(m->pos + count);
  if (end > m->data.size()) m->data.resize(end);
  std::memcpy(m->data.data() + m->pos, ptr, static_cast<std::size_t>(count));
  m->pos += count;
  return count;
}

sf_count_t vio_tell(void* user) {
  return static_cast<MemoryFile*>(user)->pos;
}

Bytes encode(const Pcm& pcm, int format, double compression) {
  SF_VIRTUAL_IO io{vio_length, vio_seek, vio_read, vio_write, vio_tell};
  MemoryFile mem;
  SF_INFO info{};
  info.samplerate = pcm.rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
  if (f == nullptr) {
    throw std::runtime_error(std::string("libsndfile cannot write this format: ") +
                             sf_strerror(nullptr));
  }
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
  }
  sf_count_t written = 0;
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16) {
    // Quantise here, with plain rounding, so the bytes never depend on libsndfile's dithering.
    std::vector<short> q(pcm.samples.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
      const float s = std::clamp(pcm.samples[i], -1.0f, 1.0f);
      q[i] = static_cast<short>(std::lround(s * 32767.0f));
    }
    written = sf_write_short(f, q.data(), static_cast<sf_count_t>(q.size()));
  } else {
    written = sf_write_float(f, pcm.samples.data(), static_cast<sf_count_t>(pcm.samples.size()));
  }
  const bool ok = written == static_cast<sf_count_t>(pcm.samples.size());
  const std::string why = sf_strerror(f);
  sf_close(f);
  if (!ok) throw std::runtime_error("libsndfile failed to encode: " + why);
  return std::move(mem.data);
}

}  // namespace

Bytes encode_wav16(const Pcm& pcm) {
  return encode(pcm, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0);
}

Bytes encode_mp3(const Pcm& pcm, double compression) {
  return encode(pcm, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, compression);
}

Pcm decode_audio(const Bytes& file) {
  SF_VIRTUAL_IO io{vio_length, vio_seek, vio_read, vio_write, vio_tell};
  MemoryFile mem{file, 0};
  SF_INFO info{};
  SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &mem);
  if (f == nullptr) {
    throw std::runtime_error(std::string("libsndfile cannot read this file: ") +
                             sf_strerror(nullptr));
  }
  const int channels = std::max(1, info.channels);
  std::vector<float> frames;
  std::vector<float> buf(4096 * static_cast<std::size_t>(channels));
  for (;;) {
    const sf_count_t got = sf_readf_float(f, buf.data(), 4096);
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got; ++i) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += buf[i * channels + c];
      frames.push_back(sum / channels);
    }
  }
  sf_close(f);
  Pcm pcm;
  pcm.rate = info.samplerate;
  pcm.samples = std::move(frames);
  return pcm;
}

}  // namespace vk::forge
