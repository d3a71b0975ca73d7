// `vornakel-forge --contact-sheet DIR`: every picture on a few review pages (see the .cpp).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "data/manifest.h"

namespace vk::forge {

// Draws the pages into `dir` (created when missing), forging with `jobs` threads; `only`, when
// not empty, is a shell pattern on file names that picks the pictures.  Returns 0 when every
// picture could be drawn, 1 otherwise (and when the pattern picks none).
int contact_sheet(const std::filesystem::path& dir, const std::vector<data::AssetEntry>& manifest,
                  int jobs, const std::string& only, std::ostream& out, std::ostream& err);

}  // namespace vk::forge
