// libFuzzer target for the save key file's reader (jm.txt): whatever the file holds, reading it
// never crashes or hangs; a key it takes gives a digit map of ten distinct characters, and is
// written and read back the same.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "save/cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vk::KeyFile key;
  try {
    key = vk::parse_key_file(text);
  } catch (const vk::KeyFileError&) {
    return 0;
  }
  const vk::DigitMap map = vk::digit_map_of(key);
  const std::set<char32_t> digits(map.digits.begin(), map.digits.end());
  if (digits.size() != 10) __builtin_trap();
  vk::KeyFile again;
  try {
    again = vk::parse_key_file(vk::key_file_text(key));
  } catch (const vk::KeyFileError&) {
    __builtin_trap();
  }
  if (again.rows != key.rows || vk::selected_row(again) != vk::selected_row(key)) __builtin_trap();
  return 0;
}
