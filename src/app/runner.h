// Runs the game from a command line: the program's main and the scenario tests both use it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vk {

// Returns the process exit code: 0 after a normal end, 2 for a bad command line, a bad script
// or a missing asset or font.
int run_game(const std::vector<std::string>& args, const std::string& exe_dir, std::ostream& out,
             std::ostream& err);

}  // namespace vk
