// Save slots as readable JSON: the state dump, and the backup commands --export-saves and
// --import-saves, which run without a window or any art.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "save/save_file.h"

namespace vk {

struct Options;

nlohmann::json item_json(const Item& item);
nlohmann::json hero_json(const HeroRecord& hero);
// A slot as [heroes, progress], the way the dump shows it.
nlohmann::json slot_pair_json(const SaveSlot& slot);

// A backup file: {"vornakel_saves": 1, "slots": [{"heroes": [...], "progress": [...]}]}.
nlohmann::json backup_json(const std::vector<SaveSlot>& slots);

// A backup file that cannot be written back as it stands; the message names the place
// ("slot 2, hero 1, bag item 3: ...").
struct BackupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Reads a backup; throws BackupError for anything the save file could not hold faithfully.
std::vector<SaveSlot> slots_from_backup(const nlohmann::json& j);

// Runs --export-saves or --import-saves.  Answers the exit code: 0 done, 1 done but the save file
// was damaged (the export holds what could be read), 2 nothing done.
int run_save_backup(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace vk
