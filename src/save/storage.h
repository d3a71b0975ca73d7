// Save storage on disk: the key file "jm.txt" and the save file "qzvmjm.txt" in the data
// directory.  Files are replaced atomically (a temporary file in the same directory, flushed to
// disk, then renamed over the old one), and a file the game cannot fully read is copied aside
// under a ".damaged-<date>" name before it is ever written again; a file that cannot be copied
// aside, or that was written with another key, is never written over in that run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/rng.h"
#include "save/cipher.h"
#include "save/save_file.h"

namespace vk {

struct Game;
class Rng;

// A key file or data directory the game cannot use: the message is one line for the terminal,
// and no file has been changed.
struct SaveStorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The slot list `存档` and the key it is written with.
struct SaveState {
  std::vector<SaveSlot> 存档;
  std::string dir;     // the data directory
  bool ready = false;  // the key is loaded: saves can be read and written
  KeyFile key;
  DigitMap map;
  std::string key_text;                 // jm.txt as the game keeps it
  std::string notice;                   // a tip waiting for the title (problems found at start-up)
  std::vector<std::string> kept_aside;  // copies made of unreadable files during this run
  bool last_write_ok = true;
  // Not empty: the save file on disk may hold slots this run could not read (it could not be
  // opened, it was written with another key, or it could not be copied aside), so no write of
  // this run replaces it (a rename needs no right to read the file it replaces).  The tip that
  // tells the player so at every would-be write.
  std::string write_refusal;
  // Keys, fillers and the new names of pets are drawn from a generator of their own, seeded from
  // the game's: what happens to be on disk must never shift the game's own draws, or a recorded
  // demo would replay differently on another machine.
  Rng rng;
};

inline constexpr const char* kKeyFileName = "jm.txt";
inline constexpr const char* kSaveFileName = "qzvmjm.txt";
// A save file is read up to this size (a full one of ten slots is a few megabytes); what lies
// past it is left out, and the file is kept aside.
inline constexpr std::uintmax_t kMaxSaveFileBytes = 16u << 20;

std::filesystem::path key_file_path(const std::string& dir);
std::filesystem::path save_file_path(const std::string& dir);

// Player-facing texts.
inline constexpr std::string_view kTipSaveDamaged = "存档文件有损，原件已另存";
inline constexpr std::string_view kTipSaveRepaired = "存档数据有误，已修复，原件已另存";
inline constexpr std::string_view kTipKeyMismatch = "存档与密钥不符，本次不会保存";
inline constexpr std::string_view kTipCannotKeep = "存档有损且无法另存，本次不会保存";
inline constexpr std::string_view kTipKeyLost = "密钥丢失，旧存档已另存";
inline constexpr std::string_view kTipWriteFailed = "存档写入失败";
inline constexpr std::string_view kTipSaveUnreadable = "存档文件无法读取，本次不会保存";
inline constexpr std::int64_t kStorageTipFrames = 180;

// --- pieces without a Game (also used by the backup commands) --------------------------
// Reads the key file if there is a non-blank one; throws SaveStorageError naming the file when it
// cannot be used.  Changes nothing.
std::optional<KeyFile> check_key_file(const std::string& dir);

struct PreparedStorage {
  KeyFile key;
  std::string key_text;
  std::string kept_save;  // where an old save file without its key was copied ("" if none)
};
// `jz`: creates the directory and both files when missing, makes a key when there is none, and
// stores the row selector in its encoded form.  Throws SaveStorageError when the key file is
// unusable or a file cannot be written.
PreparedStorage jz(const std::string& dir, Rng& rng);

// Whether a file's text holds nothing but blanks (an empty file included).
bool is_blank_text(std::string_view text);

// Writes `bytes` to `path` atomically.  False, with a reason, when it could not.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string& error);
// Copies `file` to "<file>.<tag>-<date>" (never over an existing file).  The new path, or "".
// With `reuse`, an earlier "<file>.<tag>-…" copy with the same bytes is answered instead of
// making another one.
std::string keep_aside(const std::filesystem::path& file, std::string_view tag, bool reuse = false);
// Removes the oldest "<file>.<tag>-<date>[-n]" copies beyond the newest `keep`.
void prune_copies(const std::filesystem::path& file, std::string_view tag, std::size_t keep);
// Removes this game's temporary files ("jm.txt.tmp-<pid>", "qzvmjm.txt.tmp-<pid>") left by a
// write whose process is gone.  Answers how many were removed.
int remove_stale_temp_files(const std::string& dir);

struct LoadedSlots {
  SaveReadResult result;
  bool too_big = false;
  bool unreadable = false;   // the file exists but could not be opened
  std::string kept;          // the copy of the file ("" if none was needed or possible)
  bool cannot_keep = false;  // a copy was needed and could not be made
};
// Reads the save file.  A file the next write would not reproduce (see SaveReadResult::
// must_keep; one larger than kMaxSaveFileBytes) is copied aside first, once.
// Without `keep`, nothing is copied (the export reads the file as the game would).
LoadedSlots load_save_file(const std::string& dir, const DigitMap& map, bool keep = true);

// Writes the slot list (restoring the key file first if it went missing).
bool write_save_file(const std::string& dir, const std::string& key_text, const DigitMap& map,
                     const std::vector<SaveSlot>& slots, Rng& rng, std::string& error);

// --- the game's start-up and map --------------------------------------------------------
// Start-up step 1: the key-file check (throws SaveStorageError).
void prepare_save_storage(Game& g);
// Start-up step 5: read every save slot; give pets with names of more than four characters (or
// none) new names; tell the player by a tip what had to be kept aside or repaired, and refuse
// the writes of this run where the file on disk must stay as it is.
void read_save_slots(Game& g);
// Writes the whole slot list.  On failure, or when writes are refused, the old file stays, the
// player gets a tip and the answer is false.
bool write_save(Game& g);

}  // namespace vk
