// Scripted keys (--input) and demos (--record / --replay).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "shell/frame.h"

namespace vk {

struct ScriptError {
  std::string message;  // "FILE:LINE: reason"
};

// One event a line: "FRAME press KEY", "FRAME release KEY" or "FRAME tap KEY" (pressed on
// FRAME, released on FRAME + 1).  Blank lines and lines starting with '#' are skipped.
// `first_line` lets a demo report line numbers of its whole file.
KeyScript parse_key_script(std::istream& in, const std::string& name, int first_line = 1);
KeyScript read_key_script(const std::string& path);

struct Demo {
  std::uint64_t seed = 0;
  std::vector<std::string> args;                              // the options that shaped the run
  std::vector<std::pair<std::string, std::string>> settings;  // name, value
  KeyScript events;
  std::int64_t end_frame = -1;  // the last frame of the recorded run
};

Demo read_demo(const std::string& path);
// Reads a demo's text; `name` names it in errors.
Demo read_demo_text(std::istream& in, const std::string& name);
// A demo's text, as write_demo writes it.
std::string demo_text(const Demo& header, const std::vector<std::string>& event_lines);
// `event_lines` are "FRAME press|release KEY" lines in order.  Written atomically.
bool write_demo(const std::string& path, const Demo& header,
                const std::vector<std::string>& event_lines);

}  // namespace vk
