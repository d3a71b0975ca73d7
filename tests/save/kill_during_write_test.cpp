// The save file survives the game being killed at any moment.  The real game is started on a
// save with several slots, makes a new save (its map arrival writes the whole slot list) and is
// killed with SIGKILL: at a random moment of the run, or a random moment after the write's
// temporary file appears.  After every kill the file holds exactly the slots before the write or
// the slots after it, and a start on it reads it without a damage tip and clears what the killed
// write left behind.
//
// VORNAKEL_KILLS sets the number of kills (a few dozen by default; 200 or more for a long run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/rng.h"
#include "save/cipher.h"
#include "save/save_file.h"
#include "save/save_samples.h"
#include "save/storage.h"
#include "support/cli.h"
#include "support/paths.h"
#include "support/test_game.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::slurp;
// How long a start may take to reach its write on a busy machine.
constexpr std::chrono::minutes kPatience{10};

int kill_count() {
  const char* v = std::getenv("VORNAKEL_KILLS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 24;
}

// Starts the game with `args`; its output goes to `log`.
pid_t start_game(const std::vector<std::string>& args, const std::string& log) {
  std::vector<std::string> all = {test::game_binary()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// Watches the data directory for the save file's temporary file.
struct TempFileWatch {
  int fd = -1;
  explicit TempFileWatch(const std::string& dir) {
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd >= 0) ::inotify_add_watch(fd, dir.c_str(), IN_CREATE | IN_MOVED_FROM);
  }
  ~TempFileWatch() {
    if (fd >= 0) ::close(fd);
  }
  // Waits up to `limit` for the temporary file of the save file to be created (`IN_CREATE`) or
  // renamed away (`IN_MOVED_FROM`).
  bool wait_for(std::uint32_t what, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    const std::string prefix = std::string(kSaveFileName) + ".tmp-";
    alignas(inotify_event) char buf[4096];
    while (Clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (::poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) continue;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
        if ((e->mask & what) && e->len > 0 && std::string(e->name).rfind(prefix, 0) == 0) {
          return true;
        }
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return false;
  }
};

std::vector<std::string> temp_files(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) out.push_back(name);
  }
  return out;
}

// Six slots of one or two heroes with full bags: a file of some size, so that a write takes a
// while.
std::vector<SaveSlot> several_slots() {
  std::vector<SaveSlot> slots;
  for (int s = 0; s < 6; ++s) {
    SaveSlot slot;
    for (int h = 0; h < 1 + s % 2; ++h) {
      HeroRecord hero = test::sample_hero((s + 2 * h) % 5, s + 10 * h, false);
      while (hero.bag.size() < 36) {
        hero.bag.push_back(test::sample_item("卷帘战袍", 0, static_cast<int>(hero.bag.size())));
      }
      slot.heroes.push_back(std::move(hero));
    }
    slot.progress = {s % 11, 2 + s % 10, 2 + s, 0, 0};
    slots.push_back(std::move(slot));
  }
  return slots;
}

TEST(KillDuringWrite, TheSaveFileAlwaysHoldsTheSlotsBeforeOrAfterTheWrite) {
  test::TempDir dir;
  const std::string data = dir.file("data");
  fs::create_directories(data);
  Rng rng(20);
  KeyFile key = 加密(rng);
  key.selector = encode_selector(selected_row(key));  // as the game keeps it: never rewritten
  const DigitMap map = digit_map_of(key);
  const std::string key_text = key_file_text(key);
  std::ofstream(key_file_path(data), std::ios::binary) << key_text;
  const std::vector<SaveSlot> before = several_slots();
  const std::string before_text = 存(before, map, rng);
  {
    const SaveReadResult r = 取(before_text, map);
    ASSERT_FALSE(r.must_keep());
    ASSERT_EQ(r.slots, before);
  }
  const auto restore = [&] {
    std::ofstream(save_file_path(data), std::ios::binary | std::ios::trunc) << before_text;
  };
  // From the title: a one-player game with 唐三藏, whose arrival on the map writes seven slots.
  std::ofstream(dir.file("keys.txt")) << "80 tap g\n86 tap g\n92 tap g\n98 tap g\n"
                                      << "230 tap d\n250 tap g\n";
  const std::vector<std::string> args = {"--headless",         "--seed",   "5",
                                         "--frames",           "400",      "--input",
                                         dir.file("keys.txt"), "--assets", test::built_asset_dir(),
                                         "--data-dir",         data};
  const std::string log = dir.file("game.log");

  // One run to the end: the slots after the write, and how long a run and a write take.
  restore();
  std::vector<SaveSlot> after;
  Clock::duration run_time{}, write_time{};
  {
    TempFileWatch watch(data);
    const auto t0 = Clock::now();
    const pid_t pid = start_game(args, log);
    ASSERT_GT(pid, 0);
    const bool created = watch.wait_for(IN_CREATE, kPatience);
    const auto t1 = Clock::now();
    const bool renamed = created && watch.wait_for(IN_MOVED_FROM, kPatience);
    write_time = Clock::now() - t1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run_time = Clock::now() - t0;
    ASSERT_TRUE(created && renamed)
        << "no write seen in " << std::chrono::duration_cast<std::chrono::seconds>(run_time).count()
        << " s: " << slurp(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(log);
    const SaveReadResult r = 取(slurp(save_file_path(data).string()), map);
    ASSERT_FALSE(r.must_keep());
    after = r.slots;
    ASSERT_EQ(after.size(), before.size() + 1);
    ASSERT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after.back().heroes.at(0).hero, "唐三藏");
  }

  std::mt19937_64 pick(std::random_device{}());
  const int kills = kill_count();
  int still_before = 0, now_after = 0, mid_write = 0, finished = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    restore();
    TempFileWatch watch(data);
    const pid_t pid = start_game(args, log);
    ASSERT_GT(pid, 0);
    if (k % 2 == 0) {
      // Anywhere in the run.
      std::uniform_int_distribution<Clock::rep> at(0, run_time.count());
      std::this_thread::sleep_for(Clock::duration(at(pick)));
    } else {
      // Inside the write, from the moment its temporary file appears.
      ASSERT_TRUE(watch.wait_for(IN_CREATE, kPatience)) << slurp(log);
      std::uniform_int_distribution<Clock::rep> at(0, write_time.count() * 3 / 2);
      std::this_thread::sleep_for(Clock::duration(at(pick)));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) ++finished;
    if (!temp_files(data).empty()) ++mid_write;
    EXPECT_TRUE(slurp(key_file_path(data).string()) == key_text) << "the key file changed";
    // The file as the next start reads it.
    const LoadedSlots loaded = load_save_file(data, map, false);
    ASSERT_FALSE(loaded.unreadable);
    ASSERT_FALSE(loaded.result.must_keep())
        << (loaded.result.problems.empty() ? "" : loaded.result.problems.front());
    if (loaded.result.slots == before) {
      ++still_before;
    } else {
      ASSERT_EQ(loaded.result.slots, after) << "the file holds neither the old nor the new slots";
      ++now_after;
    }
    if (!temp_files(data).empty() || k + 1 == kills) {
      // A real start on what the kill left: no tip, and nothing of the killed write is left.
      const test::RunResult start =
          test::run_cli({"--headless", "--frames", "2", "--dump", "2:" + dir.file("start.json")},
                        data, test::built_asset_dir());
      ASSERT_EQ(start.code, 0) << start.err;
      EXPECT_EQ(start.err, "");
      EXPECT_EQ(test::read_json(dir.file("start.json"))["tip"]["text"], "");
      EXPECT_EQ(temp_files(data), std::vector<std::string>{});
      EXPECT_EQ(取(slurp(save_file_path(data).string()), map).slots, loaded.result.slots);
    }
  }
  EXPECT_EQ(still_before + now_after, kills);
  std::cout << "[ kills    ] " << kills << ": " << still_before << " before the write, "
            << now_after << " after it, " << mid_write << " inside it (its temporary file left), "
            << finished << " finished before the kill\n";
}

}  // namespace
}  // namespace vk
