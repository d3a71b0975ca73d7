// The asset forge, tested by running its binary: every manifest file comes out in the right
// format and size, output is the same byte for byte on every run and with any number of jobs,
// a user's own file is never overwritten, and bad options are refused with exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/manifest.h"
#include "support/paths.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

std::string shell_quote(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

RunResult run_forge(const std::vector<std::string>& args) {
  std::string cmd = shell_quote(vk::test::forge_binary());
  for (const auto& a : args) {
    cmd += ' ';
    cmd += shell_quote(a);
  }
  cmd += " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::uint32_t be32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint32_t le32(const Bytes& b, std::size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

fs::path fresh_dir(const std::string& tag) {
  const fs::path d =
      fs::temp_directory_path() / ("vk-forge-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  return d;
}

// One full forge shared by the whole suite: it is the slow part.
class ForgeSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fresh_dir("set");
    first_ = run_forge({"--out", dir_.string(), "--jobs", "2"});
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    ASSERT_EQ(first_.status, 0) << "forge run failed (is vornakel-forge built?)\n" << first_.output;
  }

  static fs::path dir_;
  static RunResult first_;
};

fs::path ForgeSet::dir_;
RunResult ForgeSet::first_;

TEST_F(ForgeSet, EveryManifestFileIsForgedInItsFormatAndSize) {
  const auto manifest = data::asset_manifest();
  ASSERT_FALSE(manifest.empty());
  for (const auto& e : manifest) {
    SCOPED_TRACE(e.file);
    const Bytes b = read_file(dir_ / e.file);
    ASSERT_GT(b.size(), 32u) << "missing or empty";
    switch (e.kind) {
      case data::AssetKind::Image: {
        const Bytes sig{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        ASSERT_TRUE(std::equal(sig.begin(), sig.end(), b.begin())) << "not a PNG";
        ASSERT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
        EXPECT_EQ(be32(b, 16), static_cast<std::uint32_t>(e.w));
        EXPECT_EQ(be32(b, 20), static_cast<std::uint32_t>(e.h));
        EXPECT_EQ(b[24], 8) << "bit depth";
        EXPECT_EQ(b[25], 6) << "colour type: every picture is RGBA";
        break;
      }
      case data::AssetKind::Sound: {
        ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
        std::size_t at = 12;
        bool fmt_seen = false, data_seen = false;
        while (at + 8 <= b.size()) {
          const std::string id(b.begin() + at, b.begin() + at + 4);
          const std::uint32_t len = le32(b, at + 4);
          ASSERT_LE(at + 8 + len, b.size()) << "chunk " << id << " runs past the end";
          if (id == "fmt ") {
            fmt_seen = true;
            EXPECT_EQ(le16(b, at + 8), 1) << "PCM";
            EXPECT_EQ(le32(b, at + 12), 44100u);
            EXPECT_EQ(le16(b, at + 22), 16);
          } else if (id == "data") {
            data_seen = true;
            ASSERT_GT(len, 44100u * 2 / 20) << "at least 50 ms";
            int peak = 0;
            for (std::size_t i = at + 8; i + 1 < at + 8 + len; i += 2) {
              const int s = static_cast<std::int16_t>(le16(b, i));
              peak = std::max(peak, s < 0 ? -s : s);
            }
            // Normalised: loud, but never at full scale (no clipping).
            EXPECT_GT(peak, 32767 / 2);
            EXPECT_LT(peak, 32767 * 95 / 100);
          }
          at += 8 + len + (len & 1);
        }
        EXPECT_TRUE(fmt_seen && data_seen);
        break;
      }
      case data::AssetKind::Icon: {
        // A BMP entry with its AND mask: SDL_image reads no PNG-compressed icons.
        ASSERT_EQ(le16(b, 0), 0);
        ASSERT_EQ(le16(b, 2), 1);
        ASSERT_GE(le16(b, 4), 1);
        EXPECT_EQ(b[6], e.w % 256);
        EXPECT_EQ(le16(b, 12), 32) << "bits per pixel";
        const std::uint32_t size = le32(b, 14), offset = le32(b, 18);
        ASSERT_EQ(offset + size, b.size());
        EXPECT_EQ(le32(b, offset), 40u) << "BITMAPINFOHEADER, not PNG";
        EXPECT_EQ(le32(b, offset + 4), static_cast<std::uint32_t>(e.w));
        EXPECT_EQ(le32(b, offset + 8), static_cast<std::uint32_t>(2 * e.h)) << "colour + mask";
        const std::uint32_t mask_row = (e.w + 31) / 32 * 4;
        EXPECT_EQ(size, 40 + e.w * e.h * 4 + mask_row * e.h);
        break;
      }
      case data::AssetKind::Music: {
        const bool id3 = b[0] == 'I' && b[1] == 'D' && b[2] == '3';
        const bool sync = b[0] == 0xff && (b[1] & 0xe0) == 0xe0;
        EXPECT_TRUE(id3 || sync) << "not an MP3";
        break;
      }
    }
  }
}

TEST_F(ForgeSet, ARerunChangesNothingAndMatchesAnyJobCount) {
  const auto manifest = data::asset_manifest();
  const RunResult again = run_forge({"--out", dir_.string()});
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find(" 0 forged"), std::string::npos) << again.output;

  // A separate single-threaded run gives the very same bytes.
  const fs::path other = fresh_dir("serial");
  const RunResult serial = run_forge({"--out", other.string(), "--jobs", "1"});
  ASSERT_EQ(serial.status, 0) << serial.output;
  for (const auto& e : manifest) {
    EXPECT_TRUE(read_file(dir_ / e.file) == read_file(other / e.file)) << e.file << " differs";
  }
  fs::remove_all(other);
}

TEST_F(ForgeSet, EveryPictureHasSomethingInItExceptTheBlank) {
  // A picture that came out empty would be a PNG of only a few hundred bytes however large;
  // the blank "空" is meant to be empty.
  for (const auto& e : data::asset_manifest()) {
    if (e.kind != data::AssetKind::Image || e.category == "blank") continue;
    if (e.w * e.h < 400) continue;  // soul orbs and bar fills are tiny by design
    EXPECT_GT(fs::file_size(dir_ / e.file), 150u) << e.file;
  }
}

// The user's own files: a small selection keeps these runs quick.
class ForgeUserFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = fresh_dir("user"); }
  void TearDown() override { fs::remove_all(dir_); }
  RunResult forge(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--out", dir_.string(), "--only", "[太打]*"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_forge(args);
  }
  fs::path dir_;
};

TEST_F(ForgeUserFiles, OnlyForgesTheFilesItsPatternMatches) {
  // Characters, not bytes: "[太打]" must not match every name whose first byte is shared.
  ASSERT_EQ(forge().status, 0);
  std::set<std::string> expected, made;
  for (const auto& e : data::asset_manifest()) {
    if (e.file.starts_with("太") || e.file.starts_with("打")) expected.insert(e.file);
  }
  for (const auto& f : fs::directory_iterator(dir_)) {
    if (f.path().filename() != ".forged") made.insert(f.path().filename().string());
  }
  EXPECT_EQ(made, expected);
  EXPECT_TRUE(expected.count("打击4.png") == 1 && expected.count("太极.png") == 1);
}

TEST_F(ForgeUserFiles, AUserFileIsNeverOverwrittenEvenWithForce) {
  fs::create_directories(dir_);
  write_file(dir_ / "打.wav", "my own hit sound");  // there before the first run
  RunResult r = forge();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("打.wav"), std::string::npos) << r.output;
  ASSERT_TRUE(fs::exists(dir_ / "太极.png"));

  write_file(dir_ / "太极.png", "my own emblem");  // replaces a forged file
  for (const auto& extra : {std::vector<std::string>{}, std::vector<std::string>{"--force"}}) {
    r = forge(extra);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("太极.png"), std::string::npos) << "the user is told";
    const Bytes emblem = read_file(dir_ / "太极.png"), hit = read_file(dir_ / "打.wav");
    // Compared without printing: a forged file in their place would flood the log.
    EXPECT_TRUE(std::string(emblem.begin(), emblem.end()) == "my own emblem")
        << "the user's 太极.png was overwritten";
    EXPECT_TRUE(std::string(hit.begin(), hit.end()) == "my own hit sound")
        << "the user's 打.wav was overwritten";
  }

  // Once the user removes their file, the forged one comes back.
  fs::remove(dir_ / "太极.png");
  r = forge();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("太极.png"), std::string::npos) << r.output;
  EXPECT_GT(fs::file_size(dir_ / "太极.png"), 1000u);
}

TEST_F(ForgeUserFiles, ALostOrDamagedRecordDoesNotTurnForgedFilesIntoUserFiles) {
  ASSERT_EQ(forge().status, 0);
  const Bytes emblem = read_file(dir_ / "太极.png");
  for (const std::string& record : {std::string(), std::string("garbage\nours\tzz\n\x01\x02")}) {
    if (record.empty()) {
      fs::remove(dir_ / ".forged");
    } else {
      write_file(dir_ / ".forged", record);
    }
    const RunResult r = forge();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("keeping"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" 0 forged"), std::string::npos) << r.output;
    // The files are ours again: a signature change or --force may now re-forge them.
    EXPECT_EQ(forge({"--force"}).status, 0);
    EXPECT_TRUE(read_file(dir_ / "太极.png") == emblem);
  }
}

TEST_F(ForgeUserFiles, AFileFromAnOlderForgeIsForgedAgain) {
  ASSERT_EQ(forge().status, 0);
  // Rewrite the record as an older forge version would have left it.
  const Bytes rec = read_file(dir_ / ".forged");
  std::string text(rec.begin(), rec.end()), old;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t nl = text.find('\n', at);
    std::string line = text.substr(at, nl - at);
    at = nl == std::string::npos ? text.size() : nl + 1;
    if (line.starts_with("ours\t")) {
      const auto t2 = line.find('\t', 5), t3 = line.find('\t', t2 + 1);
      line.replace(t2 + 1, t3 - t2 - 1, "forge0/old");
      ++lines;
    }
    old += line + "\n";
  }
  ASSERT_GT(lines, 0u);
  write_file(dir_ / ".forged", old);
  const RunResult r = forge();
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string all_forged = std::to_string(lines) + " forged,";
  EXPECT_NE(r.output.find(all_forged), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("keeping"), std::string::npos) << r.output;
}

TEST(ForgeOptions, BadOptionsExitWithCode2) {
  const std::string dir = fresh_dir("bad").string();
  const std::vector<std::vector<std::string>> cases = {
      {},                                   // nothing to do
      {"--bogus"},                          // unknown option
      {"--out"},                            // missing value
      {"--out", dir, "--jobs", "0"},        // jobs out of range
      {"--out", dir, "--jobs", "two"},      // not a number
      {"--out", dir, "--jobs", "3x"},       // trailing junk
      {"--out", dir, "stray"},              // positional argument
      {"--out", dir, "--force=yes"},        // flag given a value
      {"--out", dir, "--only", "no such"},  // selects nothing
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    const RunResult r = run_forge(args);
    EXPECT_EQ(r.status, 2) << shown << "\n" << r.output;
    EXPECT_FALSE(r.output.empty()) << shown << ": says what is wrong";
  }
  EXPECT_FALSE(fs::exists(dir)) << "a refused run writes nothing";
}

TEST(ForgeOptions, HelpAndListDescribeTheForge) {
  const RunResult help = run_forge({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--out DIR"), std::string::npos);

  const RunResult list = run_forge({"--list"});
  ASSERT_EQ(list.status, 0);
  const auto manifest = data::asset_manifest();
  std::size_t lines = 0;
  for (const char c : list.output) lines += c == '\n';
  EXPECT_EQ(lines, manifest.size());
  EXPECT_NE(list.output.find("太极.png\t420x420\tui:太极\n"), std::string::npos);
  EXPECT_NE(list.output.find("打.wav\t-\tsound:hit\n"), std::string::npos);
}

TEST(ForgeMusic, ASampleTuneIsAnMp3OfHalfAMinuteOrSo) {
  const fs::path dir = fresh_dir("music");
  fs::create_directories(dir);
  const fs::path file = dir / "试听.mp3";
  const RunResult r = run_forge({"--sample-music", file.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const Bytes b = read_file(file);
  ASSERT_GT(b.size(), 1000u);
  ASSERT_TRUE(b[0] == 0xff && (b[1] & 0xe0) == 0xe0) << "starts with an MPEG frame";
  // The first frame carries the encoder's Info/Xing tag with the frame count.
  const std::string head(b.begin(), b.begin() + 200);
  auto tag = head.find("Info");
  if (tag == std::string::npos) tag = head.find("Xing");
  ASSERT_NE(tag, std::string::npos);
  ASSERT_TRUE(be32(b, tag + 4) & 1) << "frame count present";
  const bool mpeg1 = (b[1] & 0x08) != 0;
  const int rates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
  const int rate = rates[mpeg1][(b[2] >> 2) & 3];
  const double seconds = be32(b, tag + 8) * (mpeg1 ? 1152.0 : 576.0) / rate;
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 60.0);
  // The same name gives the same tune.
  const fs::path again = dir / "again" / "试听.mp3";
  fs::create_directories(again.parent_path());
  ASSERT_EQ(run_forge({"--sample-music", again.string()}).status, 0);
  EXPECT_TRUE(read_file(again) == b);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vk
