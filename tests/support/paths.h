// Where the build put the things tests run or read.  Defined in one file, so that the paths of
// one build tree never reach the compile commands of the other test files.
#pragma once

namespace vk::test {

const char* built_asset_dir();
const char* forge_binary();
const char* game_binary();
const char* source_dir();

}  // namespace vk::test
