// A fresh game on the null backend, for tests that call the game's rules directly.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "support/paths.h"

namespace vk::test {

inline std::string asset_dir() {
  return built_asset_dir();
}

struct TestGame {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;

  explicit TestGame(std::uint64_t seed = 1, const std::string& assets = asset_dir()) {
    PlatformOptions o;
    o.asset_dir = assets;
    platform = make_null_platform(o);
    g.plat = platform.get();
    g.rng.reseed(seed);
  }
};

// A scratch folder removed at the end of the test.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("vornakel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

}  // namespace vk::test
