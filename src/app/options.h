// The command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

struct FrameFile {
  std::int64_t frame = 0;
  std::string file;
};

// `--equip ITEM`: the item, worn by the hero of the `--hero` given just before it (the first
// hero when none was).
struct EquipChoice {
  std::size_t hero = 0;
  std::string item;
};

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool stats = false;
  std::optional<std::int64_t> frames;  // stop after this many presented frames
  std::optional<std::uint64_t> seed;
  std::string assets_dir;  // resolved by resolve_dirs
  std::string data_dir;
  std::string input_file;
  std::string record_file;
  std::string replay_file;
  std::vector<FrameFile> screenshots;
  std::vector<FrameFile> dumps;

  // Battle: straight into a stage, skipping start-up animations, title and map.
  std::string battle_stage;
  std::vector<std::string> heroes;  // NAME[:LEVEL], once or twice
  std::string mode = "normal";      // normal|hard|nodamage|nightmare|speedrun
  bool no_waves = false;
  std::vector<std::string> spawns;  // KIND:X[:LIFE[:MAXLIFE]]
  std::optional<int> world;
  std::vector<std::string> wear;   // ITEM: worn by player 1's hero
  std::vector<std::string> carry;  // ITEM[:COUNT]: in player 1's bag
  bool stage_tour = false;  // the stage-tour benchmark instead of a game
  bool all_skills = false;  // --skills all: every skill of each hero at its own position
  std::vector<std::string> bag;       // ITEM[:NUMBERS]: player 1 starts with it in the bag
  std::vector<std::string> bag2;      // the same for player 2
  std::optional<std::int64_t> souls;  // every hero starts with these souls
  // KIND[:LEVEL] with the position of the --hero given just before it (0 when none was).
  struct PetChoice {
    std::size_t hero = 0;
    std::string value;
  };
  std::vector<PetChoice> pets;
  std::vector<EquipChoice> equip;     // --equip ITEM, with the stats a drop of it has

  // Save backup.
  std::string export_saves;
  std::string import_saves;

  // The desktop: which renderer draws the window, and the player's key bindings.
  std::string renderer = "auto";  // auto|gpu|software
  std::string keys_file;          // keys.conf to read; empty: the usual place
  bool print_keys = false;

  // Everything as given (without --record/--replay), kept in demos.
  std::vector<std::string> replayable_args;
};

struct OptionError {
  std::string message;
};

// Parses argv; throws OptionError with a one-line reason.  Does not touch the file system.
Options parse_options(const std::vector<std::string>& args);
std::string usage_text();

// Fills in the asset and data directories from the environment when not given.
// `exe_dir` is the folder of the running program (the forged assets sit beside it).
void resolve_dirs(Options& o, const std::string& exe_dir);

}  // namespace vk
