// The desktop benchmark: the game in a real window, measured the way a player feels it.
//
//   vornakel_desktop_bench [--assets DIR] [--renderer auto|gpu|software] [--battle-frames N]
//
// It runs, in one process and one window:
//   1. the start-up (loading emblem and the title's first two seconds): the worst frame;
//   2. ten seconds of the idle title: CPU share of one core, all threads (from /proc), and the
//      resident memory;
//   3. a heavy battle (two heroes, eight monsters, both players walking, jumping and attacking):
//      frame work mean and 99th percentile, and the 99th percentile of the time between shown
//      frames;
//   4. ten stage entries, each left again: resident memory after the first and the tenth.
// and prints each figure beside its target.  Run it through bench/desktop.sh, which finds a
// display (or starts Xvfb) first.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "battle/frame_loop.h"
#include "battle/quick_battle.h"
#include "bench_keys.h"
#include "save/storage.h"
#include "shell/startup.h"
#include "stages/stage_setup.h"

namespace {

// The real window, with a hook at every frame's input and a switch for the frame clock.
class HookedPlatform final : public vk::Platform {
 public:
  explicit HookedPlatform(std::unique_ptr<vk::Platform> inner) : in_(std::move(inner)) {}
  std::function<void(vk::FrameInput&)> on_poll;
  bool paced = true;

  vk::Image load_image(const std::string& f, int w, int h) override {
    return in_->load_image(f, w, h);
  }
  vk::Image recolor(const vk::Image& i, vk::Rgb c) override { return in_->recolor(i, c); }
  void draw(const vk::Image& i, double x, double y) override { in_->draw(i, x, y); }
  void draw_stretched(const vk::Image& i, double x, double y, double w, double h) override {
    in_->draw_stretched(i, x, y, w, h);
  }
  void draw_text(int s, std::string_view t, vk::Rgb c, double x, double y) override {
    in_->draw_text(s, t, c, x, y);
  }
  void fill_rect(const vk::Rect& r, vk::Rgb c, std::uint8_t a) override { in_->fill_rect(r, c, a); }
  vk::Image snapshot() override { return in_->snapshot(); }
  void clear() override { in_->clear(); }
  void present() override { in_->present(); }
  bool screenshot(const std::string& p) override { return in_->screenshot(p); }
  bool draws_pixels() const override { return in_->draws_pixels(); }
  vk::SoundId load_sound(const std::string& f) override { return in_->load_sound(f); }
  void play_sound(vk::SoundId id) override { in_->play_sound(id); }
  void set_channels(int n) override { in_->set_channels(n); }
  void play_music(const std::string& f) override { in_->play_music(f); }
  void set_music_volume(double v) override { in_->set_music_volume(v); }
  void draw_text_outline(int s, std::string_view t, vk::Rgb c, double x, double y) override {
    in_->draw_text_outline(s, t, c, x, y);
  }
  void prefetch(const std::string& f, int w, int h) override { in_->prefetch(f, w, h); }
  void settle_prefetched(double ms) override { in_->settle_prefetched(ms); }
  void toggle_fullscreen() override { in_->toggle_fullscreen(); }
  vk::Image load_image_lazy(const std::string& f, int w, int h) override {
    return in_->load_image_lazy(f, w, h);
  }
  void begin_stage_art() override { in_->begin_stage_art(); }
  void end_stage_art() override { in_->end_stage_art(); }
  ArtStats art_stats() const override { return in_->art_stats(); }
  void poll(vk::FrameInput& out) override {
    in_->poll(out);
    if (on_poll) on_poll(out);
  }
  void wait_tick() override {
    if (paced) in_->wait_tick();
  }
  double now_ms() const override { return in_->now_ms(); }
  std::string renderer_description() const override { return in_->renderer_description(); }

 private:
  std::unique_ptr<vk::Platform> in_;
};

// CPU seconds of the whole process (every thread) and resident memory, from /proc.
double cpu_seconds() {
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::vector<std::string> f;
  for (std::string w; rest >> w;) f.push_back(w);
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (std::stod(f.at(11)) + std::stod(f.at(12))) / ticks;  // utime, stime
}

double resident_mb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

struct Summary {
  double mean = 0, p99 = 0, worst = 0;
};
Summary summarize(std::vector<double> t) {
  Summary s;
  if (t.empty()) return s;
  s.mean = std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
  std::sort(t.begin(), t.end());
  s.p99 = t[std::min(t.size() - 1, t.size() * 99 / 100)];
  s.worst = t.back();
  return s;
}

std::vector<double> gaps(const std::vector<double>& shown, std::size_t from) {
  std::vector<double> out;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < shown.size(); ++i) {
    out.push_back(shown[i] - shown[i - 1]);
  }
  return out;
}

struct Row {
  std::string what;
  double value;
  std::string unit;
  double target;  // <= this; negative: no target
};

void print(const std::vector<Row>& rows) {
  std::cout << std::fixed << std::setprecision(1);
  for (const auto& r : rows) {
    std::cout << "  " << std::left << std::setw(52) << r.what << std::right << std::setw(9)
              << r.value << ' ' << std::left << std::setw(5) << r.unit;
    if (r.target >= 0) {
      std::cout << " target <= " << r.target << ' ' << r.unit
                << (r.value <= r.target ? "  ok" : "  MISSED");
    }
    std::cout << '\n';
  }
}

std::string default_assets() {
  if (const char* env = std::getenv("VORNAKEL_ASSETS"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path() / "assets").string();
}

// Two heroes walk back and forth, jumping and attacking, among `monsters` monsters.
std::vector<std::string> battle_args(int monsters) {
  std::vector<std::string> a = {"--battle", "花果山",    "--hero",    "孙悟空:30",
                                "--hero",   "小白龙:30", "--no-waves"};
  for (int i = 0; i < monsters; ++i) {
    a.push_back("--spawn");
    a.push_back(std::string(i % 2 ? "妖猴" : "小猴") + ":" + std::to_string(250 + 120 * i) +
                ":1000000");
  }
  return a;
}

vk::KeyScript battle_keys(std::int64_t frames) {
  vk::KeyScript s;
  const auto at = [&](std::int64_t f, vk::Key k, bool down) { s[f].push_back({k, down}); };
  bench::walk_back_and_forth(s, frames);
  for (std::int64_t f = 1; f <= frames; f += 240) {
    for (std::int64_t j = f + 12; j < f + 240; j += 30) {
      at(j, vk::Key::J, true);
      at(j + 1, vk::Key::J, false);
      at(j + 5, vk::Key::Kp1, true);
      at(j + 6, vk::Key::Kp1, false);
      at(j + 15, vk::Key::K, true);
      at(j + 16, vk::Key::K, false);
      at(j + 20, vk::Key::Kp2, true);
      at(j + 21, vk::Key::Kp2, false);
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = default_assets();
  std::string renderer = "auto";
  std::int64_t battle_frames = 1200;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--renderer" && i + 1 < argc) {
      renderer = argv[++i];
    } else if (a == "--battle-frames" && i + 1 < argc) {
      battle_frames = std::max<std::int64_t>(120, std::atoll(argv[++i]));
    } else {
      std::cerr << "usage: vornakel_desktop_bench [--assets DIR] [--renderer auto|gpu|software]"
                   " [--battle-frames N]\n";
      return 2;
    }
  }
  vk::PlatformOptions po;
  po.asset_dir = assets;
  if (!vk::renderer_choice_from_name(renderer, po.renderer)) {
    std::cerr << "vornakel_desktop_bench: --renderer wants auto, gpu or software\n";
    return 2;
  }
  const auto data_dir =
      std::filesystem::temp_directory_path() / ("vornakel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data_dir);

  std::vector<Row> rows;
  try {
    HookedPlatform platform(vk::make_sdl_platform(po));
    std::cout << "renderer: " << platform.renderer_description() << '\n';

    // 1 and 2: start-up, then the idle title.
    constexpr std::int64_t kSettle = 120;  // the title's first two seconds
    constexpr std::int64_t kIdle = 600;    // ten seconds
    double cpu0 = 0, wall0 = 0, cpu1 = 0, wall1 = 0, title_mb = 0;
    auto title = std::make_unique<vk::Game>();
    {
      vk::Game& g = *title;
      g.plat = &platform;
      g.opts.data_dir = data_dir.string();
      g.rng.reseed(11);
      g.run.timing = true;
      std::int64_t title_frames = 0;
      platform.on_poll = [&](vk::FrameInput&) {
        if (g.run.loop != "title") return;
        ++title_frames;
        if (title_frames == kSettle) {
          cpu0 = cpu_seconds();
          wall0 = g.p().now_ms();
        } else if (title_frames == kSettle + kIdle) {
          cpu1 = cpu_seconds();
          wall1 = g.p().now_ms();
          title_mb = resident_mb();
          g.run.frame_limit = g.run.frame;
        }
      };
      vk::prepare_save_storage(g);
      try {
        vk::run_startup(g);
      } catch (const vk::QuitGame&) {
      }
      platform.on_poll = nullptr;
      const auto& st = g.run.stats;
      std::vector<double> startup;
      std::vector<std::size_t> startup_frame;
      std::int64_t seen_title = 0;
      for (std::size_t i = 0; i < st.work_ms.size(); ++i) {
        if (st.loops[i] == "startup" || (st.loops[i] == "title" && seen_title++ < kSettle)) {
          startup.push_back(st.work_ms[i]);
          startup_frame.push_back(i);
        }
      }
      // Where the slow start-up frames fall tells loading work from the title's first frames.
      std::vector<std::size_t> order(startup.size());
      std::iota(order.begin(), order.end(), std::size_t{0});
      std::sort(order.begin(), order.end(),
                [&](std::size_t a, std::size_t b) { return startup[a] > startup[b]; });
      std::cout << "slowest start-up frames:";
      for (std::size_t k = 0; k < std::min<std::size_t>(5, order.size()); ++k) {
        const std::size_t i = startup_frame[order[k]];
        std::cout << ' ' << st.loops[i] << '#' << i << '=' << std::fixed << std::setprecision(1)
                  << startup[order[k]] << "ms";
      }
      std::cout << '\n';
      rows.push_back({"start-up: worst frame (emblem, title's first 2 s)", summarize(startup).worst,
                      "ms", 33});
      rows.push_back({"idle title: CPU, all threads, share of one core",
                      100.0 * (cpu1 - cpu0) / ((wall1 - wall0) / 1000.0), "%", 15});
      rows.push_back({"idle title: resident memory", title_mb, "MB", 250});
      const auto idle_gaps = gaps(st.shown_ms, st.shown_ms.size() - kIdle);
      rows.push_back(
          {"idle title: time between shown frames, 99th pct", summarize(idle_gaps).p99, "ms", -1});
    }

    // 3: the heavy battle, a fresh game on the same window (its art stays loaded).
    {
      auto game = std::make_unique<vk::Game>();
      vk::Game& g = *game;
      g.plat = &platform;
      g.opts = vk::parse_options(battle_args(8));
      g.rng.reseed(7);
      g.run.script = battle_keys(battle_frames);
      g.run.frame_limit = battle_frames;
      g.run.timing = true;
      try {
        vk::run_quick_battle(g);
      } catch (const vk::QuitGame&) {
      }
      // The first second settles the fade-in and the first red flashes.
      std::vector<double> work(
          g.run.stats.work_ms.begin() + std::min<std::size_t>(60, g.run.stats.work_ms.size()),
          g.run.stats.work_ms.end());
      const Summary w = summarize(work);
      rows.push_back({"heavy battle: frame work, mean", w.mean, "ms", -1});
      rows.push_back({"heavy battle: frame work, 99th percentile", w.p99, "ms", 8});
      rows.push_back({"heavy battle: frame work, worst", w.worst, "ms", -1});
      rows.push_back({"heavy battle: time between shown frames, 99th pct",
                      summarize(gaps(g.run.stats.shown_ms, 60)).p99, "ms", 16.7 + 2});

      // 4: ten stages entered and left, as the map does it.
      const std::vector<std::string> stages = {"花果山",   "水帘洞",     "桃花源", "蝙蝠窟",
                                               "七星洞",   "迦楼罗之穴", "浅岸",   "东海",
                                               "鲨之漩涡", "牛魔谷"};
      platform.paced = false;
      g.run.frame_limit = -1;
      g.run.script.clear();
      double first_mb = 0;
      for (std::size_t i = 0; i < stages.size(); ++i) {
        {
          vk::LoopScope scope(g, "battle");
          vk::StageArt art(g);
          vk::set_up_stage(g, stages[i]);
          for (int f = 0; f < 90; ++f) vk::battle_frame(g);
        }
        if (i == 0) first_mb = resident_mb();
      }
      rows.push_back({"resident memory after the first stage entry", first_mb, "MB", -1});
      rows.push_back(
          {"resident memory after ten stage entries", resident_mb(), "MB", first_mb + 10});
      const auto art = platform.art_stats();
      rows.push_back({"pictures held after ten stage entries",
                      static_cast<double>(art.resident_bytes) / (1 << 20), "MB", -1});
    }
  } catch (const std::exception& e) {
    std::cerr << "vornakel_desktop_bench: " << e.what() << '\n';
    std::filesystem::remove_all(data_dir);
    return 1;
  }
  std::filesystem::remove_all(data_dir);
  print(rows);
  return 0;
}
