// Key bindings, keys.conf and the pad layouts: what the player's keys and buttons make.
#include "platform/bindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/test_game.h"

namespace vk {
namespace {

// Checks the path from a physical key or pad button to the game key it makes. Most of the keyboard
// tests parse keys.conf text into a KeyBindings and ask it which game key each physical key gives;
// the pad test asks pad_key directly with the shoulders' state passed in. The last tests feed
// device events through an InputMapper, which carries held keys from one call to the next, so the
// order of calls inside those tests matters.
PhysicalKey phys(std::string_view name) {
  PhysicalKey k = 0;
  EXPECT_TRUE(physical_key_from_name(name, k)) << name;
  return k;
}

// Gives nullopt when the physical key exists but makes no game key, so a freed key can be told
// from a misspelt name, which fails inside phys.
std::optional<Key> made_by(const KeyBindings& b, std::string_view physical) {
  return b.key_for(phys(physical));
}

TEST(KeyBindings, DefaultsAreTheGamesOwnKeys) {
  const KeyBindings b = KeyBindings::defaults();
  // Every action's key makes itself: nothing changes for a player without keys.conf.
  for (const auto& a : actions()) {
    // The game key's own name is looked up as a physical key name, so this also requires the two
    // sets of names to agree for every action key.
    EXPECT_EQ(made_by(b, key_name(a.key)), a.key) << a.name;
  }
  // Keys no action uses still reach menus, which answer any key; keys the game has no name for
  // make nothing.
  EXPECT_EQ(made_by(b, "x"), Key::X);
  EXPECT_EQ(made_by(b, "5"), Key::Num5);
  EXPECT_EQ(made_by(b, "escape"), std::nullopt);
  EXPECT_EQ(made_by(b, "lshift"), std::nullopt);
  // Every physical name reads back as its own code.
  for (const PhysicalKey k : named_physical_keys()) {
    EXPECT_EQ(phys(physical_key_name(k)), k);
  }
}

// Naming an action replaces its default keys instead of adding to them. Here attack moves from j
// to x and lshift, which leaves j free for jump, and that in turn frees k.
TEST(KeysConf, RebindsActionsOfBothPlayersAndFreesTheOldKeys) {
  const KeyBindings b = parse_keys_conf(
      "# my keys\n"
      "p1.attack = x lshift   # two keys for one action\n"
      "\n"
      "p2.jump=return\n"
      "p1.jump = j\n",
      "keys.conf");
  EXPECT_EQ(made_by(b, "x"), Key::J);
  EXPECT_EQ(made_by(b, "lshift"), Key::J);
  EXPECT_EQ(made_by(b, "return"), Key::Kp2);
  EXPECT_EQ(made_by(b, "j"), Key::K) << "j now jumps";
  EXPECT_EQ(made_by(b, "k"), std::nullopt) << "the old jump key is free and makes nothing";
  // kp2 was player 2's default jump key and lost it when the file moved that jump to return.
  EXPECT_EQ(made_by(b, "kp2"), std::nullopt);
  EXPECT_EQ(made_by(b, "a"), Key::A) << "what the file does not name stays";
}

// A key named in the file beats another action's default. Jump is not named, so it loses k without
// an error and ends with no key at all; two named lines claiming one key are refused instead.
TEST(KeysConf, TakingAnotherActionsDefaultKeyUnbindsIt) {
  const KeyBindings b = parse_keys_conf("p1.attack = k\n", "keys.conf");
  EXPECT_EQ(made_by(b, "k"), Key::J);
  // keys_of takes a position in actions(), not a name, so the name is first turned into an index.
  const auto jump = std::find_if(actions().begin(), actions().end(),
                                 [](const Action& a) { return a.name == "p1.jump"; });
  EXPECT_TRUE(b.keys_of(static_cast<std::size_t>(jump - actions().begin())).empty());
}

TEST(KeysConf, PrintedBindingsReadBackTheSame) {
  // The empty text covers plain defaults. The other swaps the players' left keys, so each line
  // takes a key that the other action has by default, and it also covers an action with two keys
  // and one with nothing after the equals sign.
  for (const std::string& conf : {std::string(), std::string("p1.left = left\np2.left = a\n"
                                                             "bag = tab escape\nswap =\n")}) {
    const KeyBindings b = parse_keys_conf(conf, "keys.conf");
    const KeyBindings back = parse_keys_conf(b.to_conf(), "printed");
    for (const PhysicalKey k : named_physical_keys()) {
      // Compares what each key makes, not the text, so the printed file may differ from the input
      // in layout and comments.
      EXPECT_EQ(back.key_for(k), b.key_for(k)) << conf << " / " << physical_key_name(k);
    }
  }
}

TEST(KeysConf, MalformedFilesStopWithTheFileAndLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"p1.atack = j\n", "/cfg/keys.conf:1: unknown action 'p1.atack'"},
      {"\n# fine\np1.attack = ctl\n", "/cfg/keys.conf:3: unknown key 'ctl' for p1.attack"},
      {"p1.attack j\n", "/cfg/keys.conf:1: expected ACTION = KEY [KEY ...]"},
      {"p1.attack = x\np1.attack = y\n",
       "/cfg/keys.conf:2: p1.attack is bound twice (first on line 1)"},
      {"p1.attack = x\np2.attack = x\n",
       "/cfg/keys.conf:2: key 'x' is bound to both p1.attack (line 1) and p2.attack"},
  };
  for (const auto& c : cases) {
    try {
      parse_keys_conf(c.text, "/cfg/keys.conf");
      // Reached only when the parser did not throw. It records a failure without stopping, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const KeysConfError& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix
      // check.
      EXPECT_EQ(e.message.rfind(c.message, 0), 0u) << e.message;
      EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
    }
  }
}

TEST(KeysConf, LivesInTheUsersConfigFolder) {
  // Copies the value into a string, because the pointer from getenv may not survive the setenv
  // calls below.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_CONFIG_HOME"), home = saved("HOME");
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(keys_conf_path(), "/xdg/vornakel/keys.conf");
  ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  // A relative XDG_CONFIG_HOME counts as unset, and the path falls back to .config under HOME.
  EXPECT_EQ(keys_conf_path(), "/home/player/.config/vornakel/keys.conf");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(keys_conf_path(), "/home/player/.config/vornakel/keys.conf");
  if (xdg) ::setenv("XDG_CONFIG_HOME", xdg->c_str(), 1);
  if (home) ::setenv("HOME", home->c_str(), 1);

  test::TempDir dir;
  EXPECT_EQ(load_keys_conf(dir.file("none.conf")).key_for(phys("j")), Key::J)
      << "no file: defaults";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(dir.file("keys.conf")) << "p1.attack = f5\n";
  EXPECT_EQ(load_keys_conf(dir.file("keys.conf")).key_for(phys("f5")), Key::J);
}

// One row of the pad table: pads count from 0, the two flags say which shoulders are held, and an
// empty key means the button makes nothing.
struct PadCase {
  InputContext ctx;
  int pad;
  PadButton button;
  bool left_shoulder, right_shoulder;
  std::optional<Key> key;
};

TEST(PadLayout, EveryActionOfBothPlayersHasAButton) {
  using B = PadButton;
  constexpr auto Battle = InputContext::Battle;
  constexpr auto Menu = InputContext::Menu;
  const std::vector<PadCase> cases = {
      // Player 1 on the first pad.
      {Battle, 0, B::StickLeft, false, false, Key::A},
      {Battle, 0, B::DpadRight, false, false, Key::D},
      {Battle, 0, B::DpadUp, false, false, Key::W},
      {Battle, 0, B::South, false, false, Key::J},
      {Battle, 0, B::East, false, false, Key::K},
      {Battle, 0, B::West, false, false, Key::Y},
      {Battle, 0, B::North, false, false, Key::U},
      {Battle, 0, B::West, true, false, Key::I},
      {Battle, 0, B::North, true, false, Key::O},
      {Battle, 0, B::South, true, false, Key::L},
      {Battle, 0, B::East, true, false, Key::P},
      {Battle, 0, B::West, false, true, Key::N},
      {Battle, 0, B::North, false, true, Key::M},
      {Battle, 0, B::South, false, true, Key::B},
      {Battle, 0, B::East, false, true, Key::G},
      {Battle, 0, B::RightTrigger, false, false, Key::H},
      {Battle, 0, B::LeftTrigger, false, false, Key::Space},
      {Battle, 0, B::Back, false, false, Key::C},
      {Battle, 0, B::RightStick, false, false, Key::V},
      {Battle, 0, B::Start, false, false, Key::Z},
      {Battle, 0, B::LeftStick, false, false, Key::F},
      {Battle, 0, B::LeftShoulder, false, false, std::nullopt},
      // Player 2 on the second pad.
      {Battle, 1, B::StickRight, false, false, Key::Right},
      {Battle, 1, B::South, false, false, Key::Kp1},
      {Battle, 1, B::East, false, false, Key::Kp2},
      {Battle, 1, B::West, false, false, Key::Kp3},
      {Battle, 1, B::North, true, false, Key::Kp6},
      {Battle, 1, B::East, false, true, Key::KpMinus},
      {Battle, 1, B::RightTrigger, false, false, Key::Kp7},
      {Battle, 1, B::LeftTrigger, false, false, Key::Kp0},
      {Battle, 1, B::DpadUp, false, false, std::nullopt},
      {Battle, 2, B::South, false, false, std::nullopt},
      // Menus: any pad, player 1's menu keys.
      {Menu, 1, B::StickUp, false, false, Key::W},
      {Menu, 0, B::DpadDown, false, false, Key::S},
      {Menu, 1, B::DpadLeft, false, false, Key::A},
      {Menu, 0, B::South, false, false, Key::G},
      {Menu, 1, B::South, true, false, Key::G},
      {Menu, 0, B::LeftShoulder, false, false, Key::H},
      {Menu, 0, B::East, false, false, Key::T},
      {Menu, 0, B::Back, false, false, Key::C},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pad_key(c.pad, c.button, c.ctx, c.left_shoulder, c.right_shoulder), c.key)
        << "pad " << c.pad << " " << pad_button_name(c.button)
        << (c.ctx == Battle ? " in battle" : " in menus");
  }
}

// Builds the event by key name; phys fails the test if the name is unknown.
DeviceEvent key_event(std::string_view name, bool down) {
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Keyboard;
  e.key = phys(name);
  e.down = down;
  return e;
}

DeviceEvent pad_event(int pad, PadButton b, bool down) {
  DeviceEvent e;
  e.kind = DeviceEvent::Kind::Pad;
  e.pad = pad;
  e.button = b;
  e.down = down;
  return e;
}

// Returns only the events this batch caused, while the mapper keeps what is held for the next
// call.
std::vector<KeyEvent> mapped(InputMapper& m, std::vector<DeviceEvent> in,
                             InputContext ctx = InputContext::Battle) {
  std::vector<KeyEvent> out;
  m.map(in, ctx, out);
  return out;
}

TEST(InputMapper, AGameKeyHeldTwiceGoesUpWithTheLastHolder) {
  // Gives Key::D two keyboard keys, so with the stick it can have three holders at once.
  InputMapper m(parse_keys_conf("p1.right = d right\n", "keys.conf"));
  using V = std::vector<KeyEvent>;
  EXPECT_EQ(mapped(m, {key_event("d", true)}), (V{{Key::D, true}}));
  EXPECT_EQ(mapped(m, {pad_event(0, PadButton::StickRight, true)}), V{}) << "already down";
  // The right key goes down before d comes up, so Key::D still has holders and no event is sent.
  EXPECT_EQ(mapped(m, {key_event("right", true), key_event("d", false)}), V{});
  EXPECT_EQ(mapped(m, {pad_event(0, PadButton::StickRight, false)}), V{});
  EXPECT_EQ(mapped(m, {key_event("right", false)}), (V{{Key::D, false}}));
  EXPECT_EQ(mapped(m, {key_event("right", false)}), V{}) << "a second release does nothing";
}

TEST(InputMapper, AButtonLetsGoOfTheKeyItPressed) {
  InputMapper m;
  using V = std::vector<KeyEvent>;
  // The shoulder is let go before the face button: skill 2 still goes up, not skill 0.
  EXPECT_EQ(
      mapped(m, {pad_event(0, PadButton::LeftShoulder, true), pad_event(0, PadButton::West, true),
                 pad_event(0, PadButton::LeftShoulder, false)}),
      (V{{Key::I, true}}));
  EXPECT_EQ(mapped(m, {pad_event(0, PadButton::West, false)}), (V{{Key::I, false}}));
  // Pressed in a menu, let go in a battle: the menu's key goes up.
  EXPECT_EQ(mapped(m, {pad_event(1, PadButton::South, true)}, InputContext::Menu),
            (V{{Key::G, true}}));
  // Uses the default battle context, where this button makes Kp1, yet G is what must go up.
  EXPECT_EQ(mapped(m, {pad_event(1, PadButton::South, false)}), (V{{Key::G, false}}));
}

}  // namespace
}  // namespace vk
