// The key file "jm.txt" and the digit cipher built from it.
//
// Fixed forever (saves depend on them):
// - The alphabet is `hua` (data/cipher_alphabet.cpp).
// - Digit d is written as character kDigitColumn[d] of the selected key row.
// - Hero i (in the order of `四人`) is written as the two row characters kHeroColumns[i].
// - The row selector of a started installation is stored as -(kSelectorFactor * row +
//   kSelectorOffset); a selector of 0 or more is a row number not yet encoded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class Rng;

inline constexpr char32_t k犇 = U'犇';
inline constexpr int kKeyRows = 100;
inline constexpr int kKeyRowLength = 10;
inline constexpr std::array<int, 10> kDigitColumn{7, 0, 3, 9, 5, 1, 8, 2, 6, 4};
inline constexpr std::array<std::array<int, 2>, 5> kHeroColumns{
    {{4, 1}, {7, 2}, {0, 9}, {5, 3}, {8, 6}}};
inline constexpr std::int64_t kSelectorFactor = 37;
inline constexpr std::int64_t kSelectorOffset = 1009;

// --- text ------------------------------------------------------------------------------
// Decodes UTF-8; every byte that does not start a valid sequence becomes U+FFFD, so damaged text
// always decodes.
std::u32string utf8_to_u32(std::string_view text);
std::string u32_to_utf8(std::u32string_view text);
void append_utf8(std::string& out, char32_t c);
// Splits at every `sep`; n separators give n + 1 pieces.
std::vector<std::u32string_view> split(std::u32string_view text, char32_t sep);

// The alphabet as code points.
const std::u32string& cipher_alphabet();
// Characters a key row or a filler may not be: blanks, controls, "犇" and every character
// that marks the save file's structure, its header or its trailer.
bool is_reserved_char(char32_t c);
// The separators of the save file ("芬", "壹", "駝", "獁", "尤", "蒂"): text written into the
// file as it stands (skill names, pet names) may not hold them.
bool is_separator_char(char32_t c);

// --- digit map ---------------------------------------------------------------------------
// `对应`: the digit characters and hero codes of the selected key row.
struct DigitMap {
  std::array<char32_t, 10> digits{};
  std::array<std::array<char32_t, 2>, 5> heroes{};
  // `找key`: the digit a character stands for, or -1.
  int digit_of(char32_t c) const;
  // `找key`: the hero (index into `四人`) a two-character code stands for, or -1.
  int hero_of(std::u32string_view code) const;
};
DigitMap make_digit_map(std::u32string_view row);

// `数转字`: each digit of n (n below 0 writes 0) as its map character and 9 random fillers.
void append_digits(std::u32string& out, const DigitMap& map, std::int64_t n, Rng& rng);
std::u32string 数转字(const DigitMap& map, std::int64_t n, Rng& rng);

struct ReadNumber {
  std::int64_t value = 0;
  // The text is one or more whole groups of ten characters, holds no broken byte, blank or
  // separator, and every tenth character is a digit of the map.
  bool ok = false;
  bool overflow = false;  // more digits than a whole number holds: value is the largest one
};
// `字转数`: the characters at 0, 10, 20, ... read back as a decimal number.  Text the writer could
// not have made with this map is not ok, rather than read as some other number.
ReadNumber 字转数(const DigitMap& map, std::u32string_view text);

// --- key file ---------------------------------------------------------------------------
struct KeyFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct KeyFile {
  std::vector<std::u32string> rows;
  std::int64_t selector = 0;  // as stored
};

std::int64_t encode_selector(int row);
// The row a stored selector names: itself when 0 or more, else the encoded form reversed.
std::optional<int> decode_selector(std::int64_t stored);

// Reads key-file text.  Throws KeyFileError with a reason ("its row selector ... is not a
// number") when the selector is not a whole number, names no row, or the row it names is not
// 10 distinct usable characters.
KeyFile parse_key_file(std::string_view utf8);
int selected_row(const KeyFile& key);  // validated by parse_key_file
DigitMap digit_map_of(const KeyFile& key);
std::string key_file_text(const KeyFile& key);
// `加密`: 100 fresh rows of 10 distinct alphabet characters and a random selector 0..99.
KeyFile 加密(Rng& rng);

}  // namespace vk
