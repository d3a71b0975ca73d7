/*
 * Decodes and encodes UTF-8, reads and writes the key file, and turns numbers into cipher
 * characters and back. A key file becomes a KeyFile, its selector picks one row, and
 * make_digit_map turns that row into the DigitMap that the number functions take. Work is done on
 * code points, so one character is one element and positions can be counted. The reading side
 * depends on the writing side's layout: ten characters per digit and ten distinct characters in
 * the selected row.
 */
#include "save/cipher.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "app/rng.h"
#include "data/cipher_alphabet.h"

namespace vk {

// Takes the longest valid sequence at each byte; a byte that starts none gives U+FFFD and advances
// by one. The bytes E7 8A 87 become 0x7287, while a cut-off E7 8A becomes two U+FFFD.
std::u32string utf8_to_u32(std::string_view text) {
  // Never more characters than bytes.  Decoded into a plain buffer, as a save file can be large
  // and filling a string a character at a time is slow in an unoptimised build.
  const std::unique_ptr<char32_t[]> buffer(new char32_t[text.size() + 1]);
  char32_t* o = buffer.get();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Includes the bounds check, so a sequence cut off at the end of the text is rejected without
  // reading past it.
  const auto cont = [&](std::size_t k) { return k < n && (s[k] & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    char32_t c = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      c = (char32_t(b & 0x1F) << 6) | (s[i + 1] & 0x3F);
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      const char32_t v =
          (char32_t(b & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      // Overlong forms and surrogates are not characters.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
        c = v;
        len = 3;
      }
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      const char32_t v = (char32_t(b & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                         (char32_t(s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      // Rejects overlong forms below 0x10000 and values past the last code point, which a lead
      // byte of F4 can still express.
      if (v >= 0x10000 && v <= 0x10FFFF) {
        c = v;
        len = 4;
      }
    }
    *o++ = c;
    i += len;
  }
  return std::u32string(buffer.get(), o);
}

void append_utf8(std::string& out, char32_t c) {
  // Surrogates and values beyond Unicode have no UTF-8 form, so they are written as U+FFFD and the
  // output stays valid.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string u32_to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (const char32_t c : text) append_utf8(out, c);
  return out;
}

// The pieces are views into `text`, which must outlive them. Empty text gives one empty piece, so
// the result is never empty.
std::vector<std::u32string_view> split(std::u32string_view text, char32_t sep) {
  std::vector<std::u32string_view> out;
  const char32_t* const begin = text.data();
  const char32_t* const end = begin + text.size();
  const char32_t* start = begin;
  for (const char32_t* p = begin; p != end; ++p) {
    if (*p == sep) {
      out.emplace_back(start, static_cast<std::size_t>(p - start));
      start = p + 1;
    }
  }
  out.emplace_back(start, static_cast<std::size_t>(end - start));
  return out;
}

// Decoded once on first use; the reference stays valid for the rest of the run.
const std::u32string& cipher_alphabet() {
  static const std::u32string alphabet = utf8_to_u32(data::hua);
  return alphabet;
}

// Includes all the separators of is_separator_char. Since 字转数 refuses reserved characters anywhere
// in a number, the alphabet that supplies the fillers must hold none of them.
bool is_reserved_char(char32_t c) {
  static constexpr std::u32string_view kReserved = U"犇芬壹駝獁尤蒂伍墨獵翼喰？陆柒淼";
  return c < 0x20 || c == 0x7F || c == U' ' || c == 0x3000 || c == 0xFFFD ||
         kReserved.find(c) != std::u32string_view::npos;
}

bool is_separator_char(char32_t c) {
  return std::u32string_view(U"芬壹駝獁尤蒂").find(c) != std::u32string_view::npos;
}

int DigitMap::digit_of(char32_t c) const {
  for (int d = 0; d < 10; ++d) {
    if (digits[static_cast<std::size_t>(d)] == c) return d;
  }
  return -1;
}

int DigitMap::hero_of(std::u32string_view code) const {
  if (code.size() != 2) return -1;
  for (int h = 0; h < 5; ++h) {
    const auto& pair = heroes[static_cast<std::size_t>(h)];
    if (pair[0] == code[0] && pair[1] == code[1]) return h;
  }
  return -1;
}

// The row needs at least ten characters, as the columns are not bounds-checked. With the row
// ABCDEFGHIJ, digit 0 is H (column 7), digit 1 is A (column 0) and hero 0 is the pair EB (columns
// 4 and 1).
DigitMap make_digit_map(std::u32string_view row) {
  DigitMap m;
  for (std::size_t d = 0; d < 10; ++d) m.digits[d] = row[static_cast<std::size_t>(kDigitColumn[d])];
  for (std::size_t h = 0; h < 5; ++h) {
    m.heroes[h] = {row[static_cast<std::size_t>(kHeroColumns[h][0])],
                   row[static_cast<std::size_t>(kHeroColumns[h][1])]};
  }
  return m;
}

// Writes 42 as twenty characters: the one for 4, nine fillers, the one for 2, nine fillers. A
// filler may happen to be a digit character, which does no harm because the reader looks only at
// every tenth place.
void append_digits(std::u32string& out, const DigitMap& map, std::int64_t n, Rng& rng) {
  const std::string text = std::to_string(std::max<std::int64_t>(n, 0));
  const auto& alphabet = cipher_alphabet();
  const auto last = static_cast<std::int64_t>(alphabet.size()) - 1;
  for (const char digit : text) {
    out.push_back(map.digits[static_cast<std::size_t>(digit - '0')]);
    for (int k = 0; k < 9; ++k)
      out.push_back(alphabet[static_cast<std::size_t>(rng.randint(0, last))]);
  }
}

std::u32string 数转字(const DigitMap& map, std::int64_t n, Rng& rng) {
  std::u32string out;
  append_digits(out, map, n, rng);
  return out;
}

ReadNumber 字转数(const DigitMap& map, std::u32string_view text) {
  ReadNumber r;
  // The writer puts nine fillers after every digit: a group of another length has lost or gained
  // characters, and reading every tenth of it would give some other number.
  if (text.empty() || text.size() % 10 != 0) return r;
  for (const char32_t c : text) {
    if (is_reserved_char(c)) return r;  // a broken byte, a blank, a separator or a marker
  }
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  r.ok = true;
  for (std::size_t i = 0; i < text.size(); i += 10) {
    const int d = map.digit_of(text[i]);
    if (d < 0) {
      r.ok = false;
      r.value = 0;
      r.overflow = false;
      return r;
    }
    // After an overflow the loop goes on only to check the remaining digits, so a bad character
    // further along still makes the text not ok.
    if (r.overflow) continue;
    // Tests before multiplying, so the sum cannot overflow. With value 922337203685477580 a
    // following 7 still fits, while an 8 sets overflow. `ok` stays true then, so callers must look
    // at both flags.
    if (r.value > (kMax - d) / 10) {
      r.overflow = true;
      r.value = kMax;
    } else {
      r.value = r.value * 10 + d;
    }
  }
  return r;
}

// Row 0 gives -1009, row 1 gives -1046 and row 99 gives -4672, so a higher row is a lower number.
std::int64_t encode_selector(int row) {
  return -(kSelectorFactor * row + kSelectorOffset);
}

std::optional<int> decode_selector(std::int64_t stored) {
  if (stored >= 0) {
    if (stored < kKeyRows) return static_cast<int>(stored);
    return std::nullopt;
  }
  // Bounded before negating, so no value overflows.
  if (stored < encode_selector(kKeyRows - 1) || stored > encode_selector(0)) return std::nullopt;
  const std::int64_t v = -stored - kSelectorOffset;
  // Only every 37th value is a row: -1046 gives 37 and row 1, while -1047 gives 38 and is refused.
  if (v % kSelectorFactor != 0) return std::nullopt;
  return static_cast<int>(v / kSelectorFactor);
}

namespace {

// Makes a piece of the key file fit for an error message: at most 24 characters, with control
// characters shown as "?".
std::string shown(std::u32string_view piece) {
  constexpr std::size_t kShown = 24;
  std::string s = u32_to_utf8(piece.substr(0, kShown));
  for (char& c : s) {
    // The cast is needed where char is signed, as the bytes of non-ASCII characters would
    // otherwise be negative and become "?".
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return piece.size() > kShown ? s + "..." : s;
}

// U+FEFF counts as blank so that a byte order mark at the start of a file is trimmed away.
bool is_blank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0xFEFF;
}

std::u32string_view trim(std::u32string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool parse_whole(std::u32string_view s, std::int64_t& out) {
  if (s.empty() || s.size() > 24) return false;
  std::string ascii;
  for (const char32_t c : s) {
    if (c > 0x7F) return false;
    ascii.push_back(static_cast<char>(c));
  }
  const char* end = ascii.data() + ascii.size();
  const auto r = std::from_chars(ascii.data(), end, out);
  // Demands that the whole text was used, so "12x" fails, as does a value too large for the type.
  return r.ec == std::errc() && r.ptr == end;
}

// Characters must differ because digit_of returns the first match: with the same one in columns 7
// and 0, a written 1 would read back as 0.
bool usable_row(std::u32string_view row) {
  if (row.size() != kKeyRowLength) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (is_reserved_char(row[i])) return false;
    for (std::size_t k = 0; k < i; ++k) {
      if (row[k] == row[i]) return false;
    }
  }
  return true;
}

}  // namespace

// Each row ends with k犇 and the selector follows the last one, so the final piece is the selector.
// Only the selected row is checked; the others are kept as they stand, so key_file_text can write
// them back.
KeyFile parse_key_file(std::string_view utf8) {
  const std::u32string text = utf8_to_u32(utf8);
  auto pieces = split(text, k犇);
  const std::u32string_view last = trim(pieces.back());
  KeyFile key;
  if (!parse_whole(last, key.selector)) {
    throw KeyFileError("its row selector \"" + shown(last) + "\" is not a number");
  }
  pieces.pop_back();
  // A newline an editor put before the rows is not part of the first row.
  if (!pieces.empty()) pieces.front() = trim(pieces.front());
  const auto row = decode_selector(key.selector);
  if (!row || static_cast<std::size_t>(*row) >= pieces.size()) {
    throw KeyFileError("its row selector " + std::to_string(key.selector) + " names none of its " +
                       std::to_string(pieces.size()) + " key rows");
  }
  if (!usable_row(pieces[static_cast<std::size_t>(*row)])) {
    throw KeyFileError("its key row " + std::to_string(*row) +
                       " is not 10 distinct cipher characters");
  }
  key.rows.reserve(pieces.size());
  // Copies the rows, since the pieces are views into a local text that ends with this function.
  for (const auto p : pieces) key.rows.emplace_back(p);
  return key;
}

// Dereferences without a check, so the key must come from parse_key_file or 加密.
int selected_row(const KeyFile& key) {
  return *decode_selector(key.selector);
}

DigitMap digit_map_of(const KeyFile& key) {
  return make_digit_map(key.rows[static_cast<std::size_t>(selected_row(key))]);
}

std::string key_file_text(const KeyFile& key) {
  std::u32string text;
  for (const auto& row : key.rows) {
    text += row;
    text.push_back(k犇);
  }
  return u32_to_utf8(text) + std::to_string(key.selector);
}

KeyFile 加密(Rng& rng) {
  const auto& alphabet = cipher_alphabet();
  const auto last = static_cast<std::int64_t>(alphabet.size()) - 1;
  KeyFile key;
  key.rows.resize(kKeyRows);
  for (auto& row : key.rows) {
    while (row.size() < kKeyRowLength) {
      const char32_t c = alphabet[static_cast<std::size_t>(rng.randint(0, last))];
      // A repeated character is drawn again, which gives the distinct row usable_row asks for. The
      // loop ends only if the alphabet has at least ten different characters.
      if (row.find(c) == std::u32string::npos) row.push_back(c);
    }
  }
  key.selector = rng.randint(0, kKeyRows - 1);
  return key;
}

}  // namespace vk
