/*
 * Pins down how numbers and the key are written as Chinese characters and read back. A key file
 * supplies rows of ten characters, its selector picks one row, and a digit map such as the sample
 * one used here turns numbers into groups of characters and back. The tests follow that path from
 * the alphabet through digit groups and selector codes to key files on disk, and check at each
 * stage that bad input is reported. Each generator has a fixed seed, so a failure repeats.
 */
#include "save/cipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>

#include "app/rng.h"
#include "save/storage.h"
#include "save_samples.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::slurp;

TEST(Cipher, AlphabetHoldsNoCharacterThatGivesTheFileItsStructure) {
  const auto& a = cipher_alphabet();
  std::set<char32_t> distinct(a.begin(), a.end());
  EXPECT_EQ(distinct.size(), a.size()) << "no character twice";
  // A key row takes ten different characters from this alphabet, so fewer than ten could not fill
  // one.
  EXPECT_GE(distinct.size(), 10u);
  for (const char32_t c : a) {
    EXPECT_FALSE(is_reserved_char(c)) << u32_to_utf8(std::u32string(1, c));
    EXPECT_GE(c, 0x4E00u) << "CJK only";
    EXPECT_LE(c, 0x9FFFu);
  }
  // These are the characters of the save file's header, separators and trailer, plus a space. A
  // filler equal to one of them would split a field in the wrong place.
  for (const char32_t c : std::u32string_view(U"犇芬壹駝獁尤蒂伍墨獵翼喰？陆柒淼 ")) {
    EXPECT_TRUE(is_reserved_char(c));
  }
}

TEST(Cipher, EachDigitIsTenCharactersAndReadsBack) {
  Rng rng(4);
  const DigitMap map = test::sample_map();
  const auto zero = 数转字(map, 0, rng);
  const auto n123 = 数转字(map, 123, rng);
  // Zero still takes one full group, so it differs from an empty field, which does not read as a
  // number. The three digits of 123 take 3 x 10 = 30 characters.
  EXPECT_EQ(zero.size(), 10u);
  EXPECT_EQ(n123.size(), 30u);
  EXPECT_EQ(字转数(map, zero).value, 0);
  EXPECT_TRUE(字转数(map, zero).ok);
  EXPECT_EQ(字转数(map, n123).value, 123);

  // Fillers change from one writing to the next; the number does not.
  const auto again = 数转字(map, 123, rng);
  EXPECT_NE(again, n123);
  EXPECT_EQ(字转数(map, again).value, 123);

  // The middle value does not fit a signed 32-bit integer. The largest 64-bit value has 19 digits,
  // so 190 characters must be read without the overflow flag being set.
  for (const std::int64_t n :
       {std::int64_t{7}, std::int64_t{3528403203LL}, std::numeric_limits<std::int64_t>::max()}) {
    const auto r = 字转数(map, 数转字(map, n, rng));
    EXPECT_TRUE(r.ok && !r.overflow);
    EXPECT_EQ(r.value, n);
  }
  EXPECT_EQ(字转数(map, 数转字(map, -5, rng)).value, 0) << "no sign can be written";
}

TEST(Cipher, MalformedNumbersAreReportedNotGuessed) {
  Rng rng(1);
  const DigitMap map = test::sample_map();
  // Ten characters is the right length for one group, so only the missing digit can make the
  // reader refuse it.
  const std::u32string stranger = U"犇犇犇犇犇犇犇犇犇犇";
  struct Case {
    std::u32string text;
    bool ok;
    bool overflow;
  };
  std::u32string twenty_five;
  // Twenty-five nines are well formed but exceed the 19 digits of the largest 64-bit value, so
  // `ok` and `overflow` are both set and the value stops at the maximum.
  for (int i = 0; i < 25; ++i) twenty_five += 数转字(map, 9, rng);
  // The two `replace` cases change the fifth character, which is a filler and not the digit. They
  // hold the reader to checking the whole group and not just the character that carries the value.
  const std::vector<Case> cases = {
      {U"", false, false},
      {stranger, false, false},
      {数转字(map, 4, rng) + stranger, false, false},
      {twenty_five, true, true},
      // Groups the writer cannot make: read as nothing, never as some other number.
      {数转字(map, 5, rng).substr(0, 1), false, false},              // a digit without its fillers
      {数转字(map, 57, rng).substr(0, 13), false, false},            // a group cut short
      {数转字(map, 5, rng) + U"天地玄", false, false},               // three characters too many
      {数转字(map, 5, rng).replace(4, 1, U"\uFFFD"), false, false},  // a broken byte
      {数转字(map, 5, rng).replace(4, 1, U"尤"), false, false},      // a separator
  };
  for (const auto& c : cases) {
    const ReadNumber r = 字转数(map, c.text);
    EXPECT_EQ(r.ok, c.ok) << u32_to_utf8(c.text);
    EXPECT_EQ(r.overflow, c.overflow) << u32_to_utf8(c.text);
    if (c.overflow) {
      EXPECT_EQ(r.value, std::numeric_limits<std::int64_t>::max());
    }
  }
}

TEST(Cipher, DigitMapAndHeroCodesAreDistinct) {
  const DigitMap map = test::sample_map();
  std::set<char32_t> digits(map.digits.begin(), map.digits.end());
  EXPECT_EQ(digits.size(), 10u);
  std::set<std::u32string> codes;
  for (int h = 0; h < 5; ++h) {
    const auto& code = map.heroes[static_cast<std::size_t>(h)];
    EXPECT_NE(code[0], code[1]);
    const std::u32string text{code[0], code[1]};
    codes.insert(text);
    EXPECT_EQ(map.hero_of(text), h);
  }
  EXPECT_EQ(codes.size(), 5u);
  // A single character is half a code at best, and must give -1 and not a partial match.
  EXPECT_EQ(map.hero_of(U"天"), -1);
}

TEST(Cipher, SelectorEncodingIsNegativeAndExact) {
  for (int row = 0; row < kKeyRows; ++row) {
    EXPECT_LT(encode_selector(row), 0);
    EXPECT_EQ(decode_selector(encode_selector(row)), row);
    EXPECT_EQ(decode_selector(row), row) << "a plain row number is read as it stands";
  }
  // Near misses on both sides of real codes, one factor past the code of row 99, the first plain
  // number after the last row, and the minimum, whose negation does not fit 64 bits.
  for (const std::int64_t bad : {std::int64_t{-1}, encode_selector(0) + 1, encode_selector(5) - 1,
                                 encode_selector(99) - kSelectorFactor, std::int64_t{100},
                                 std::numeric_limits<std::int64_t>::min()}) {
    EXPECT_FALSE(decode_selector(bad).has_value()) << bad;
  }
}

TEST(KeyFile, FreshKeyHasHundredRowsOfTenDistinctCharacters) {
  Rng rng(9);
  const KeyFile key = 加密(rng);
  ASSERT_EQ(key.rows.size(), 100u);
  const auto& alphabet = cipher_alphabet();
  for (const auto& row : key.rows) {
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(std::set<char32_t>(row.begin(), row.end()).size(), 10u);
    for (const char32_t c : row) EXPECT_NE(alphabet.find(c), std::u32string::npos);
  }
  // A fresh key holds a plain row number from 0 to 99. The negative form appears once `jz` has
  // stored it.
  EXPECT_GE(key.selector, 0);
  EXPECT_LT(key.selector, 100);
  // The text reads back as the same key.
  const KeyFile back = parse_key_file(key_file_text(key));
  EXPECT_EQ(back.rows, key.rows);
  EXPECT_EQ(back.selector, key.selector);
}

TEST(KeyFile, FirstStartStoresTheSelectorEncodedForTheSameRow) {
  test::TempDir dir;
  Rng rng(3);
  KeyFile key = 加密(rng);
  key.selector = 37;
  const std::string dir_s = dir.path.string();
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before `jz` reads it.
  std::ofstream(key_file_path(dir_s)) << key_file_text(key);

  const PreparedStorage p = jz(dir_s, rng);
  const KeyFile stored = parse_key_file(slurp(key_file_path(dir_s).string()));
  EXPECT_LT(stored.selector, 0);
  EXPECT_EQ(selected_row(stored), 37);
  EXPECT_EQ(stored.rows, key.rows);
  EXPECT_EQ(p.key.selector, stored.selector);
  EXPECT_TRUE(std::filesystem::exists(save_file_path(dir_s))) << "the save file is made too";

  // A start in an empty place makes a key with 100 rows whose selector is already encoded.
  test::TempDir fresh;
  // Two directory levels that do not exist yet, so `jz` has to create the whole path.
  const std::string fresh_dir = (fresh.path / "deeper" / "vornakel").string();
  jz(fresh_dir, rng);
  const KeyFile made = parse_key_file(slurp(key_file_path(fresh_dir).string()));
  EXPECT_EQ(made.rows.size(), 100u);
  EXPECT_LT(made.selector, 0);
  EXPECT_EQ(slurp(save_file_path(fresh_dir).string()), "");
}

TEST(KeyFile, UnusableKeysAreRefusedWithTheReason) {
  Rng rng(5);
  const KeyFile good = 加密(rng);
  // Cuts just after the last "犇", which is three bytes in UTF-8. That keeps the rows and drops the
  // selector, so each case can append its own.
  const std::string rows = key_file_text(good).substr(0, key_file_text(good).rfind("犇") + 3);
  KeyFile dup = good;
  // The selector names the damaged row, so the result does not depend on how rows out of use are
  // treated.
  dup.selector = 4;
  dup.rows[4][1] = dup.rows[4][0];
  KeyFile separator = good;
  separator.selector = 6;
  // The row still has ten different characters, but one is a separator. It is refused with the
  // same reason as a repeat.
  separator.rows[6][2] = U'尤';
  struct Case {
    std::string text;
    std::string reason;
  };
  // A number too long for 64 bits counts as no number, while 150 is a number without a row. The
  // key with a single row shows that the selector is held against the rows present: 7 is refused
  // there.
  const std::vector<Case> cases = {
      {rows + "abc", "is not a number"},
      {rows + "", "is not a number"},
      {rows + "12x", "is not a number"},
      {rows + "1.5", "is not a number"},
      {rows + "99999999999999999999999", "is not a number"},
      {rows + "150", "names none"},
      {rows + std::to_string(encode_selector(3) + 1), "names none"},
      {"天地玄黄宇宙洪荒日月犇7", "names none"},
      {key_file_text(dup), "is not 10 distinct"},
      {key_file_text(separator), "is not 10 distinct"},
  };
  for (const auto& c : cases) {
    try {
      parse_key_file(c.text);
      // Reached only when no exception came. The last 40 bytes are shown because most cases differ
      // at the end, in the selector.
      ADD_FAILURE() << "accepted: " << c.text.substr(c.text.size() > 40 ? c.text.size() - 40 : 0);
    } catch (const KeyFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // An editor's newline after the selector is not an error.
  EXPECT_EQ(parse_key_file(key_file_text(good) + "\r\n").selector, good.selector);
}

}  // namespace
}  // namespace vk
