/*
 * Turns the command line into an Options value and fills in the directories it leaves open.
 * parse_options walks the arguments once, storing values and refusing bad ones with OptionError,
 * then checks combinations once everything has been seen. Along the way it gathers the arguments
 * that a demo must keep to repeat the run. resolve_dirs works on the parsed result and sets a
 * directory only where it is still empty, so a command-line value beats the environment, which
 * beats the defaults.
 */
#include "app/options.h"

#include <cstdlib>
#include <filesystem>

#include "app/numbers.h"

namespace vk {

namespace {

// Splits at the first colon, so the file name may hold more of them: 120:out:1.png gives frame 120
// and file out:1.png. A missing colon, an empty file name, or a frame that is not wholly a number
// from 1 is refused; opt only names the option in the message.
FrameFile parse_frame_file(const std::string& opt, const std::string& v) {
  const auto colon = v.find(':');
  FrameFile ff;
  if (colon == std::string::npos || colon + 1 >= v.size() ||
      !parse_number(v.substr(0, colon), ff.frame) || ff.frame < 1) {
    throw OptionError{opt + " wants FRAME:FILE with FRAME a number from 1, got '" + v + "'"};
  }
  ff.file = v.substr(colon + 1);
  return ff;
}

}  // namespace

// A raw string, printed with the line breaks and columns it has here. The limits it quotes, such
// as those of --souls and --pet, are written by hand, so a changed range in the parser needs the
// same change here.
std::string usage_text() {
  return R"(Usage: vornakel [OPTIONS]

A side-scrolling action game on the pilgrimage of the Tang monk and his disciples.

Options:
  --help                  show this help and exit
  --version               print the version, then the asset and data directories
  --data-dir DIR          where the key file and the save file live
                          (default $VORNAKEL_DATA_DIR, else $XDG_DATA_HOME/vornakel,
                          else ~/.local/share/vornakel)
  --assets DIR            where the art, sound and music are found
                          (default $VORNAKEL_ASSETS, else the assets folder beside the program)
  --seed N                seed of the random generator (default: from the clock)
  --headless              no window and no sound device (needs --frames or --replay)
  --frames N              stop after N shown frames (frame 1 is the first frame shown)
  --input FILE            scripted keys, one event a line: FRAME press|release|tap KEY
                          KEY: a-z, 0-9, space, up, down, left, right, kp0-kp9,
                          kp_period, kp_plus, kp_minus, kp_multiply, f11
  --screenshot FRAME:FILE.png   save the picture of that frame (repeatable)
  --dump FRAME:FILE.json  save the game state at the end of that frame (repeatable)
  --record FILE           record a demo: the seed, the settings and every key event
  --replay FILE           play a recorded demo back exactly
  --stats                 on exit, print the asset load time and the frame times

Battle (straight into a stage; frames count battle frames):
  --battle STAGE          set the stage up and enter the battle; also a place reached inside
                          a battle (龙宫, 刑天狱, 五官, 鹊桥, 活大地狱 ...), set up as its door,
                          climb or fall sets it up, or a pagoda floor 玲珑宝塔:N
  --hero NAME[:LEVEL]     a fresh hero for the battle (once or twice; default 孙悟空:1)
  --mode MODE             normal, hard, nodamage, nightmare or speedrun
  --world N               the world of a stage that stands in two worlds
  --no-waves              battles spawn no waves (also for stages entered from the map)
  --spawn KIND:X[:LIFE[:MAXLIFE]]  add a monster (or a boss) at world x, made as the waves
                          make it; LIFE, when given, is set exactly after making, as its full
                          life too unless MAXLIFE gives a larger one (repeatable)
  --wear ITEM             player 1's hero wears that item of the item table (repeatable)
  --carry ITEM[:COUNT]    player 1's bag holds COUNT of that item, 1 unless given (repeatable)
  --bag ITEM[:LIFE:MANA:ATTACK:DEFENCE:CRIT:HPREGEN:MPREGEN]
                          put an item into player 1's bag, with the numbers given (0 when
                          left out; a pet's CRIT is its level) (repeatable)
  --bag2 ITEM[:...]       the same for player 2's bag
  --equip ITEM[:LIFE:MANA:ATTACK:DEFENCE:CRIT:HPREGEN:MPREGEN]
                          the hero of the --hero just before it wears ITEM in its equipment
                          position, with the numbers a drop of it has, or the numbers given
                          (0 when left out) as a refined piece has them (repeatable)
  --souls N               every hero starts with N souls (0 to 100000000)
  --pet KIND[:LEVEL]      the hero given by the --hero just before it (player 1's hero when
                          none was) carries that pet, at LEVEL (1 to 300, default 1)
  --skills all            every hero knows all ten of its skills, each at its own key
  --stage-tour            benchmark: set up every stage and every place reached inside a
                          battle, run 600 frames of each walking right, report the slowest

Saves:
  --export-saves FILE.json  write every save slot readably, for backup
  --import-saves FILE.json  write the slots of FILE back as the save list
                            (the old save file is kept aside first)

Desktop:
  --renderer auto|gpu|software  how the window draws (default auto: the GPU where it is
                          real, the software renderer where the GPU driver is a software GL)
  --keys FILE             read the key bindings from FILE (default
                          $XDG_CONFIG_HOME/vornakel/keys.conf, else ~/.config/vornakel/keys.conf)
  --print-keys            print the key bindings in keys.conf's format and exit
)";
}

// Throws at the first problem, so a caller gets either a full Options or none. Most options may
// come in any order, but --equip and --pet attach to the latest --hero before them.
Options parse_options(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i onto it, so the loop does not read
    // it again as an option. Whatever comes next is taken, even if it starts with dashes: --input
    // --stats reads a file named --stats. Each call consumes one argument, so a branch must call
    // it once per value.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw OptionError{a + " needs a value"};
      return args[++i];
    };
    // Remembers where the option's name stands, since value() moves i.
    const std::size_t start = i;
    // A new option goes into demos unless its branch clears this flag or the condition after the
    // chain names it.
    bool replayable = true;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--data-dir") {
      o.data_dir = value();
    } else if (a == "--assets") {
      o.assets_dir = value();
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      // The target is unsigned, so a minus sign is refused along with leftovers and numbers too
      // large for 64 bits.
      if (!parse_number(value(), s)) throw OptionError{"--seed wants a whole number"};
      o.seed = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!parse_number(value(), n) || n < 1) throw OptionError{"--frames wants a number from 1"};
      o.frames = n;
    } else if (a == "--input") {
      o.input_file = value();
    } else if (a == "--record") {
      o.record_file = value();
      replayable = false;
    } else if (a == "--replay") {
      o.replay_file = value();
      replayable = false;
    } else if (a == "--screenshot") {
      o.screenshots.push_back(parse_frame_file(a, value()));
      replayable = false;
    } else if (a == "--dump") {
      o.dumps.push_back(parse_frame_file(a, value()));
      replayable = false;
    } else if (a == "--battle") {
      o.battle_stage = value();
    } else if (a == "--hero") {
      o.heroes.push_back(value());
      // Checked after the push; a third hero ends the parsing, so the longer list never reaches
      // the caller.
      if (o.heroes.size() > 2) throw OptionError{"--hero can be given at most twice"};
    } else if (a == "--mode") {
      o.mode = value();
      if (o.mode != "normal" && o.mode != "hard" && o.mode != "nodamage" && o.mode != "nightmare" &&
          o.mode != "speedrun") {
        throw OptionError{"--mode wants normal, hard, nodamage, nightmare or speedrun"};
      }
    } else if (a == "--world") {
      int w = 0;
      if (!parse_number(value(), w) || w < 0 || w > 2) throw OptionError{"--world wants 0, 1 or 2"};
      o.world = w;
    } else if (a == "--no-waves") {
      o.no_waves = true;
    } else if (a == "--spawn") {
      // This and the item options below keep their text as given, in order. The parts between
      // colons are not examined here, so a malformed one still parses.
      o.spawns.push_back(value());
    } else if (a == "--wear") {
      o.wear.push_back(value());
    } else if (a == "--carry") {
      o.carry.push_back(value());
    } else if (a == "--bag") {
      o.bag.push_back(value());
    } else if (a == "--bag2") {
      o.bag2.push_back(value());
    } else if (a == "--equip") {
      // Stores the index of the hero given last, or 0 when none came yet. With --hero A --equip X
      // --hero B --equip Y, X goes to hero 0 and Y to hero 1.
      o.equip.push_back({o.heroes.empty() ? 0 : o.heroes.size() - 1, value()});
    } else if (a == "--souls") {
      std::int64_t n = 0;
      // A number too large for 64 bits fails in parse_number, so it gets the same message as one
      // out of range.
      if (!parse_number(value(), n) || n < 0 || n > 100000000) {
        throw OptionError{"--souls wants a whole number from 0 to 100000000"};
      }
      o.souls = n;
    } else if (a == "--pet") {
      const std::size_t hero = o.heroes.empty() ? 0 : o.heroes.size() - 1;
      // Compares hero indexes, not the order on the command line. A --pet before the first --hero
      // and another right after it both mean hero 0, so the second is refused.
      for (const auto& p : o.pets) {
        if (p.hero == hero) throw OptionError{"--pet: a hero carries one pet"};
      }
      o.pets.push_back({hero, value()});
    } else if (a == "--stage-tour") {
      o.stage_tour = true;
      replayable = false;
    } else if (a == "--skills") {
      if (value() != "all") throw OptionError{"--skills wants all"};
      o.all_skills = true;
    } else if (a == "--export-saves") {
      o.export_saves = value();
      replayable = false;
    } else if (a == "--import-saves") {
      o.import_saves = value();
      replayable = false;
    } else if (a == "--renderer") {
      o.renderer = value();
      if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software") {
        throw OptionError{"--renderer wants auto, gpu or software"};
      }
      replayable = false;
    } else if (a == "--keys") {
      o.keys_file = value();
      replayable = false;
    } else if (a == "--print-keys") {
      o.print_keys = true;
      replayable = false;
    } else {
      throw OptionError{"unknown option '" + a + "'"};
    }
    // Demos keep what shapes the run, not where its outputs go.
    if (replayable && a != "--seed" && a != "--headless" && a != "--frames" && a != "--stats" &&
        a != "--data-dir" && a != "--assets" && a != "--input") {
      // Copies the name and its value, if it took one: --world 2 at positions 4 and 5 adds both,
      // while --no-waves adds only itself. The order is kept, because --equip and --pet depend on
      // the --hero before them when the list is parsed again.
      for (std::size_t k = start; k <= i; ++k) o.replayable_args.push_back(args[k]);
    }
  }
  // These checks wait until the loop is done because --battle may come after the options that need
  // it. --mode and --no-waves have no such check and are accepted without a battle.
  if (!o.heroes.empty() && o.battle_stage.empty()) {
    throw OptionError{"--hero only applies to a --battle run"};
  }
  if ((!o.spawns.empty() || o.world) && o.battle_stage.empty()) {
    throw OptionError{"--spawn and --world only apply to a --battle run"};
  }
  if ((!o.wear.empty() || !o.carry.empty()) && o.battle_stage.empty()) {
    throw OptionError{"--wear and --carry only apply to a --battle run"};
  }
  if ((!o.bag.empty() || !o.bag2.empty() || o.souls) && o.battle_stage.empty()) {
    throw OptionError{"--bag, --bag2 and --souls only apply to a --battle run"};
  }
  if (!o.pets.empty() && o.battle_stage.empty()) {
    throw OptionError{"--pet only applies to a --battle run"};
  }
  if (!o.equip.empty() && o.battle_stage.empty()) {
    throw OptionError{"--equip only applies to a --battle run"};
  }
  if (o.all_skills && o.battle_stage.empty()) {
    throw OptionError{"--skills only applies to a --battle run"};
  }
  if (!o.record_file.empty() && !o.replay_file.empty()) {
    throw OptionError{"--record and --replay cannot be used together"};
  }
  // Scripted keys may still be combined with --record; only a replay excludes them.
  if (!o.input_file.empty() && !o.replay_file.empty()) {
    throw OptionError{"--input and --replay cannot be used together: a demo carries its keys"};
  }
  return o;
}

// Expects exe_dir to be the folder of the running program. Afterwards neither directory is empty,
// but nothing is created here, and the chosen folder may not exist.
void resolve_dirs(Options& o, const std::string& exe_dir) {
  // A variable that is set but empty counts as unset, so the next choice in line is tried.
  const auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
  };
  if (o.assets_dir.empty()) o.assets_dir = env("VORNAKEL_ASSETS");
  if (o.assets_dir.empty()) {
    // Beside the program in a build tree; under the program's own prefix once installed,
    // wherever that prefix is.
    namespace fs = std::filesystem;
    // With an error code passed in, is_directory answers false on a failure instead of throwing.
    // The code itself is not read: a folder that cannot be examined counts as absent.
    std::error_code ec;
    const std::string beside = exe_dir + "/assets";
    const fs::path installed = fs::path(exe_dir) / VORNAKEL_ASSETS_FROM_BINDIR;
    // The folder beside the program wins when it exists, and the installed one is used only when
    // it alone is there. With neither, the result is still the path beside the program.
    // lexically_normal folds the dot-dot steps as text, without looking at the disk:
    // /opt/bin/../share becomes /opt/share.
    o.assets_dir = !fs::is_directory(beside, ec) && fs::is_directory(installed, ec)
                       ? installed.lexically_normal().string()
                       : beside;
  }
  if (o.data_dir.empty()) o.data_dir = env("VORNAKEL_DATA_DIR");
  if (o.data_dir.empty()) {
    // This names a base folder shared by programs, so the game adds its own subfolder: /d becomes
    // /d/vornakel. VORNAKEL_DATA_DIR above is used exactly as given.
    const std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty()) o.data_dir = xdg + "/vornakel";
  }
  if (o.data_dir.empty()) {
    const std::string home = env("HOME");
    // Without HOME the path starts at a dot and so depends on the working directory.
    o.data_dir = (home.empty() ? std::string(".") : home) + "/.local/share/vornakel";
  }
}

}  // namespace vk
