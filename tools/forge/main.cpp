// vornakel-forge: makes every picture, sound and tune the game loads, from the asset manifest.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "data/manifest.h"
#include "forge.h"
#include "kit.h"
#include "paint.h"
#include "record.h"

namespace vk::forge {

namespace {

// Turns the command line into one job and its exit status. run() reads the arguments left to right
// into ForgeOptions and a few mode strings, and only then starts work, so a bad option stops the
// program before anything is written. The modes are then tried in a fixed order, and the first one
// requested runs alone. A plain forge comes last and needs --out. The listing, the contact sheet
// and the forge all draw on the same asset manifest.
constexpr int kMaxJobs = 256;

constexpr const char* kUsage =
    "Usage: vornakel-forge --out DIR [--jobs N] [--force] [--only PATTERN]\n"
    "       vornakel-forge --list\n"
    "       vornakel-forge --contact-sheet DIR [--jobs N] [--only PATTERN]\n"
    "       vornakel-forge --desktop-icons DIR\n"
    "       vornakel-forge --help\n"
    "\n"
    "Forges every picture, sound and tune the game loads into DIR.\n"
    "\n"
    "  --out DIR       where to write the files (created when missing)\n"
    "  --jobs N, -j N  forge N files at a time (default: one per hardware thread)\n"
    "  --force         forge the forge's own files again even when they look current\n"
    "  --only PATTERN  forge only the files whose name matches the shell pattern\n"
    "  --list          print the manifest: file, size and category, one file per line\n"
    "  --contact-sheet DIR\n"
    "                  draw every picture onto review pages in DIR, with the pixel spots the\n"
    "                  game uses marked over the interface pictures and the world maps\n"
    "  --desktop-icons DIR\n"
    "                  write the game's icon as DIR/vornakel-SIZE.png for desktop menus\n"
    "  --help, -h      show this text\n"
    "\n"
    "A file of your own in DIR with a manifest name replaces the forged one: the forge never\n"
    "overwrites it, not even with --force, and says so.  Delete it to get the forged file\n"
    "back.  DIR/.forged records what the forge wrote; a re-run skips files that are current.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be forged or written, 2 bad options.\n";

int usage_error(const std::string& what) {
  std::cerr << "vornakel-forge: " << what << "\nTry 'vornakel-forge --help'.\n";
  return 2;
}

std::string size_text(const data::AssetEntry& e) {
  // Sounds have no picture size; the dash keeps the second tab-separated column filled in --list.
  if (e.kind == data::AssetKind::Sound || e.kind == data::AssetKind::Music) return "-";
  return std::to_string(e.w) + "x" + std::to_string(e.h);
}

// A music file outside the manifest, for trying the music maker by ear or in a test.
int sample_music(const std::string& file) {
  const std::filesystem::path path(file);
  data::AssetEntry e;
  e.file = path.filename().string();
  e.kind = data::AssetKind::Music;
  e.category = "music:sample";
  // The tune is seeded and looked up by this name, so the file name chooses the music:
  // "x/BGM1.1.mp3" has the stem "BGM1.1", a known battle tune.
  e.name = path.stem().string();
  try {
    const Bytes bytes = forge_entry(e);
    write_file_atomic(path, bytes.data(), bytes.size(), false);
  } catch (const std::exception& ex) {
    std::cerr << "vornakel-forge: " << ex.what() << "\n";
    return 1;
  }
  return 0;
}

int run(int argc, char** argv) {
  ForgeOptions options;
  const unsigned hw = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the count is unknown, which becomes one job. The cap
  // is applied while the value is still unsigned, so the cast to int cannot overflow.
  options.jobs = hw == 0 ? 1 : static_cast<int>(std::min<unsigned>(hw, kMaxJobs));
  bool list = false, have_out = false;
  std::string music_file, sheet_dir, icons_dir;

  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool inline_value = false;
    // Only long options are split, at the first '=': "--only=a=b" gives the value "a=b". "-j=4"
    // stays whole and ends as an unknown option. The value must be cut out before arg is
    // shortened.
    if (arg.starts_with("--") && arg.find('=') != std::string::npos) {
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      inline_value = true;
    }
    // Advances i past a separate value so the loop doesn't read it again as an option. Whatever
    // follows is taken, even if it starts with a dash. It fails only when no argument is left.
    const auto take_value = [&]() -> bool {
      if (inline_value) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    const bool takes_value = arg == "--out" || arg == "--jobs" || arg == "-j" || arg == "--only" ||
                             arg == "--sample-music" || arg == "--contact-sheet" ||
                             arg == "--desktop-icons";
    if (inline_value && !takes_value) return usage_error("option " + arg + " takes no value");
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--force") {
      options.force = true;
    } else if (takes_value) {
      if (!take_value()) return usage_error("option " + arg + " needs a value");
      // An empty mode string later means "not requested", so an empty value has to be refused
      // here.
      if (value.empty()) return usage_error("option " + arg + " needs a non-empty value");
      if (arg == "--out") {
        options.out = value;
        have_out = true;
      } else if (arg == "--only") {
        options.only = value;
      } else if (arg == "--sample-music") {
        music_file = value;
      } else if (arg == "--contact-sheet") {
        sheet_dir = value;
      } else if (arg == "--desktop-icons") {
        icons_dir = value;
      } else {
        // Only --jobs and -j reach this branch.
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character that isn't a digit, so "4x" parses as 4 but
        // leaves end short of the value's end and is refused. A number too big for int sets ec.
        if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxJobs) {
          return usage_error("--jobs wants a whole number from 1 to " + std::to_string(kMaxJobs) +
                             ", not '" + value + "'");
        }
        options.jobs = n;
      }
    } else if (arg.starts_with("-")) {
      return usage_error("unknown option " + arg);
    } else {
      return usage_error("unexpected argument '" + arg + "'");
    }
  }

  // --list wins over every other mode, even when --out is given too.
  if (list) {
    for (const auto& e : data::asset_manifest()) {
      std::cout << e.file << '\t' << size_text(e) << '\t' << e.category << '\n';
    }
    return 0;
  }
  if (!music_file.empty()) return sample_music(music_file);
  if (!icons_dir.empty()) {
    check_fonts();
    return write_desktop_icons(icons_dir, std::cerr);
  }
  if (!sheet_dir.empty()) {
    check_fonts();
    // The job count and the pattern apply here as well; --force has no effect on this mode.
    return contact_sheet(sheet_dir, data::asset_manifest(), options.jobs, options.only, std::cout,
                         std::cerr);
  }
  if (!have_out) return usage_error("nothing to do: give --out DIR (or --list)");

  check_fonts();
  return run_forge(options, data::asset_manifest(), std::cout, std::cerr);
}

}  // namespace

}  // namespace vk::forge

int main(int argc, char** argv) {
  return vk::forge::run(argc, argv);
}
