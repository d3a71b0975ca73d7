/*
 * Checks the two text formats that feed keys into a run: the key script and the recorded demo.
 * Scripts are parsed from strings and demos from files in a temporary directory. Good input must
 * give the expected events frame by frame, and bad input must raise a `ScriptError` that says
 * where the trouble is.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_game.h"

namespace vk {
namespace {

TEST(KeyScript, PressReleaseAndTap) {
  std::istringstream in(
      "# walk right, then jump\n"
      "3 press d\n"
      "\n"
      "10 tap k\n"
      "12 release d\n"
      "12 press kp_period\n");
  const KeyScript s = parse_key_script(in, "walk.txt");
  // Four actions give four frames, 3, 10, 11 and 12: the tap fills two, and the two actions on 12
  // share one.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s.at(3).size(), 1u);
  EXPECT_TRUE(s.at(3)[0].down);
  EXPECT_EQ(s.at(10)[0].key, Key::K);
  EXPECT_TRUE(s.at(10)[0].down);
  EXPECT_EQ(s.at(11)[0].key, Key::K);
  EXPECT_FALSE(s.at(11)[0].down) << "a tap releases on the next frame";
  ASSERT_EQ(s.at(12).size(), 2u);
  // Events of one frame keep the order of the file, so the press comes after the release of `d`.
  EXPECT_EQ(s.at(12)[1].key, Key::KpPeriod);
}

TEST(KeyScript, MalformedLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"1 press a\nfoo\n", "walk.txt:2: expected"},
      {"0 press a\n", "walk.txt:1: '0' is not a frame number"},
      {"x press a\n", "walk.txt:1: 'x' is not a frame number"},
      {"5 hold a\n", "walk.txt:1: unknown action 'hold'"},
      {"5 press escape\n", "walk.txt:1: unknown key 'escape'"},
      {"\n\n5 press a b\n", "walk.txt:3: unexpected 'b'"},
      {"99999999999999999999 press a\n", "walk.txt:1:"},
      // A tap releases on the next frame: the largest frame number has none.
      {"9223372036854775807 tap a\n", "walk.txt:1: '9223372036854775807' leaves no next frame"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      parse_key_script(in, "walk.txt");
      // Without this, a script that is wrongly accepted would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(e.message.find(c.expected), std::string::npos) << e.message;
    }
  }
}

TEST(Demo, WritesAndReadsBack) {
  test::TempDir dir;
  Demo d;
  d.seed = 987654321;
  d.args = {"--battle", "花果山"};
  d.settings = {{"music", "1"}, {"沉浸式模式", "2"}};
  d.end_frame = 300;
  // Events go in as lines of text and come back parsed, so the reader is tested on what the writer
  // produced.
  ASSERT_TRUE(write_demo(dir.file("a.demo"), d, {"12 press j", "13 release j"}));
  const Demo back = read_demo(dir.file("a.demo"));
  EXPECT_EQ(back.seed, d.seed);
  EXPECT_EQ(back.args, d.args);
  EXPECT_EQ(back.settings, d.settings);
  EXPECT_EQ(back.end_frame, 300);
  ASSERT_EQ(back.events.size(), 2u);
  EXPECT_EQ(back.events.at(12)[0].key, Key::J);
}

TEST(Demo, RejectsFilesThatAreNotDemos) {
  test::TempDir dir;
  std::ofstream(dir.file("x.demo")) << "hello\n";
  std::ofstream(dir.file("noseed.demo")) << "vornakel-demo 1\n5 press a\n";
  std::ofstream(dir.file("bad.demo")) << "vornakel-demo 1\nseed 5\n5 prss a\n";
  // In turn: a wrong header, no seed line, a misspelt action, and no file at all.
  for (const char* f : {"x.demo", "noseed.demo", "bad.demo", "missing.demo"}) {
    EXPECT_THROW(read_demo(dir.file(f)), ScriptError) << f;
  }
  try {
    read_demo(dir.file("bad.demo"));
  } catch (const ScriptError& e) {
    EXPECT_NE(e.message.find("bad.demo:3:"), std::string::npos) << e.message;
  }
}

}  // namespace
}  // namespace vk
