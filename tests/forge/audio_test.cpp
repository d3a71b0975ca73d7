// The forge's sounds and music, judged by their samples: every sound effect is short, clean at
// both ends, clear of clipping and levelled with the others of its role; skills and swings
// take the colour of their element and weapon; every tune is half a minute to a minute and a
// half long, loops from silence to silence, is clear of clipping, and is the same every time.
// Tunes are asked for as WAV through --sample-music, which gives their samples before MP3
// encoding.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/manifest.h"
#include "support/paths.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

int run_forge(const std::vector<std::string>& args, std::string* output = nullptr) {
  std::string cmd = "'" + std::string(vk::test::forge_binary()) + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return -1;
  std::array<char, 4096> buf;
  std::size_t n;
  std::string out;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int st = pclose(p);
  if (output != nullptr) *output = out;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct Wave {
  int rate = 0;
  std::vector<double> x;  // mono samples in [-1, 1]
  double seconds() const { return rate > 0 ? static_cast<double>(x.size()) / rate : 0; }
};

// A 16-bit mono PCM WAV file; an empty Wave when it is anything else.
Wave read_wav(const fs::path& path) {
  const Bytes b = read_file(path);
  Wave w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::uint32_t len = le32(b, at + 4);
    if (at + 8 + len > b.size()) return {};
    if (id == "fmt ") {
      if (le16(b, at + 8) != 1 || le16(b, at + 10) != 1 || le16(b, at + 22) != 16) return {};
      w.rate = static_cast<int>(le32(b, at + 12));
    } else if (id == "data") {
      for (std::size_t i = at + 8; i + 1 < at + 8 + len; i += 2) {
        w.x.push_back(static_cast<std::int16_t>(le16(b, i)) / 32768.0);
      }
    }
    at += 8 + len + (len & 1);
  }
  return w;
}

double db(double v) {
  return 20 * std::log10(std::max(v, 1e-9));
}

double peak_db(const Wave& w) {
  double p = 0;
  for (const double s : w.x) p = std::max(p, std::fabs(s));
  return db(p);
}

// The loudest 100 ms, as RMS in dB.
double loudest_100ms_db(const Wave& w) {
  const std::size_t n = w.x.size(), win = std::min(n, static_cast<std::size_t>(w.rate / 10));
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += w.x[i] * w.x[i];
    if (i >= win) sum -= w.x[i - win] * w.x[i - win];
    best = std::max(best, sum);
  }
  return 10 * std::log10(std::max(best / std::max<std::size_t>(1, win), 1e-18));
}

// Brightness: zero crossings per second, averaged over 10 ms frames weighted by their energy.
double brightness(const Wave& w) {
  const std::size_t frame = w.rate / 100;
  double num = 0, den = 0;
  for (std::size_t a = 0; a + frame <= w.x.size(); a += frame) {
    double e = 0;
    int z = 0;
    for (std::size_t i = a; i < a + frame; ++i) {
      e += w.x[i] * w.x[i];
      if (i > a && (w.x[i] >= 0) != (w.x[i - 1] >= 0)) ++z;
    }
    num += e * z * 100.0;
    den += e;
  }
  return den > 0 ? num / den : 0;
}

double max_abs(const Wave& w, double from_s, double to_s) {
  const auto a = static_cast<std::size_t>(std::max(0.0, from_s) * w.rate);
  const auto b = std::min(w.x.size(), static_cast<std::size_t>(to_s * w.rate));
  double m = 0;
  for (std::size_t i = a; i < b; ++i) m = std::max(m, std::fabs(w.x[i]));
  return m;
}

fs::path fresh_dir(const std::string& tag) {
  const fs::path d =
      fs::temp_directory_path() / ("vk-audio-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// ---- sound effects ---------------------------------------------------------------------------

// Every sound of the manifest, forged once for the suite (they take well under a second).
class ForgeSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fresh_dir("sounds");
    status_ = run_forge({"--out", dir_.string(), "--only", "*.wav"}, &output_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void SetUp() override { ASSERT_EQ(status_, 0) << output_; }

  static Wave sound(const std::string& stem) { return read_wav(dir_ / (stem + ".wav")); }

  static fs::path dir_;
  static int status_;
  static std::string output_;
};

fs::path ForgeSounds::dir_;
int ForgeSounds::status_ = -1;
std::string ForgeSounds::output_;

TEST_F(ForgeSounds, EverySoundIsShortCleanUnclippedAndLevelledWithItsRole) {
  std::map<std::string, std::vector<std::pair<std::string, double>>> by_role;
  int sounds = 0;
  for (const auto& e : data::asset_manifest()) {
    if (e.kind != data::AssetKind::Sound) continue;
    SCOPED_TRACE(e.file);
    ++sounds;
    const Wave w = read_wav(dir_ / e.file);
    ASSERT_EQ(w.rate, 44100) << "16-bit mono 44.1 kHz WAV";
    EXPECT_GE(w.seconds(), 0.15);
    EXPECT_LE(w.seconds(), 2.0) << "a sound effect is short";
    // Peaks held under -1 dBFS (one step of rounding allowed), and the sound is not faint.
    EXPECT_LE(peak_db(w), -1.0 + 0.01);
    EXPECT_GE(peak_db(w), -8.0);
    // It starts and ends at rest: no click when it begins or is cut.
    EXPECT_LT(std::fabs(w.x.front()), 0.002);
    EXPECT_LT(max_abs(w, w.seconds() - 0.002, w.seconds()), 0.002);
    by_role[e.category].emplace_back(e.file, loudest_100ms_db(w));
  }
  EXPECT_GE(sounds, 41);
  // Sounds of one role are about equally loud (this plain measure does not weigh by ear as
  // the forge does, so bright and dark sounds may differ by a few dB).
  for (const auto& [role, levels] : by_role) {
    SCOPED_TRACE(role);
    const auto [lo, hi] =
        std::minmax_element(levels.begin(), levels.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(hi->second - lo->second, 7.0)
        << "loudest " << hi->first << " " << hi->second << " dB, quietest " << lo->first << " "
        << lo->second << " dB";
  }
}

TEST_F(ForgeSounds, SkillsAndSwingsSoundOfTheirElementAndWeapon) {
  struct Pair {
    const char* bright;
    const char* dark;
    double ratio;
  };
  // Ice glitters where earth rumbles and poison bubbles; the spear's thrust is sharper than
  // the rake's heavy thump; the bow's twang and arrow are brighter than the staff's whoosh.
  const Pair pairs[] = {
      {"冰龙波", "土魔刺二段", 2.5},       {"玄冰阵", "剧毒阵", 4.0},
      {"烈焰闪", "巫毒娃娃", 3.0},         {"小白龙普攻1", "猪八戒普攻1", 3.0},
      {"沙悟净普攻1", "孙悟空普攻1", 1.5}, {"唐三藏普攻1", "猪八戒普攻2", 3.0},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::string(p.bright) + " vs " + p.dark);
    const double b = brightness(sound(p.bright)), d = brightness(sound(p.dark));
    EXPECT_GT(b, d * p.ratio) << b << " vs " << d << " crossings per second";
  }
}

TEST_F(ForgeSounds, AHitIsAThudWithACrackOnTop) {
  const Wave w = sound("打");
  ASSERT_GT(w.x.size(), 4410u);
  // The crack: the sample-to-sample change (a crude high-pass) is concentrated in the first
  // 25 ms.  The thud: most of the energy is low (a one-pole low-pass at 200 Hz keeps it).
  double hf_early = 0, hf_late = 0, total = 0, low = 0, y = 0;
  const double a = 1 - std::exp(-2 * M_PI * 200.0 / w.rate);
  const auto crack_end = static_cast<std::size_t>(w.rate / 40);
  for (std::size_t i = 1; i < w.x.size(); ++i) {
    const double d = w.x[i] - w.x[i - 1];
    (i < crack_end ? hf_early : hf_late) += d * d;
    y += a * (w.x[i] - y);
    low += y * y;
    total += w.x[i] * w.x[i];
  }
  EXPECT_GT(hf_early, 3 * hf_late) << "a sharp crack at the start";
  EXPECT_GT(low, 0.4 * total) << "a low thud carries the body of the blow";
}

// ---- music -----------------------------------------------------------------------------------

Wave sample_tune(const fs::path& dir, const std::string& file) {
  std::string out;
  const int status = run_forge({"--sample-music", (dir / file).string()}, &out);
  EXPECT_EQ(status, 0) << out;
  return read_wav(dir / file);
}

// Onsets per second: 10 ms frames whose sample-to-sample change (the attacks of plucks and
// drums stand out in it) has at least twice the energy of the 50 ms before, 60 ms apart at
// least.
double onsets_per_second(const Wave& w) {
  const std::size_t frame = w.rate / 100;
  std::vector<double> e;
  for (std::size_t a = 1; a + frame <= w.x.size(); a += frame) {
    double s = 0;
    for (std::size_t i = a; i < a + frame; ++i) s += (w.x[i] - w.x[i - 1]) * (w.x[i] - w.x[i - 1]);
    e.push_back(s / frame);
  }
  int onsets = 0;
  std::size_t last = 0;
  for (std::size_t i = 5; i < e.size(); ++i) {
    const double before = (e[i - 1] + e[i - 2] + e[i - 3] + e[i - 4] + e[i - 5]) / 5;
    if (e[i] > 2 * before && e[i] > 1e-6 && (onsets == 0 || i - last >= 6)) ++onsets, last = i;
  }
  return onsets / w.seconds();
}

class ForgeTunes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = fresh_dir("tunes"); }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static fs::path dir_;
};

fs::path ForgeTunes::dir_;

TEST_F(ForgeTunes, EveryMoodLoopsFromSilenceToSilenceWithoutClipping) {
  // The title, a map, an earth stage, a boss, the underworld, heaven, defeat, and a name the
  // game has never used.
  const char* names[] = {"Skarvent", "BGM2", "BGM1.1", "决战", "鬼", "蟠桃园", "败北", "新的曲子"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const Wave w = sample_tune(dir_, std::string(name) + ".wav");
    ASSERT_EQ(w.rate, 44100);
    EXPECT_GE(w.seconds(), 30.0);
    EXPECT_LE(w.seconds(), 90.0);
    EXPECT_LE(peak_db(w), -1.0) << "headroom for the MP3 encoder";
    EXPECT_GE(loudest_100ms_db(w), -24.0) << "not silent";
    // The loop seam: the last moments have died away and the first rise from silence, so the
    // jump from the last sample back to the first is silent to silent.
    EXPECT_LT(std::fabs(w.x.front()), 0.001);
    EXPECT_LT(std::fabs(w.x.back()), 0.001);
    EXPECT_LT(max_abs(w, w.seconds() - 0.01, w.seconds()), 0.003) << "the end rings out";
    EXPECT_LT(max_abs(w, 0, 0.005), 0.003) << "the start rises from silence";
  }
}

TEST_F(ForgeTunes, BattleDrivesWhereDefeatLingers) {
  const Wave battle = sample_tune(dir_, "竞技场.wav");
  const Wave defeat = sample_tune(dir_, "败北.wav");
  EXPECT_GT(onsets_per_second(battle), 2.5 * onsets_per_second(defeat));
}

TEST_F(ForgeTunes, TheSameNameGivesTheSameTuneAndTheMp3CarriesIt) {
  fs::create_directories(dir_ / "again");
  const Wave tune = sample_tune(dir_, "奈何.wav");
  sample_tune(dir_ / "again", "奈何.wav");
  sample_tune(dir_, "接引院.wav");
  const Bytes first = read_file(dir_ / "奈何.wav");
  ASSERT_GT(first.size(), 44100u);
  EXPECT_TRUE(first == read_file(dir_ / "again" / "奈何.wav")) << "same name, same tune";
  EXPECT_FALSE(first == read_file(dir_ / "接引院.wav")) << "another name, another tune";

  // The MP3 of the same name is the same tune: an MPEG frame stream whose encoder tag counts
  // the frames of a tune as long as the WAV.
  ASSERT_EQ(run_forge({"--sample-music", (dir_ / "奈何.mp3").string()}), 0);
  const Bytes mp3 = read_file(dir_ / "奈何.mp3");
  ASSERT_GT(mp3.size(), 1000u);
  ASSERT_TRUE(mp3[0] == 0xff && (mp3[1] & 0xe0) == 0xe0) << "starts with an MPEG frame";
  const std::string head(mp3.begin(), mp3.begin() + 200);
  auto tag = head.find("Info");
  if (tag == std::string::npos) tag = head.find("Xing");
  ASSERT_NE(tag, std::string::npos);
  const std::uint32_t frames = (std::uint32_t{mp3[tag + 8]} << 24) |
                               (std::uint32_t{mp3[tag + 9]} << 16) |
                               (std::uint32_t{mp3[tag + 10]} << 8) | mp3[tag + 11];
  EXPECT_NEAR(frames * 1152.0 / 44100, tune.seconds(), 0.2);
}

}  // namespace
}  // namespace vk
