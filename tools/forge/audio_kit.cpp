// Shared helpers of the sound and music makers (see audio_kit.h).
#include "audio_kit.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vk::forge {

void normalise(Pcm& pcm, double peak) {
  float loudest = 0;
  for (const float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0) return;
  const auto k = static_cast<float>(peak / loudest);
  for (float& s : pcm.samples) s *= k;
}

void soften_edges(Pcm& pcm, double fade_in_s, double fade_out_s) {
  const std::size_t n = pcm.samples.size();
  const std::size_t in = std::min(n, pcm.at(fade_in_s)), out = std::min(n, pcm.at(fade_out_s));
  for (std::size_t i = 0; i < in; ++i) pcm.samples[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) pcm.samples[n - 1 - i] *= static_cast<float>(i) / out;
}

void OnePole::set_lowpass(double cutoff_hz, int rate) {
  a_ = 1.0 - std::exp(-2.0 * M_PI * std::max(1.0, cutoff_hz) / rate);
}

float BandPass::step(float x, double centre_hz, double q, int rate) {
  // Chamberlin state-variable filter; stable while f stays well below 1.
  const double f = std::min(1.2, 2.0 * std::sin(M_PI * std::min(centre_hz, rate / 6.0) / rate));
  const double damp = 1.0 / std::max(0.5, q);
  low_ += f * band_;
  const double high = x - low_ - damp * band_;
  band_ += f * high;
  return static_cast<float>(band_);
}

namespace {

// libsndfile writes through these callbacks into memory, so a file can be hashed and compared
// before anything touches the disk.
struct MemoryFile {
  Bytes data;
  sf_count_t pos = 0;
};

sf_count_t vio_length(void* user) {
  return static_cast<MemoryFile*>(user)->data.size();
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

}  // namespace vk::forge
