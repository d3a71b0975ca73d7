// Running the whole game from a command line, as scenario tests do.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "support/test_game.h"

namespace vk::test {

struct RunResult {
  int code = -1;
  std::string out, err;
};

// Runs the game with `args`, the forged assets and `data_dir` (unless the args name their own).
inline RunResult run_cli(std::vector<std::string> args, const std::string& data_dir,
                         const std::string& assets = asset_dir()) {
  args.insert(args.end(), {"--assets", assets, "--data-dir", data_dir});
  std::ostringstream out, err;
  RunResult r;
  r.code = run_game(args, "/nonexistent", out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline RunResult run_cli(std::vector<std::string> args, const TempDir& dir) {
  return run_cli(std::move(args), dir.file("data"));
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline nlohmann::json read_json(const std::string& file) {
  return nlohmann::json::parse(slurp(file));
}

}  // namespace vk::test
