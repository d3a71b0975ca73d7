// libFuzzer target for the save reader: whatever the file holds, reading never crashes or hangs,
// gives at most ten slots of one or two heroes (none when the key does not fit), reads the same
// with blank lines and a byte-order mark around it, and what it gives is written and read back
// unchanged, with nothing left to repair.
//
// The first byte chooses how the rest is read: odd, as raw bytes (any UTF-8 damage); even, as
// tokens of the save format (separators, marks, digits and hero codes of the key, fillers,
// broken bytes), so the fuzzer reaches deep into well-formed files quickly.  The seed files in
// corpus/ are a byte 1 and then a save file under this key, each damaged in one everyday way.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/rng.h"
#include "save/cipher.h"
#include "save/save_file.h"

namespace {

const vk::DigitMap& key() {
  static const vk::DigitMap map = vk::make_digit_map(vk::cipher_alphabet().substr(0, 10));
  return map;
}

std::string tokens(const std::uint8_t* data, std::size_t size) {
  const vk::DigitMap& map = key();
  const auto& alphabet = vk::cipher_alphabet();
  static constexpr std::u32string_view kMarks = U"芬壹駝獁尤蒂犇伍墨獵翼喰？陆柒淼";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    const std::uint8_t kind = b >> 5;   // 8 kinds
    const std::uint8_t arg = b & 0x1F;  // 32 arguments
    std::u32string piece;
    switch (kind) {
      case 0:
      case 1:  // a digit with its nine fillers (the commonest token of a real file)
        piece.push_back(map.digits[arg % 10]);
        for (int k = 0; k < 9; ++k) piece.push_back(alphabet[(arg * 7 + k) % alphabet.size()]);
        break;
      case 2:
      case 3:
        piece.push_back(kMarks[arg % kMarks.size()]);
        break;
      case 4:  // a hero code
        piece = {map.heroes[arg % 5][0], map.heroes[arg % 5][1]};
        break;
      case 5:  // a single filler or digit character, to break the rhythm of ten
        piece.push_back(arg < 10 ? map.digits[arg] : alphabet[arg * 13 % alphabet.size()]);
        break;
      case 6:  // words that occur as plain text: skill and item names
        piece = arg % 2 ? U"升龙斩" : U"万寿之桃";
        break;
      default:  // broken UTF-8
        out.push_back(static_cast<char>(0x80 | arg));
        continue;
    }
    out += vk::u32_to_utf8(piece);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text = (data[0] & 1)
                               ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                               : tokens(data + 1, size - 1);
  const vk::SaveReadResult r = vk::取(text, key());
  if (r.slots.size() > vk::kMaxSlots) __builtin_trap();
  if (r.key_mismatch && !r.slots.empty()) __builtin_trap();
  for (const auto& s : r.slots) {
    if (s.heroes.empty() || s.heroes.size() > 2 || s.progress.size() != 5) __builtin_trap();
  }
  const vk::SaveReadResult padded = vk::取("\xEF\xBB\xBF\r\n" + text + " \r\n", key());
  if (padded.slots != r.slots || padded.damaged != r.damaged || padded.repaired != r.repaired ||
      padded.key_mismatch != r.key_mismatch)
    __builtin_trap();
  vk::Rng rng(size);
  const vk::SaveReadResult again = vk::取(vk::存(r.slots, key(), rng), key());
  if (again.damaged || again.repaired || again.slots != r.slots) __builtin_trap();
  return 0;
}
