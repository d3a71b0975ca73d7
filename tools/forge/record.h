// The record DIR/.forged: which files in the asset directory the forge wrote (with a hash of
// their content and the signature of the generator that made them), and which belong to the
// user.  It is what lets a re-run skip current files and never overwrite a user's own art.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vk::forge {

inline constexpr std::string_view kRecordName = ".forged";

struct RecordEntry {
  bool ours = true;       // false: the user's file, seen with this hash; never touched
  std::string hash;       // FNV-1a of the content, 16 hex digits
  std::string signature;  // the generator signature (ours only)
};

using Record = std::map<std::string, RecordEntry>;  // by file name

// Reads DIR/.forged.  A missing record is empty; unreadable lines are skipped and counted in
// `bad_lines`.
Record read_record(const std::filesystem::path& dir, int* bad_lines);

// Writes DIR/.forged atomically (a temporary file renamed over the old record).  Throws on
// failure.
void write_record(const std::filesystem::path& dir, const Record& record);

// Writes `size` bytes to `path` atomically, through a hidden temporary file named after the
// file and this process.  Throws std::runtime_error naming the file.
void write_file_atomic(const std::filesystem::path& path, const void* data, std::size_t size,
                       bool sync);

// Removes temporary files that a forge run killed half-way left in `dir` (only those of
// processes that no longer exist).
void remove_stale_temporaries(const std::filesystem::path& dir);

}  // namespace vk::forge
