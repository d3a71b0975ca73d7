// `vornakel-forge --contact-sheet`: review pages of the pictures, with the game's pixel spots
// marked over the interface pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/paths.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

int run_forge(const std::vector<std::string>& args) {
  std::string cmd = std::string("'") + vk::test::forge_binary() + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >/dev/null 2>&1";
  const int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(ContactSheet, LaysOutThePicturesAndMarksTheSpotsTheGameUses) {
  const fs::path dir = fs::temp_directory_path() / ("vk-sheet-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The skill bar and the player panels: quick to forge, and full of spots.
  ASSERT_EQ(run_forge({"--contact-sheet", dir.string(), "--only", "[功属]*"}), 0);
  const auto page = read_png((dir / "contact-5-ui.png").string());
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->w, 2400);
  // The spots are outlined in one bright blue that no picture uses.
  int marks = 0;
  for (const Rgba& p : page->px) {
    if (p.r < 40 && p.g > 160 && p.g < 220 && p.b > 230) ++marks;
  }
  EXPECT_GT(marks, 500);
  fs::remove_all(dir);
  // A pattern that picks nothing is an error, not an empty page.
  EXPECT_EQ(run_forge({"--contact-sheet", dir.string(), "--only", "no such picture"}), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vk
