// libFuzzer target for the demo reader (--replay): whatever the file holds, reading it never
// crashes or hangs; a demo it refuses gets one message naming the file; a demo it takes is
// written back (as --record writes it) and read back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  vk::Demo d;
  try {
    d = vk::read_demo_text(in, "demo");
  } catch (const vk::ScriptError& e) {
    if (!e.message.starts_with("demo:")) __builtin_trap();
    return 0;
  }
  std::vector<std::string> lines;
  for (const auto& [frame, events] : d.events) {
    if (frame < 1) __builtin_trap();
    for (const auto& e : events) {
      lines.push_back(std::to_string(frame) + (e.down ? " press " : " release ") +
                      std::string(vk::key_name(e.key)));
    }
  }
  std::istringstream back_in(vk::demo_text(d, lines));
  vk::Demo back;
  try {
    back = vk::read_demo_text(back_in, "written");
  } catch (const vk::ScriptError&) {
    __builtin_trap();
  }
  if (back.seed != d.seed || back.args != d.args || back.settings != d.settings ||
      back.events != d.events || back.end_frame != d.end_frame)
    __builtin_trap();
  return 0;
}
