// libFuzzer target for the keys.conf reader: whatever the file holds, reading it never crashes
// or hangs; a file it refuses gets one line naming the file and the line; bindings it takes are
// written back in keys.conf's own format and read back the same, and no key makes two actions.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vk::KeyBindings b;
  try {
    b = vk::parse_keys_conf(text, "keys.conf");
  } catch (const vk::KeysConfError& e) {
    if (!e.message.starts_with("keys.conf:") || e.message.find('\n') != std::string::npos)
      __builtin_trap();
    return 0;
  }
  std::set<vk::PhysicalKey> seen;
  for (std::size_t a = 0; a < vk::actions().size(); ++a) {
    for (const vk::PhysicalKey k : b.keys_of(a)) {
      if (!seen.insert(k).second) __builtin_trap();
      if (b.key_for(k) != vk::actions()[a].key) __builtin_trap();
    }
  }
  const std::string conf = b.to_conf();
  vk::KeyBindings again;
  try {
    again = vk::parse_keys_conf(conf, "written");
  } catch (const vk::KeysConfError&) {
    __builtin_trap();
  }
  for (std::size_t a = 0; a < vk::actions().size(); ++a) {
    if (again.keys_of(a) != b.keys_of(a)) __builtin_trap();
  }
  return 0;
}
