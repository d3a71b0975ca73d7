// Forging the whole manifest into a directory: deciding per file whether it is missing, ours
// and out of date, ours and current, or the user's; forging in parallel; keeping the record.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "data/manifest.h"

namespace vk::forge {

struct ForgeOptions {
  std::filesystem::path out;
  int jobs = 1;
  bool force = false;  // forge our own files again even when they look current
  std::string only;    // shell pattern on file names; empty: every file
};

// Forges `manifest` into options.out.  Prints one line per user file kept, one per failure and
// a summary.  Returns 0 when every selected file is in place, 1 when any failed.
int run_forge(const ForgeOptions& options, const std::vector<data::AssetEntry>& manifest,
              std::ostream& out, std::ostream& err);

// Shell-style match of a file name, character by character (not byte by byte, so "[太打]*"
// means what it says): `*`, `?`, `[abc]`, `[a-z]`, `[!abc]`; a backslash takes the next character
// literally.
bool glob_match(std::string_view pattern, std::string_view name);

// True when `file` may be written inside the asset directory: a plain name, no path parts.
bool safe_file_name(const std::string& file);

}  // namespace vk::forge
