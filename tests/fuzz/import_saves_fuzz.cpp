// libFuzzer target for the --import-saves reader: whatever the backup file holds, reading it
// never crashes or hangs, and a backup it takes (after the repairs the import makes) is written
// into the save file and read back exactly, with nothing damaged or left to repair.  A backup
// written from what was taken is taken again unchanged.
//
// The inputs are the bytes of the backup file; the seeds in corpus/import_saves/ are exported
// backups, and import_saves.dict holds the format's field names.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/rng.h"
#include "save/backup.h"
#include "save/cipher.h"
#include "save/save_file.h"

namespace {

const vk::DigitMap& key() {
  static const vk::DigitMap map = vk::make_digit_map(vk::cipher_alphabet().substr(10, 10));
  return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<vk::SaveSlot> slots;
  try {
    const nlohmann::json j = nlohmann::json::parse(reinterpret_cast<const char*>(data),
                                                   reinterpret_cast<const char*>(data) + size);
    slots = vk::slots_from_backup(j);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const vk::BackupError& e) {
    if (std::string(e.what()).find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  if (slots.size() > vk::kMaxSlots) __builtin_trap();
  for (auto& s : slots) {
    vk::repair_slot(s);
    if (!vk::repair_slot(s).empty()) __builtin_trap();  // a repaired slot needs no more
  }
  vk::Rng rng(size);
  const vk::SaveReadResult back = vk::取(vk::存(slots, key(), rng), key());
  if (back.damaged || back.repaired || back.key_mismatch || back.slots != slots) __builtin_trap();
  if (vk::slots_from_backup(vk::backup_json(slots)) != slots) __builtin_trap();
  return 0;
}
