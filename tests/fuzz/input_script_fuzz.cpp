// libFuzzer target for the input-script parser (--input): whatever the script holds, parsing it
// never crashes or hangs; a script it refuses gets one message naming the script and the line;
// a script it takes has events from frame 1 on, and written back as press/release lines it reads
// back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  vk::KeyScript script;
  try {
    script = vk::parse_key_script(in, "script");
  } catch (const vk::ScriptError& e) {
    if (!e.message.starts_with("script:")) __builtin_trap();
    return 0;
  }
  std::ostringstream out;
  for (const auto& [frame, events] : script) {
    if (frame < 1 || events.empty()) __builtin_trap();
    for (const auto& e : events) {
      out << frame << (e.down ? " press " : " release ") << vk::key_name(e.key) << '\n';
    }
  }
  std::istringstream back_in(out.str());
  try {
    if (vk::parse_key_script(back_in, "written") != script) __builtin_trap();
  } catch (const vk::ScriptError&) {
    __builtin_trap();
  }
  return 0;
}
