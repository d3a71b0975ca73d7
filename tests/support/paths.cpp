/*
 * Turns the build's VK_TEST_* path macros into plain functions, the one place these macros are
 * expanded.
 */
#include "support/paths.h"

#include "vk_test_paths.h"

namespace vk::test {

const char* built_asset_dir() {
  return VK_TEST_ASSET_DIR;
}
const char* forge_binary() {
  return VK_TEST_FORGE_BINARY;
}
const char* game_binary() {
  return VK_TEST_GAME_BINARY;
}
const char* source_dir() {
  return VK_TEST_SOURCE_DIR;
}

}  // namespace vk::test
